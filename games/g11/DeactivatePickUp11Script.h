#pragma once
// A fruit or a bomb on the field. Its contacts are the field's (SnakeField11): a fruit or bomb
// that the tail or the gift box touches moves elsewhere there. Here it only blinks its background
// while it is shown.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "games/g11/SnakeField11.h"

class GameManager11Script;
class SpriteRenderer;

class DeactivatePickUp11Script : public Component {
public:
    /// A fruit rather than a bomb.
    bool isCoin = false;
    FruitType fruitType = FruitType::Obj00;
    /// Optional: blinks between originalColor and flashingColor while shown.
    SpriteRenderer* spriteBackgroundChangeColor = nullptr;
    Color originalColor = Color::White();
    /// Seconds of blinking (for ever by default).
    float flashDuration = std::numeric_limits<float>::infinity();
    /// Blinks per second.
    float flashFrequency = 10;
    Color flashingColor{0, 1, 0, 1};
    GameManager11Script* gameManager11 = nullptr;
    /// The field's pick-up this object stands for.
    PickUpId pickUpId;

    void Awake() override { originalColor = Color::White(); }
    void OnEnable() override;
    /// Hides the pick-up.
    void Deactivate();

private:
    FrameTask Flash();
};
