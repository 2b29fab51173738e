/*
 * Turns the ring's entry into the target's trigger into points, a counted pass and a popup, all
 * through the game manager.
 */
#include "games/g09/GetPointBall09Script.h"

#include "engine/core/Assert.h"
#include "games/g09/GameManager09Script.h"
#include "games/g09/PoolerManager09Script.h"

void GetPointBall09Script::OnTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "Player") return;
    GIOSTRA_ASSERT(gameManager08 && gameManager08->poolerManager09, "GetPointBall09Script: not wired");
    // Points go in before the count, since ring09::Score adds nothing once the pass counter is
    // full.
    gameManager08->AddToTotalPoints(gameManager08->pointBasket);
    gameManager08->CounterBasket();
    gameManager08->poolerManager09->InstantiatePrefabs(gameObject(), false, gameManager08->pointBasket);
}
