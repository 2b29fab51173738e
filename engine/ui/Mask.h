#pragma once
// Clipping: everything under a Mask or RectMask2D is drawn and hit only inside its rectangle.
// Both clip to the rectangle here (a Mask with a non-rectangular sprite clips to its bounds).
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

class Mask : public Component {
public:
    /// Whether the mask's own graphic is drawn.
    bool showMaskGraphic = true;
};

class RectMask2D : public Component {};

/// The clipping rectangle (screen pixels) that the enabled masks above `object` impose, the
/// object's own included; false when nothing clips it.
bool ClipRectOf(const GameObject* object, Rect& clip);
