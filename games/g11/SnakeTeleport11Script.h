#pragma once
// Brings the object that carries it back on the opposite side once it is past a wall. The snake's
// own steps wrap already in the field (SnakeField11); this keeps any other moving object inside.
#include "engine/core/Component.h"

class SetPositionWalls11Script;

class SnakeTeleport11Script : public Component {
public:
    float xPositionWallLeft = 0;
    float xPositionWallRight = 0;
    float yPositionWallTop = 0;
    float yPositionWallBottom = 0;
    SetPositionWalls11Script* setPositionWalls11 = nullptr;

    void Start() override;
    void Update() override;
};
