#pragma once
// The ball: it takes the coins and diamonds its collider meets. Holes and the goal act on it from
// their own triggers; the ball itself owns no task, so nothing waits on an object that a hole or
// the goal destroys.
#include "engine/core/Component.h"

class AudioManager04Script;
class GameManager04Script;

class Ball04Script : public Component {
public:
    /// Set when the ball is made.
    GameManager04Script* gameManager04 = nullptr;
    /// The manager's audio, taken before the first frame.
    AudioManager04Script* audioManager04 = nullptr;
    /// The ball's number in the play (from 1), given when it is made.
    int serial = 0;

    void Start() override;
    void OnTriggerEnter(const Contact& contact) override;

private:
    void TakeCoin(GameObject& coin);
    void TakeDiamond(GameObject& diamond);
};
