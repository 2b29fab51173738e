#pragma once
// The match-three display: the frame's fields, the moves left, the start panel and the panel
// shown when the points cap is reached.
#include "gameframe/CanvasManagerXXScript.h"

class CanvasManager10Script : public CanvasManagerXXScript {
public:
    Text* txtMosseRestanti = nullptr;
    GameObject* pnlStartGame = nullptr;
    GameObject* pnlPunteggioMassimo = nullptr;
};
