#pragma once
// A flip-book on a UI image: shows its images one after another, `frameRate` seconds each,
// looping or once (stopping on the last image).
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class ButtonSpriteAnimationScript : public Component {
public:
    std::vector<SpriteRef> buttonSprites;
    /// Seconds per image.
    float frameRate = 0.05f;
    /// The image of its own object (found before the first frame).
    Image* buttonImage = nullptr;
    int currentFrame = 0;
    float timer = 0;
    /// A one-shot flip-book runs while this is set and clears it after its last image.
    bool isAnimating = true;
    bool isLoop = false;

    void Start() override;
    void Update() override;
};
