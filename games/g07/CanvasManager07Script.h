#pragma once
// The bubble game's display: the frame's fields (no start countdown text) and the two counters.
#include "gameframe/CanvasManagerXXScript.h"

class CanvasManager07Script : public CanvasManagerXXScript {
public:
    /// Positive bubbles burst, " / " and the maximum ("12 / 30").
    Text* txtCounterWaste = nullptr;
    /// Bubbles with points ≤ 0 burst.
    Text* txtCounterAnimal = nullptr;
};
