#pragma once
// The heads-up display of a play: fields only, written by the play manager and the timer.
// A game's display derives from it and adds its own texts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CanvasManagerXXScript : public Component {
public:
    /// The play's points.
    Text* txtPoints = nullptr;
    /// One image per life (three expected).
    std::vector<Image*> imgLives;
    /// Index 0 is drawn for a life still held, index 1 for a life lost.
    std::vector<SpriteRef> imgTypeLives;
    /// The time left.
    Text* txtTimer = nullptr;
    /// The confetti effect, inactive until the play ends.
    GameObject* pnlConfetti = nullptr;
    /// The start countdown.
    Text* txtTimeToStartDisplay = nullptr;
};
