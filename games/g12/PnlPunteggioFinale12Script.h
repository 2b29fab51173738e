#pragma once
// The fruit-picking final score panel: the template's sequence, the total and the extra points
// capped at 50000.
#include "gameframe/PnlPunteggioFinaleXXScript.h"
#include "games/g12/GameManager12Script.h"
#include "games/g12/Timer12Script.h"

class PnlPunteggioFinale12Script : public PnlPunteggioFinaleXXScript<Frame12> {
public:
    GameManager12Script*& gameManager12 = gameManagerXX;
    Timer12Script*& timer12 = timerXX;
};
