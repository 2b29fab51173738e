#pragma once
// The flip-book of a strike's explosion: 0.05 s a sprite, it stays on the last one; the object
// goes back to its pool 2 s after it is shown.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

class SpriteRenderer;

class ExplosionEffect01Script : public Component {
public:
    std::vector<SpriteRef> explosionSprites;
    int currentFrame = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    /// Rewinds and deactivates the object.
    void DisableGO();

private:
    float frameDuration = 0.05f;
    SpriteRenderer* spriteRenderer = nullptr;
    /// Seconds a sprite shows.
    float frameRate = 0.05f;
    float timer = 0;
    bool isAnimating = true;
};
