#pragma once
// What a contact hook learns about the other body.
#include <string>
#include <vector>

#include "engine/core/Math.h"

class GameObject;
class Component;

struct ContactPoint {
    Vector3 point{0};
    Vector3 normal{0};
    float separation = 0;
};

struct Contact {
    GameObject* other = nullptr;          ///< the other body's object
    Component* otherCollider = nullptr;   ///< the other body's collider component
    std::string otherTag;                 ///< the other object's tag when the contact happened
    std::vector<ContactPoint> points;     ///< collision contacts only
    Vector3 relativeVelocity{0};
    Vector3 impulse{0};
};
