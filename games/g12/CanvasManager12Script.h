#pragma once
// The fruit-picking display: the frame's fields, the fruits still to grab and the countdown picture.
#include "gameframe/CanvasManagerXXScript.h"

class CanvasManager12Script : public CanvasManagerXXScript {
public:
    /// The fruits still to grab.
    Text* txtElementiRimanti = nullptr;
    /// The countdown picture, shown for the 4 s before the play.
    Image* imgCountDown = nullptr;
};
