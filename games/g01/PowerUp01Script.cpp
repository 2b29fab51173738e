/*
 * Moves an item's visual at the fixed step, either along a sine of game time or by a steady turn
 * about its own axis.
 */
#include "games/g01/PowerUp01Script.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void PowerUp01Script::FixedUpdate() {
    if (isAdvertising) {
        Vector3 p = transform().position();
        // Centred on world height 1: the default amplitude gives 0.5 to 1.5.
        p.y = amplitude * std::sin(static_cast<float>(Time::time) * frequency * speedMultiplier) + 1;
        transform().SetPosition(p);
    } else {
        transform().Rotate(Vector3(0, velocityRotation * Time::fixedDeltaTime, 0), Space::Self);
    }
}
