#pragma once
// The ring: pushed up and to a side by each tap, held inside its box, pushed along by the tuna
// school while it overlaps it, and scoring the sponsor bubbles it hits (one a second at most).
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"
#include "games/g09/Rules09.h"

class GameManager09Script;

class Torus09Script : public Component {
public:
    /// World gravity along y the ring sets (m/s²); −9.81 from the first frame on.
    float gravityStrength = -1.5f;
    /// The box that holds the ring (world units).
    float maxYPosition = 10;
    float minYPosition = 0;
    float maxXPosition = 10;
    float minXPosition = -10;
    /// A sponsor bubble was caught less than a second ago.
    bool isGetPoint = false;
    Rigidbody* rb = nullptr;
    GameManager09Script* gameManager08 = nullptr;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Contact& contact) override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnTriggerExit(const Contact& contact) override;

    /// A tap's push: the velocity is reset, then the impulse and the angular impulse of
    /// ring09::PushFor(angoloForza, torqueAmount) are applied.
    void AddForce(float angoloForza, float torqueAmount);
    /// Stops the gravity task and sets the world gravity to (0, gravityStrength, 0).
    void Stop();
    /// Clears isGetPoint (a timed call 1 s after a caught bubble).
    void GetPoint() { isGetPoint = false; }

    /// The last push handed to the body.
    const ring09::Push& LastPush() const { return lastPush_; }
    /// The tuna school's push on the ring.
    const ring09::TunaPush& Tuna() const { return tuna_; }

private:
    /// Sets the world gravity, waits one frame and ends.
    FrameTask ChangeGravityForce();
    /// The tuna school's push of this physics step (none outside the school).
    void ApplyPush();
    void StartGravityTask();
    static bool IsTunaSchool(const Contact& contact);

    TaskHandle gravityTask_;
    float speedForce = 5.9f;
    float pushForce = 0.003f;
    ring09::TunaPush tuna_{pushForce};
    ring09::Push lastPush_;
};
