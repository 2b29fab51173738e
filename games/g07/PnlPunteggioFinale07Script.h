#pragma once
// The bubble game's final score panel: the template's sequence, with the 50000 cap.
#include "gameframe/PnlPunteggioFinaleXXScript.h"
#include "games/g07/GameManager07Script.h"
#include "games/g07/Timer07Script.h"

class PnlPunteggioFinale07Script : public PnlPunteggioFinaleXXScript<Frame07> {
public:
    GameManager07Script*& gameManager07 = gameManagerXX;
    Timer07Script*& timer07 = timerXX;
};
