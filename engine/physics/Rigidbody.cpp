/*
 * Forwards the component's calls to the btRigidBody behind its record, and falls back to pending
 * velocities or the transform while there is none. The record is held as the untyped pointer
 * body_, which Live and IsDynamicBody unpack. Velocities go straight to Bullet, whereas a new pose
 * is written to the transform first and reaches the world from there. Forces and torques act on
 * dynamic bodies only and wake them, because Bullet does not move a sleeping body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorldImpl.h"

using namespace physics_detail;

namespace {
// Null both when there is no record and when the record has no Bullet body yet, so callers treat
// the two alike.
btRigidBody* Live(void* body) {
    return body ? static_cast<Body*>(body)->co.get() : nullptr;
}
// Goes by the record's kinematic flag, which the Bullet body was made with, not by the component's
// isKinematic.
bool IsDynamicBody(void* body) {
    return body && static_cast<Body*>(body)->IsDynamic();
}
}  // namespace

void Rigidbody::OnEnable() {
    world_ = &scene()->GetSystem<PhysicsWorld>();
    world_->Add(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(this);
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* co = Live(body_)) return FromBt(co->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (btRigidBody* co = Live(body_)) {
        co->setLinearVelocity(ToBt(v));
        // Setting a velocity does not wake a Bullet body. Passing true skips Bullet's own static
        // and kinematic check, hence the test here.
        if (!isKinematic) co->activate(true);
    } else {
        pendingVelocity_ = v;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* co = Live(body_)) return FromBt(co->getAngularVelocity());
    return pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (btRigidBody* co = Live(body_)) {
        co->setAngularVelocity(ToBt(w));
        if (!isKinematic) co->activate(true);
    } else {
        pendingAngularVelocity_ = w;
    }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    btRigidBody* co = Live(body_);
    if (!co) return pendingVelocity_;
    // Bullet wants the offset from the centre of mass in world axes and returns v + w × r: a spin
    // of (0, 0, 2) at offset (1, 0, 0) adds (0, 2, 0).
    return FromBt(co->getVelocityInLocalPoint(ToBt(worldPoint) - co->getWorldTransform().getOrigin()));
}

// Reads Bullet's pose first, so a move made through MovePosition shows here only once the world
// has taken it over.
Vector3 Rigidbody::position() const {
    if (btRigidBody* co = Live(body_)) return FromBt(co->getWorldTransform().getOrigin());
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (btRigidBody* co = Live(body_)) return FromBt(co->getWorldTransform().getRotation());
    return transform().rotation();
}

void Rigidbody::SetPosition(Vector3 p) {
    transform().SetPosition(p);
    // Teleport is given no pose, so the transform must already hold the new one.
    Teleport();
}

void Rigidbody::SetRotation(Quaternion q) {
    transform().SetRotation(q);
    Teleport();
}

// A kinematic body follows its transform at the next step and gets the velocity of that move; a
// dynamic one is teleported there.
void Rigidbody::MovePosition(Vector3 p) {
    transform().SetPosition(p);
}
void Rigidbody::MoveRotation(Quaternion q) {
    transform().SetRotation(q);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* co = Live(body_);
    if (!co) {
        // Not in a world yet: whatever it is given shows up as its starting velocity.
        const float m = std::max(mass, 1e-6f);
        // Force and Acceleration count as acting for one fixed step. With mass 2 and a step of
        // 0.02, a Force of 10 adds 0.1 and an Impulse of 10 adds 5. The floor on the mass prevents
        // a division by zero.
        switch (mode) {
            case ForceMode::Force:
                pendingVelocity_ += force / m * Time::fixedDeltaTime;
                break;
            case ForceMode::Acceleration:
                pendingVelocity_ += force * Time::fixedDeltaTime;
                break;
            case ForceMode::Impulse:
                pendingVelocity_ += force / m;
                break;
            case ForceMode::VelocityChange:
                pendingVelocity_ += force;
                break;
        }
        return;
    }
    if (!IsDynamicBody(body_)) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            co->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Dividing by the inverse mass multiplies by the mass: at mass 4 the force is 4f,
            // which accelerates the body by f.
            co->applyCentralForce(f / co->getInvMass());
            break;
        case ForceMode::Impulse:
            co->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // The force and impulse calls apply the linear factor themselves, but
            // setLinearVelocity does not. With a factor of (1, 0, 1), a change of (3, 5, 0) adds
            // (3, 0, 0).
            co->setLinearVelocity(co->getLinearVelocity() + f * co->getLinearFactor());
            break;
    }
    co->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    btRigidBody* co = Live(body_);
    // Without a dynamic Bullet body the point is ignored: AddForce adds to the pending velocity,
    // or does nothing for a kinematic body.
    if (!co || !IsDynamicBody(body_)) {
        AddForce(force, mode);
        return;
    }
    const btVector3 rel = ToBt(worldPoint) - co->getWorldTransform().getOrigin();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            co->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            co->applyForce(f / co->getInvMass(), rel);
            break;
        case ForceMode::Impulse:
            co->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // Scaled by mass so that the linear velocity changes by f; the spin gained still
            // depends on the inertia.
            co->applyImpulse(f / co->getInvMass(), rel);
            break;
    }
    co->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* co = Live(body_);
    if (!co) {
        // Torque in any other mode is dropped while there is no Bullet body.
        if (mode == ForceMode::VelocityChange) pendingAngularVelocity_ += torque;
        return;
    }
    if (!IsDynamicBody(body_)) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            co->applyTorque(t);
            break;
        case ForceMode::Impulse:
            co->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            co->setAngularVelocity(co->getAngularVelocity() + t * co->getAngularFactor());
            break;
        case ForceMode::Acceleration: {
            const btMatrix3x3& inv = co->getInvInertiaTensorWorld();
            // Inverting the inverse tensor gives the inertia, so the torque yields an angular
            // acceleration of t: an inverse inertia of 0.5 on each axis applies 2t. A zero
            // determinant, as when an axis cannot turn, has no inverse, and no torque is applied.
            if (inv.determinant() != 0) co->applyTorque(inv.inverse() * t);
            break;
        }
    }
    co->activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* co = Live(body_);
    return co && co->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    btRigidBody* co = Live(body_);
    if (!co || !IsDynamicBody(body_)) return;
    // Velocities are cleared first, or the body would resume its old motion on waking.
    co->setLinearVelocity(btVector3(0, 0, 0));
    co->setAngularVelocity(btVector3(0, 0, 0));
    co->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // Limited to dynamic bodies because the forced activation would change a kinematic one's state
    // too.
    if (btRigidBody* co = Live(body_); co && IsDynamicBody(body_)) co->activate(true);
}
