#pragma once
// The word game's final score panel: the template's sequence and its 50000 cap.
#include "gameframe/PnlPunteggioFinaleXXScript.h"
#include "games/g08/GameManager08Script.h"
#include "games/g08/Timer08Script.h"

class PnlPunteggioFinale08Script : public PnlPunteggioFinaleXXScript<Frame08> {
public:
    GameManager08Script*& gameManager08 = gameManagerXX;
    Timer08Script*& timer08 = timerXX;
};
