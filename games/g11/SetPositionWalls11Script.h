#pragma once
// Puts the four walls on the view's last whole cells, for a camera at distance 10.
#include "engine/core/Component.h"
#include "games/g11/SnakeField11.h"

class Camera;

class SetPositionWalls11Script : public Component {
public:
    Camera* mainCamera = nullptr;
    GameObject* leftWall = nullptr;
    GameObject* rightWall = nullptr;
    GameObject* topWall = nullptr;
    GameObject* bottomWall = nullptr;

    void Awake() override;
    /// The walls as the field counts them (from where they stand).
    Walls11 Walls() const;
    /// floor(value ÷ factor) × factor.
    static float RoundToNearest(float value, float factor) { return ::RoundToNearest(value, factor); }
    /// ceil(value ÷ factor) × factor.
    static float RoundToNearestOutward(float value, float factor) { return ::RoundToNearestOutward(value, factor); }
};
