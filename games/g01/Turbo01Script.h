#pragma once
// The turbo button: while it is held (and no slow-down runs) the world runs at 30 instead of 15,
// the turbo effect shows and the sword keeps its attack stance. The button opens with a flip-book
// once per play, its label fading in halfway through.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

class GameManager01Script;
class PlayerController01Script;

class Turbo01Script : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool isPressed = false;
    /// The turbo is in effect.
    bool isTurboActivated = false;
    GameObject* particleSystemEffectTurbo = nullptr;
    /// The drag handle's object and the runner's.
    Transform* touchPlayerController01 = nullptr;
    Transform* playerController01 = nullptr;
    /// Shown while the button is held.
    SpriteRef imgTurboActivated;
    /// The button's start-up flip-book.
    std::vector<SpriteRef> imgsTurboStart;
    Text* txtTurbo = nullptr;
    /// Not used.
    bool isLoop = false;
    GameManager01Script* gameManager01 = nullptr;

    void Start() override;
    void Update() override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;

private:
    void FlipBookStep();
    FrameTask FadeInLabel();

    bool isOnlyOne = true;
    float frameRate = 0.05f;
    Image* buttonImage = nullptr;
    int currentFrame = 0;
    float timer = 0;
    bool isAnimating = true;
    bool isFirstActivation = true;
    bool isTxtTurbo = true;
};
