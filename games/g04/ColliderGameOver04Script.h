#pragma once
// A hole's trigger: the ball that touches it is destroyed, and this hole's own task plays the
// ball-in-hole sound, waits 2 s and asks for a new ball at the maze's start. A ball already gone
// (another hole took it in the same step) is left alone; nothing else of the play is lost.
#include "engine/core/Component.h"

class GameManager04Script;

class ColliderGameOver04Script : public Component {
public:
    GameManager04Script* gameManager04 = nullptr;

    void OnTriggerEnter(const Contact& contact) override;

private:
    FrameTask NewBallLater();
};
