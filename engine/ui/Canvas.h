#pragma once
// Canvas: the root of a UI tree. A screen-space canvas covers the screen: its rectangle is the
// screen divided by the scale factor (so children are laid out in reference units, 1080 × 1920
// by default) and its world space is screen pixels. The scaler part follows the usual
// "scale with screen size" rule: factor = 2^lerp(log2(w / refW), log2(h / refH), match).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

class Graphic;
class RectTransform;
class Scene;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// One graphic of a canvas as the renderer draws it (back to front).
struct CanvasElement {
    Graphic* graphic = nullptr;
    /// World corners (screen pixels for screen-space canvases): bottom-left, top-left, top-right, bottom-right.
    Vector3 corners[4];
    /// Graphic colour × button tint, alpha multiplied by the canvas groups above.
    Color color;
    /// Alpha of the canvas groups above (1 without any).
    float groupAlpha = 1;
    /// True when a Mask / RectMask2D above clips it to `clip` (screen pixels).
    bool clipped = false;
    Rect clip;
    /// Effective canvas-group state: raycasts blocked or allowed, interactable.
    bool blocksRaycasts = true;
    bool interactable = true;
    /// False for a mask's own graphic with showMaskGraphic off: not drawn, still hit by taps.
    bool drawn = true;
};

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Canvases draw in ascending order; equal orders in scene order.
    int sortingOrder = 0;
    /// Scaler.
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0;
    /// Used with ConstantPixelSize.
    float constantScaleFactor = 1;

    void Awake() override;
    /// Reference units to screen pixels.
    float scaleFactor() const;
    /// True when no enabled canvas is above it.
    bool isRootCanvas() const;
    /// Fits a screen-space root canvas's rectangle to the screen (done every frame before events and drawing).
    void UpdateCanvasRect();
    RectTransform* rectTransform() const;

    /// The graphics of this canvas's tree in draw order (parents before children, siblings in order),
    /// skipping inactive objects and disabled graphics. Alpha 0 graphics are kept (they still block taps).
    std::vector<CanvasElement> DrawList() const;

    /// The topmost enabled canvas above (or on) an object, or null.
    static Canvas* RootOf(const GameObject* object);
    /// The scene's active root canvases in draw order (back to front).
    static std::vector<Canvas*> RootCanvases(const Scene& scene);
    /// Fits the canvases to the screen and rebuilds dirty layouts (before raycasts and drawing).
    static void ForceUpdateCanvases(Scene& scene);
};
