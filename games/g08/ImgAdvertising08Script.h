#pragma once
// The word game's sponsor image holder: the sponsor's logo on a sprite of the scene, or the
// neutral logo when the session store has none, drawn as large as fits its box (logos come square
// or wide).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

class SpriteRenderer;

class ImgAdvertising08Script : public Component {
public:
    SpriteRenderer* imgAdvertising = nullptr;
    /// Shown when the store holds no logo.
    SpriteRef logoNull;
    /// The box the logo fits in, world units (its aspect kept).
    Vector2 logoBox{3.2f, 1.2f};

    void Awake() override;
};
