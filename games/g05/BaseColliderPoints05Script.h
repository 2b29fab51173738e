#pragma once
// The catch zone below the counter (a trigger): a can that falls into it scores its value, wins
// the extra throw or the ×5 multiplier, and leaves the counter for good.
#include "engine/core/Component.h"

class CheckChildMovement05Script;
class GameManager05Script;

class BaseColliderPoints05Script : public Component {
public:
    CheckChildMovement05Script* checkChildMovement05 = nullptr;
    GameManager05Script* gameManager05 = nullptr;

    void OnTriggerEnter(const Contact& contact) override;
};
