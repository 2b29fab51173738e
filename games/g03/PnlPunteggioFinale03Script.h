#pragma once
// The quiz's final score panel: the template's sequence, with a total that is not clamped.
#include "gameframe/PnlPunteggioFinaleXXScript.h"
#include "games/g03/GameManager03Script.h"
#include "games/g03/Timer03Script.h"

class PnlPunteggioFinale03Script : public PnlPunteggioFinaleXXScript<Frame03> {
public:
    GameManager03Script*& gameManager03 = gameManagerXX;
    Timer03Script*& timer03 = timerXX;
    /// A points text that nothing writes.
    Text* txtPoints = nullptr;
};
