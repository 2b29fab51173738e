#pragma once
// The frame's final score panel class for the archery descriptor. The game has no final score
// panel: each shot's summary counts into the total and the play manager stores it, so no scene
// object carries this component.
#include "gameframe/PnlPunteggioFinaleXXScript.h"
#include "games/g02/Frame02.h"
#include "games/g02/GameManager02Script.h"
#include "games/g02/Timer02Script.h"

class PnlPunteggioFinale02Script : public PnlPunteggioFinaleXXScript<Frame02> {};
