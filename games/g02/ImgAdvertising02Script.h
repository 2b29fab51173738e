#pragma once
// The archery sponsor images: two sprites standing in the scene (on the drone's billboard), the
// play's logo and first sponsor image, both falling back to the neutral logo.
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

class SpriteRenderer;

class ImgAdvertising02Script : public Component {
public:
    SpriteRenderer* imgAdvertising = nullptr;
    /// The neutral sprite of both.
    SpriteRef logoNull;
    SpriteRenderer* imgAdvertising02 = nullptr;

    void Awake() override;
};
