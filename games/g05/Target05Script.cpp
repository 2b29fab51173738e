/*
 * Feeds the flick's aim: the pointer and the current screen size are reduced to x and y in the
 * rectangle, and the depth is carried over.
 */
#include "games/g05/Target05Script.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "games/g05/KnockdownRules05.h"

void Target05Script::Update() {
    const Vector2 at = knockdown05::AimTarget(Input::mousePosition(), Vector2(Screen::width, Screen::height),
                                              {minX, maxX, minY, maxY});
    const Vector3 now = transform().position();
    transform().SetPosition(Vector3(at.x, at.y, now.z));
}
