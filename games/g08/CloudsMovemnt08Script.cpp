/*
 * Scales each step by the frame time, so the cloud's speed does not depend on the frame rate.
 */
#include "games/g08/CloudsMovemnt08Script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void CloudsMovemnt08Script::Update() {
    Vector3 at = transform().position();
    at.x -= velocity * Time::deltaTime;
    if (at.x <= deactiveObjectLeft) at.x = spawnerPositionRight;
    transform().SetPosition(at);
}
