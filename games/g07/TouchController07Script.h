#pragma once
// The bubble game's tap input: while the play runs, a finger (or mouse button 0) going down casts
// a ray from the main camera through it and bursts the bubble it hits.
#include "engine/core/Component.h"

class GameManager07Script;

class TouchController07Script : public Component {
public:
    GameManager07Script* gameManager07 = nullptr;

    void Update() override;
};
