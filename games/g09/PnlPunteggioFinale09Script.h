#pragma once
// The ring game's final score panel: the template's sequence.
#include "gameframe/PnlPunteggioFinaleXXScript.h"
#include "games/g09/GameManager09Script.h"
#include "games/g09/Timer09Script.h"

class PnlPunteggioFinale09Script : public PnlPunteggioFinaleXXScript<Frame09> {
public:
    GameManager09Script*& gameManager09 = gameManagerXX;
    Timer09Script*& timer09 = timerXX;
};
