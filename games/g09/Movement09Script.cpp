/*
 * Drives the body at a steady drift: a signed speed is drawn once, then rewritten as velocity
 * every physics step, overriding drag and knocks.
 */
#include "games/g09/Movement09Script.h"

#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void Movement09Script::Start() {
    GIOSTRA_ASSERT(rb, "Movement09Script: no body");
    speed = Random::Range(0.02f, 0.15f);
    if (isGroupFish) speed = -speed;
    rb->useGravity = false;
}

void Movement09Script::FixedUpdate() {
    rb->SetVelocity(transform().right() * speed);
}
