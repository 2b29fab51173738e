#pragma once
// The tap input: in play, each press of the pointer (or the first touch) pushes the ring up and
// toward the side of the screen it landed on, with a jump sound.
#include "engine/core/Component.h"

class GameManager09Script;
class Torus09Script;

class TouchController09Script : public Component {
public:
    GameManager09Script* gameManager09 = nullptr;
    /// The ring, taken from the play manager before the first frame.
    Torus09Script* torus08 = nullptr;

    void Start() override;
    void Update() override;
};
