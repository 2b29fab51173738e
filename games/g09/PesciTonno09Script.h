#pragma once
// The school of tuna: a trigger tagged "Enemy" on a kinematic body that swims across the scene
// along its right axis; past x = 8 it goes, and the play manager launches it again 5 s later.
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class GameManager09Script;

class PesciTonno09Script : public Component {
public:
    /// Swimming speed (world units a second).
    float speed = 0.5f;
    Rigidbody* rb = nullptr;
    GameManager09Script* gameManager08 = nullptr;

    void Start() override;
    void FixedUpdate() override;
    /// Asks the play manager to launch the school again.
    void PesciTonno();

    /// The x at which the school leaves the scene.
    static constexpr float kLeaveX = 8.0f;
};
