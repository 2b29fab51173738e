#pragma once
// Graphic: anything a canvas draws (Image, RawImage, Text). Colour, raycast target and the tint a
// Button's transition applies (drawn colour = color × tint).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Whether taps can land on it.
    bool raycastTarget = true;
    /// Multiplied into the colour when drawn; Selectable transitions write it.
    Color tint = Color::White();

    /// Makes the object's transform a RectTransform if it is not one yet.
    void Awake() override;
    RectTransform& rectTransform() const;
    /// The root canvas above, or null.
    Canvas* canvas() const;
    /// Colour × tint.
    Color drawColor() const;
    /// color.a × tint.a × every canvas group above.
    float EffectiveAlpha() const;
    /// Size the content wants (native image size, text extent); 0 when it has no opinion.
    virtual float PreferredWidth() const { return 0; }
    virtual float PreferredHeight() const { return 0; }
};
