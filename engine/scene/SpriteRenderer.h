#pragma once
// SpriteRenderer: a sprite standing in the world on its object's x–y plane, sized by the sprite's
// pixels per unit (100 pixels are one unit by default) and placed by its pivot. Sprites are
// blended: a higher sorting order draws on top; equal orders draw the farther first.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    /// World units the sprite covers before the object's scale (0 without a sprite).
    Vector2 size() const;
};
