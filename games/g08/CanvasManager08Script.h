#pragma once
// The word game's display: the frame's points, lives, timer and confetti (no countdown text), the
// help button and the handlers of the reset and help buttons.
#include "gameframe/CanvasManagerXXScript.h"

class GameManager08Script;

class CanvasManager08Script : public CanvasManagerXXScript {
public:
    /// The help button's object, shown when the help is offered.
    GameObject* btnIconHelp = nullptr;
    GameManager08Script* gameManager08 = nullptr;

    /// The reset button: the attempt starts over.
    void BtnResetLevelGame();
    /// The help button: one right letter for 500 points, with its sound.
    void BtnHelpGame();
};
