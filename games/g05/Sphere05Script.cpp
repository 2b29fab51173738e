/*
 * Schedules the ball's game object for delayed destruction and returns at once.
 */
#include "games/g05/Sphere05Script.h"

#include "engine/core/GameObject.h"

void Sphere05Script::DestroyedBall() {
    GameObject::Destroy(gameObject(), kDelay);
}
