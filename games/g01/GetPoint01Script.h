#pragma once
// The scoring trigger at the sword's tip: an item it touches is handed back and scored by its
// type (lane01::ScoreOf, scaled by the play's percentage), with an explosion, a rising score text
// and a little extra time on the clock.
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"

class GameManager01Script;
class LookAtTarget01Script;
class PlayerController01Script;
class PoolerManager01Script;
class SpawnerObstacles01Script;

class GetPoint01Script : public Component {
public:
    LookAtTarget01Script* lookAtTarget = nullptr;
    SpawnerObstacles01Script* spawnerObstacles = nullptr;
    GameManager01Script* gameManager01 = nullptr;
    PoolerManager01Script* poolerManager01 = nullptr;
    PlayerController01Script* playerController01 = nullptr;
    /// The type of the last item struck.
    std::string colorText;
    /// Anchored x of the score text (−300, 0 or 300, by the item's side).
    float xDistance = 0;

    void OnTriggerEnter(const Contact& contact) override;
    /// Points of the last strike.
    int Points() const { return points; }

private:
    FrameTask FadeTask(GameObject* text);
    FrameTask RiseTask(GameObject* text, Vector3 from, Vector3 to);

    int points = 0;
    /// Speed factor of the rising text.
    float speed = 2;
    /// The fade and rise running on each pooled text: a text taken again starts them over.
    std::unordered_map<GameObject*, std::pair<TaskHandle, TaskHandle>> textTasks_;
};
