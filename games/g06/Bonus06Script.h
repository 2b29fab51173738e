#pragma once
// A slot at the bottom of the board. A ball that enters its trigger counts here once (a ball
// that bounces back in, or on into the next slot, has been counted already): the slot sounds,
// blinks for 2 s, ends the ball with its multiplier and shows the per-ball panel.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/MeshRenderer.h"

class Ball06Script;
class GameManager06Script;

class Bonus06Script : public Component {
public:
    /// The slot's multiplier.
    int valueBonus = 1;
    /// The slot's two walls.
    MeshRenderer* meshLeft = nullptr;
    MeshRenderer* meshRight = nullptr;
    /// Glowing and normal materials of the walls.
    std::shared_ptr<Material> emissionMat;
    std::shared_ptr<Material> originalMat;
    GameManager06Script* gameManager06 = nullptr;

    void OnTriggerEnter(const Contact& contact) override;
    /// Puts a ball the board could not bring down into this slot and counts it here.
    void TakeBall(Ball06Script& ball);

private:
    void BallArrived(Ball06Script& ball);
    FrameTask Arrival(WeakRef<Ball06Script> ball);
    FrameTask Blink();
};
