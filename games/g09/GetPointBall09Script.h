#pragma once
// The scoring target: the ring entering it is a pass, worth pointBasket, with a popup at the target.
#include "engine/core/Component.h"

class GameManager09Script;

class GetPointBall09Script : public Component {
public:
    GameManager09Script* gameManager08 = nullptr;

    void OnTriggerEnter(const Contact& contact) override;
};
