#pragma once
// The pufferfish: it swims across the scene along its forward axis, glowing between two colours,
// and costs pointEnemy when it touches the ring ("Obstacle"), once until it has been a second apart.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MeshRenderer.h"

class GameManager09Script;

class PescePalla09Script : public Component {
public:
    Animator* animator = nullptr;
    /// Swimming speed (world units a second).
    float speed = 0.2f;
    Rigidbody* rb = nullptr;
    /// The depth it keeps while it swims.
    float startZ = 0;
    /// Its material (optional: without one it keeps its colours).
    std::shared_ptr<Material> material;
    /// The emission colours it blends between.
    Color color1 = Color::FromBytes(0xff, 0x7a, 0x1a);
    Color color2 = Color::FromBytes(0xff, 0xe0, 0x3a);
    /// Seconds of one blend.
    float lerpDuration = 1;
    GameManager09Script* gameManager08 = nullptr;
    /// It has just cost points (cleared a second later).
    bool isDamage = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Contact& contact) override;

    /// Costs the ring points (a touch while isDamage is clear).
    void DamagePlayer();
    /// Clears isDamage.
    void Damage() { isDamage = false; }
    /// Asks the play manager to launch it again.
    void PescePalla();

    /// The x at which it leaves the scene.
    static constexpr float kLeaveX = 2.5f;

private:
    void Swim();
    FrameTask ColourCycle();
    bool started_ = false;
};
