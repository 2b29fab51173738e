#pragma once
// The lane runner's final score panel: the template's sequence and waits, with no cap on the
// total (which is still never below 0).
#include "gameframe/PnlPunteggioFinaleXXScript.h"
#include "games/g01/GameManager01Script.h"
#include "games/g01/Timer01Script.h"

class PnlPunteggioFinale01Script : public PnlPunteggioFinaleXXScript<Frame01> {
public:
    /// Not used by the game.
    Text* txtPoints = nullptr;
    GameManager01Script*& gameManager01 = gameManagerXX;
    Timer01Script*& timer01 = timerXX;
};
