/*
 * Turns the object steadily, whatever the frame rate, by scaling with deltaTime.
 */
#include "games/g04/DiamondRotate04Script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void DiamondRotate04Script::Update() {
    transform().Rotate(Vector3(0, velocitaRotazione * Time::deltaTime, 0), Space::Self);
}
