#pragma once
// The match-three final score panel: the template's sequence with the 50000 cap; the sponsor
// template picks which of the scene's two panels is used.
#include "gameframe/PnlPunteggioFinaleXXScript.h"
#include "games/g10/GameManager10Script.h"
#include "games/g10/Timer10Script.h"

class ImgAdvertising10Script;

class PnlPunteggioFinale10Script : public PnlPunteggioFinaleXXScript<Frame10> {
public:
    GameManager10Script*& gameManager10 = gameManagerXX;
    Timer10Script*& timer10 = timerXX;
    ImgAdvertising10Script* imgAdvertising10 = nullptr;
};
