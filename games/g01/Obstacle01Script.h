#pragma once
// The world mover: on every item, enemy, road tile, bonus item, finish line, explosion and score
// text. The runner stands still; the world comes toward it at the play's speed.
#include <string>

#include "engine/core/Component.h"

class GameManager01Script;

class Obstacle01Script : public Component {
public:
    /// "Green", "Yellow", "Blue", "Red", "Advertising" (bonus item) or "Enemy"; others elsewhere.
    std::string typeObstacle;
    /// For enemies: "Left", or another value for the right side.
    std::string side;
    /// Set by whoever creates the body.
    GameManager01Script* gameManager01 = nullptr;

    /// Along its own −z axis at the world's speed, every physics step.
    void FixedUpdate() override;
};
