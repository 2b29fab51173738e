/*
 * Moves a cloud left along its own axis each frame, then tests its world x and wraps it, keeping y
 * and z.
 */
#include "games/g01/CloudsMovemnt01Script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void CloudsMovemnt01Script::Update() {
    transform().Translate(Vector3(-velocity * Time::deltaTime, 0, 0), Space::Self);
    Vector3 p = transform().position();
    if (p.x <= deactiveObjectLeft) {
        p.x = spawnerPositionRight;
        transform().SetPosition(p);
    }
}
