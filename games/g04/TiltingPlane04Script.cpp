/*
 * Eases the board from wherever it now stands, so a frame covers only a share of the remaining
 * way: 0.02 s × 2 gives 0.04.
 */
#include "games/g04/TiltingPlane04Script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "games/g04/MazeRules04.h"

void TiltingPlane04Script::Start() { initialRotation = transform().rotation(); }

void TiltingPlane04Script::Update() {
    const Quaternion target = TiltTarget04(Input::acceleration(), maxTiltAngle, sensitivity);
    transform().SetRotation(Nlerp04(transform().rotation(), target, Time::deltaTime * multiplier));
}
