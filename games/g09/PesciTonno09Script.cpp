/*
 * Moves the school's body each physics step and takes it out of the scene at kLeaveX, leaving a
 * delayed call to request its relaunch.
 */
#include "games/g09/PesciTonno09Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "games/g09/GameManager09Script.h"

void PesciTonno09Script::Start() {
    GIOSTRA_ASSERT(rb && gameManager08, "PesciTonno09Script: the school is not wired");
}

void PesciTonno09Script::FixedUpdate() {
    const Vector3 p = transform().position() + transform().right() * speed * Time::fixedDeltaTime;
    rb->MovePosition(p);
    if (p.x >= kLeaveX) {
        // Going inactive ends the physics steps, so one crossing books one relaunch.
        gameObject()->SetActive(false);
        CallLater("PesciTonno", 5.0f, [this] { PesciTonno(); });
    }
}

void PesciTonno09Script::PesciTonno() {
    gameManager08->PesciTonno();
}
