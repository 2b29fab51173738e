#pragma once
// The ring game's display: the frame's fields, the passes so far and the start image.
#include "gameframe/CanvasManagerXXScript.h"

class CanvasManager09Script : public CanvasManagerXXScript {
public:
    /// Passes, " / " and the passes that end the play.
    Text* txtCounterBascket = nullptr;
    /// Shown until the play starts.
    GameObject* imgStartGame = nullptr;
};
