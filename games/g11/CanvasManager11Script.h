#pragma once
// The snake game's display: the frame's fields, the countdown image, the fruits still to eat,
// the panel of the gift-box pause and the image that shows the multiplier is on.
#include "gameframe/CanvasManagerXXScript.h"

class CanvasManager11Script : public CanvasManagerXXScript {
public:
    /// The image countdown's picture, shown for 4 s from 1 s into the start sequence.
    GameObject* imgCountDown = nullptr;
    /// Fruits still to eat.
    Text* txtElementiRimanti = nullptr;
    /// Shown during the gift-box pause.
    GameObject* pnlBonus = nullptr;
    /// Shown once the gift box is eaten.
    GameObject* imgX2 = nullptr;
};
