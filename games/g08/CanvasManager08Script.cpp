/*
 * Passes the reset and help buttons on to the play manager, which must be set, and plays the help
 * sound only when HelpGame returns true.
 */
#include "games/g08/CanvasManager08Script.h"

#include "engine/core/Assert.h"
#include "games/g08/GameManager08Script.h"
#include "games/g08/PnlPunteggioFinale08Script.h"

void CanvasManager08Script::BtnResetLevelGame() {
    GIOSTRA_ASSERT(gameManager08, "the display has no play manager");
    gameManager08->ResetLevel();
}

void CanvasManager08Script::BtnHelpGame() {
    GIOSTRA_ASSERT(gameManager08, "the display has no play manager");
    if (gameManager08->HelpGame())
        gameManager08->audioManager08->PlayAudio(
            gameManager08->audioManager08->audioG1_05UtilizzoSuggerimento);
}
