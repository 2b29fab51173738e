#pragma once
// A can: its value (5 marks the extra-throw can, 0 the ×5 can) and its knocks, which sound
// when it touches another can or the counter.
#include "engine/core/Component.h"

class GameManager05Script;

class Cylinder05Script : public Component {
public:
    /// The can's value when it falls into the catch zone.
    int point = 0;
    GameManager05Script* gameManager05 = nullptr;

    void OnCollisionEnter(const Contact& contact) override;
};
