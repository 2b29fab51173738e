/*
 * Plays a knock from the audio manager's list on contact with an Obstacle or Base tag; other
 * contacts return before the wiring check.
 */
#include "games/g05/Cylinder05Script.h"

#include "engine/core/Assert.h"
#include "games/g05/GameManager05Script.h"

void Cylinder05Script::OnCollisionEnter(const Contact& contact) {
    if (contact.otherTag != "Obstacle" && contact.otherTag != "Base") return;
    GIOSTRA_ASSERT(gameManager05 && gameManager05->audioManager05, "a can has no play manager");
    gameManager05->audioManager05->PlayAudioList(gameManager05->audioManager05->audioG1_04CollisioniVarie);
}
