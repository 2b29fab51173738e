#pragma once
// The tilting maze's final score panel: the template's sequence (2 s, points, extra points, 1 s,
// the stored total, 0.5 s, the hub) with no cap on the total, which is never below 0.
#include "gameframe/PnlPunteggioFinaleXXScript.h"
#include "games/g04/GameManager04Script.h"
#include "games/g04/Timer04Script.h"

class PnlPunteggioFinale04Script : public PnlPunteggioFinaleXXScript<Frame04> {
public:
    /// A text on the panel that nothing writes.
    Text* txtPoints = nullptr;
    GameManager04Script*& gameManager04 = gameManagerXX;
    Timer04Script*& timer04 = timerXX;
};
