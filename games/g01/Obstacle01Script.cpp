/*
 * Scrolls its object by the manager's current speed, read anew in each physics step, so a
 * slow-down or the final stop reaches all movers together.
 */
#include "games/g01/Obstacle01Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "games/g01/GameManager01Script.h"
#include "games/g01/PnlPunteggioFinale01Script.h"
#include "games/g01/Timer01Script.h"

void Obstacle01Script::FixedUpdate() {
    GIOSTRA_ASSERT(gameManager01, "Obstacle01Script: gameManager01 is not set by its maker");
    if (!gameManager01) return;
    transform().Translate(Vector3(0, 0, -gameManager01->speedSpawn * Time::fixedDeltaTime), Space::Self);
}
