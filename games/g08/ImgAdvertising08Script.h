#pragma once
// The word game's sponsor image holder: the sponsor's logo on a sprite of the scene, or the
// neutral logo when the session store has none.
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

class SpriteRenderer;

class ImgAdvertising08Script : public Component {
public:
    SpriteRenderer* imgAdvertising = nullptr;
    /// Shown when the store holds no logo.
    SpriteRef logoNull;

    void Awake() override;
};
