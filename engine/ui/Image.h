#pragma once
// Image: draws a sprite stretched (simple), nine-sliced, tiled or partly filled (a bar or a clock).
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    /// Fill origins: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top;
    /// Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Draws the sprite at its own aspect ratio inside the rectangle.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0 … 1.
    void SetFillAmount(float amount);
    /// Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    /// Where the sprite is drawn inside the rectangle (own space): the whole rectangle, or the
    /// centred largest box of the sprite's aspect when preserveAspect is set.
    Rect DrawRect() const;
    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    float fillAmount_ = 1;
};

/// RawImage: draws a texture (a video frame, a downloaded picture) through a UV rectangle.
class RawImage : public Graphic {
public:
    TextureRef texture;
    /// Part of the texture to show, in 0 … 1 units.
    Rect uvRect{0, 0, 1, 1};
    void SetNativeSize();
    float PreferredWidth() const override;
    float PreferredHeight() const override;
};
