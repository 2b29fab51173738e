/*
 * Turns taps and contacts into changes on the ring's body. A tap replaces the velocity with a new
 * push, FixedUpdate first holds the ring in its box and then adds the school's push, and the
 * contact callbacks feed that push or score a bubble. Gravity is world-wide, so what the ring sets
 * here applies to other bodies too.
 */
#include "games/g09/Torus09Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "games/g09/GameManager09Script.h"
#include "games/g09/Sponsor09Script.h"

void Torus09Script::Start() {
    GIOSTRA_ASSERT(rb && gameManager08, "Torus09Script: the ring is not wired");
    // Assigned before StartGravityTask and Stop, which both write gravityStrength to the world
    // gravity; otherwise they would bring back the field's initial -1.5.
    gravityStrength = -9.81f;
    Physics::SetGravity(Vector3(0, -9.81f, 0));
    rb->isKinematic = true;
    StartGravityTask();
    rb->isKinematic = false;
    Stop();
}

void Torus09Script::StartGravityTask() {
    if (gravityTask_) StopTask(gravityTask_);
    gravityTask_ = StartTask(ChangeGravityForce());
}

FrameTask Torus09Script::ChangeGravityForce() {
    Physics::SetGravity(Vector3(0, gravityStrength, 0));
    co_await NextFrame();
}

void Torus09Script::Stop() {
    if (gravityTask_) StopTask(gravityTask_);
    gravityTask_ = {};
    Physics::SetGravity(Vector3(0, gravityStrength, 0));
}

void Torus09Script::AddForce(float angoloForza, float torqueAmount) {
    Stop();
    // Without this reset part of the impulse would be spent on stopping a fall, and equal taps
    // would give jumps of different heights.
    rb->SetVelocity(Vector3(0));
    lastPush_ = ring09::PushFor(angoloForza, torqueAmount, speedForce);
    rb->AddForce(lastPush_.impulse, ForceMode::Impulse);
    rb->AddTorque(lastPush_.angularImpulse, ForceMode::Impulse);
}

void Torus09Script::FixedUpdate() {
    const ring09::Box box{minXPosition, maxXPosition, minYPosition, maxYPosition};
    const Vector3 at = rb->position();
    const Vector3 held = ring09::ClampToBox(at, box);
    // Moved only when it is out: moving the body to where it already is would still wake it.
    if (held != at) {
        rb->SetPosition(held);
        // Held at a side, it no longer moves out through it: kept, that part of the velocity
        // would carry it out again by a step's travel on every step.
        rb->SetVelocity(ring09::HoldVelocity(rb->velocity(), at, held));
    }
    ApplyPush();
}

void Torus09Script::ApplyPush() {
    if (const float push = tuna_.Step(); push > 0) rb->AddForce(Vector3(push, 0, 0));
}

void Torus09Script::OnCollisionEnter(const Contact& contact) {
    if (contact.otherTag == "Base") {
        StartGravityTask();
        return;
    }
    // While isGetPoint is set, a bubble hit gives neither points nor a fly-out: a second bubble
    // touched 0.4 s after the first is ignored.
    if (contact.otherTag == "Diamond" && !isGetPoint) {
        auto* sponsor = contact.other ? contact.other->GetComponentInParent<Sponsor09Script>() : nullptr;
        GIOSTRA_ASSERT(sponsor, "Torus09Script: a \"Diamond\" without a Sponsor09Script");
        gameManager08->AddToTotalPoints(gameManager08->pointSponsor);
        sponsor->GetSponsor();
        isGetPoint = true;
        CallLater("GetPoint", 1.0f, [this] { GetPoint(); });
    }
}

// The "Enemy" tag alone is not enough, the collider must also belong to a rigidbody. A null or
// foreign collider fails the cast and counts as no school. Enter and exit share this test, so they
// stay paired.
bool Torus09Script::IsTunaSchool(const Contact& contact) {
    if (contact.otherTag != "Enemy") return false;
    const auto* collider = dynamic_cast<const Collider*>(contact.otherCollider);
    return collider && collider->attachedRigidbody();
}

void Torus09Script::OnTriggerEnter(const Contact& contact) {
    if (IsTunaSchool(contact)) tuna_.Enter();
}

void Torus09Script::OnTriggerExit(const Contact& contact) {
    if (IsTunaSchool(contact)) tuna_.Exit();
}
