#pragma once
// The quiz's display: only the time left (no points, lives, countdown or confetti).
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class CanvasManager03Script : public Component {
public:
    Text* txtTimer = nullptr;
};
