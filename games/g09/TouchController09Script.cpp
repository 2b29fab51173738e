/*
 * Turns a pointer press during play into a push on the ring and a jump sound, using the ring that
 * Start takes from the play manager.
 */
#include "games/g09/TouchController09Script.h"

#include "engine/core/Assert.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "games/g09/GameManager09Script.h"
#include "games/g09/Torus09Script.h"

void TouchController09Script::Start() {
    GIOSTRA_ASSERT(gameManager09, "TouchController09Script: no play manager");
    // Read once, so the manager's ring must be assigned before this Start runs.
    torus08 = gameManager09->torus08;
    GIOSTRA_ASSERT(torus08, "TouchController09Script: the play manager has no ring");
}

void TouchController09Script::Update() {
    if (gameManager09->state != GameState::play || !Input::GetMouseButtonDown(0)) return;
    const ring09::Tap tap = ring09::TapAt(Input::mousePosition().x, static_cast<float>(Screen::width));
    torus08->AddForce(tap.angle, tap.torque);
    gameManager09->audioManager09->PlayAudioList(gameManager09->audioManager09->audioG1_01Jump);
}
