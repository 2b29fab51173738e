#pragma once
// The gift box on the field. Its contacts are the field's (SnakeField11): the head takes it, and
// one laid on the tail or a pick-up moves elsewhere.
#include "engine/core/Component.h"

class GameManager11Script;

class Bonus11Script : public Component {
public:
    GameManager11Script* gameManager11 = nullptr;
};
