#pragma once
// A sprite standing in the world (a piece's child "piece", a tile, a bullet): image, tint, draw order.
// It stands in for a world sprite renderer until the scene layer brings one; the fields are the
// ones such a renderer has, so the pieces' code reads the same either way.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

class WorldSprite10 : public Component {
public:
    SpriteRef sprite;
    Color color = Color::White();
    int sortingOrder = 0;
};
