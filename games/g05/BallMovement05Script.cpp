/*
 * Checks the ball's height every frame; the queued check keeps it from being destroyed twice.
 */
#include "games/g05/BallMovement05Script.h"

#include "engine/core/GameObject.h"
#include "games/g05/KnockdownRules05.h"

void BallMovement05Script::Update() {
    if (transform().position().y <= knockdown05::kOutOfPlayY && !gameObject()->IsDestroyQueued())
        GameObject::Destroy(gameObject());
}
