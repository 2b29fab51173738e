/*
 * Moves the cloud along its own axis but tests the edge in world x; the jump back keeps y and z.
 */
#include "games/g05/CloudsMovemnt05Script.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CloudsMovemnt05Script::Update() {
    transform().Translate(Vector3(-velocity * Time::deltaTime, 0, 0), Space::Self);
    Vector3 p = transform().position();
    if (p.x <= deactiveObjectLeft) {
        p.x = spawnerPositionRight;
        transform().SetPosition(p);
    }
}
