/*
 * Keeps the hinge registered with the scene's physics world while it is enabled.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

void HingeJoint::SetAxis(Vector3 axis) {
    // A zero axis gives no direction to turn around, so the old one stays.
    if (glm::length(axis) <= 0) return;
    axis_ = axis;
    if (world_) world_->JointChanged(this);
}

void HingeJoint::OnEnable() {
    world_ = &scene()->GetSystem<PhysicsWorld>();
    world_->Add(this);
}

void HingeJoint::OnDisable() {
    if (world_) world_->Remove(this);
}
