#pragma once
// An obstacle of the board: it turns about its own z axis at 60° per second in a direction
// drawn at the start (while the play's obstacles turn), and glows while the ball touches it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/scene/MeshRenderer.h"

class GameManager06Script;

class Obstacle06Script : public Component {
public:
    /// Not used.
    int changeDirection = 3;
    /// The obstacle turns.
    bool isrotateObstacle = false;
    /// Glowing material, shown while the ball touches it.
    std::shared_ptr<Material> emissionMat;
    GameManager06Script* gameManager06 = nullptr;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Contact& contact) override;
    void OnCollisionStay(const Contact& contact) override;
    void OnCollisionExit(const Contact& contact) override;

    /// Reverses the turn and flashes.
    void ToggleDirection();
    /// Shows the glowing material for 0.2 s, then the one the obstacle had at start.
    void CollisonBall();
    bool Clockwise() const { return clockwise; }

private:
    FrameTask DirectionDraw();
    FrameTask Flash();
    void Show(const std::shared_ptr<Material>& material);

    /// Degrees per second.
    float rotationSpeed = 60;
    bool clockwise = true;
    std::shared_ptr<Material> originalMat;
    MeshRenderer* objectRenderer = nullptr;
};
