/*
 * Measures the bow's offsets from the hand once, then reapplies them every frame.
 */
#include "games/g02/BowFollowHand02Script.h"

#include "engine/core/GameObject.h"

void BowFollowHand02Script::Start() {
    if (!leftHand) return;
    initialPositionOffset = transform().position() - leftHand->position();
    // Hand inverse first, so that Update's hand * offset gives the starting rotation back.
    initialRotationOffset = glm::inverse(leftHand->rotation()) * transform().rotation();
}

void BowFollowHand02Script::Update() {
    if (!leftHand) return;
    transform().SetPosition(leftHand->position() + initialPositionOffset);
    transform().SetRotation(leftHand->rotation() * initialRotationOffset);
}
