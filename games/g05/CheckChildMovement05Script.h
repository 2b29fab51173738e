#pragma once
// The settle watcher: after a throw it waits for the cans on the counter to stand still, then
// has the next ball made. Cans still moving are stopped 5 s after a throw (not after the last)
// and frozen 15 s after one, so that settling always ends; a fallen can leaves the counter's
// lists, and a can lost past the catch zone (below the floor) is not waited for. When the counter
// is empty the play ends 2 s later.
#include <vector>

#include "engine/core/GameObject.h"
#include "games/g05/KnockdownRules05.h"

class GameManager05Script;

class CheckChildMovement05Script : public Component {
public:
    /// Parent of the cans still on the counter.
    GameObject* cylindersActive = nullptr;
    /// Parent of the fallen cans.
    GameObject* cylindersDeactive = nullptr;
    /// Speed (m/s) below which a can counts as still.
    float movementThreshold = 0.01f;
    std::vector<Transform*> movingChildren;
    std::vector<Transform*> stationaryChildren;
    /// Watching has begun (the cans are classified every frame).
    bool isStartGame = false;
    GameManager05Script* gameManager05 = nullptr;

    /// Arms the watch of a throw: elapsed time 0.
    void ActivateCheck();
    /// Forgets the watch and both lists.
    void ResetState();
    /// Takes a can off the counter: under `cylindersDeactive`, out of both lists, untagged, so
    /// that it is neither waited for nor scored again.
    void RemoveCan(GameObject* can);

    /// A throw is being watched.
    bool IsChecking() const { return watch_.isCheck; }
    /// Seconds since the watched throw.
    float ElapsedTime() const { return watch_.elapsedTime; }

    void Update() override;

private:
    FrameTask EndTask();
    void Classify(Transform* can, bool moving);

    knockdown05::SettleWatch05 watch_;
    bool isGamneOver = false;
};
