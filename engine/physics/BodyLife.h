#pragma once
// What the 3D and the 2D worlds agree on about the bodies they hold.
#include "engine/core/GameObject.h"

namespace physics_detail {

/// Thinnest a collision shape's side may be (m): engines misbehave on flat shapes.
constexpr float kMinExtent = 1e-4f;

/// True when the object, or one of its parents, is destroyed or about to be: its body takes no
/// new contacts and sends no messages.
inline bool IsGoing(const GameObject* o) {
    for (; o; o = o->parent())
        if (o->IsDestroyQueued() || o->IsDestroyed()) return true;
    return false;
}

}  // namespace physics_detail
