#pragma once
// The tilting maze's display: the frame's fields (no countdown text, no lives shown) and the start
// picture.
#include "gameframe/CanvasManagerXXScript.h"

class CanvasManager04Script : public CanvasManagerXXScript {
public:
    /// The start picture, shown during the first three seconds.
    GameObject* PnlImgStartGame = nullptr;
};
