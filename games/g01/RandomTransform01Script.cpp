/*
 * Gives a decoration a random turn, which replaces any x or z tilt, or a random uniform scale.
 */
#include "games/g01/RandomTransform01Script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void RandomTransform01Script::RandomRotation() {
    transform().SetLocalEulerAngles(Vector3(0, Random::Range(0.0f, 360.0f), 0));
}

void RandomTransform01Script::RandomScale() {
    if (isCenter) return;
    transform().localScale = Vector3(Random::Range(0.4f, 0.8f));
}
