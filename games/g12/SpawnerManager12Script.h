#pragma once
// The spawner: once the play starts, 0.5 s later and then every 1.85 … 3 s, a batch of one to
// four fruits and stones pops up at different spawn points (the children of `terrains`), each
// drawn in its row's order.
#include <vector>

#include "engine/core/Component.h"

class GameManager12Script;

class SpawnerManager12Script : public Component {
public:
    /// The object whose children are the spawn points.
    GameObject* terrains = nullptr;
    /// Chance that an object of a batch is a fruit (a stone otherwise).
    float probabilitySpawnTarget = 0.7f;
    GameManager12Script* gameManager12 = nullptr;

    /// Collects the spawn points.
    void Start() override;
    /// Starts spawning (a spawner already running starts over).
    void SpawnObjects();
    /// Stops spawning.
    void StopCoroutine();
    /// Draws `object` in the row of `spawnPoint` (by its world y); any other y leaves it as it is.
    void ValueOrderInLayer(GameObject* spawnPoint, GameObject* object);

    /// The spawn points, in the order of the terrain's children.
    const std::vector<GameObject*>& TerrainChildren() const { return terrainChildren; }
    /// Whether the spawning task runs.
    bool IsSpawning() const { return IsTaskRunning(spawning_); }
    float MinSpawnTime() const { return minSpawnTime; }
    float MaxSpawnTime() const { return maxSpawnTime; }

    /// Seconds from the start of the spawning to the first batch.
    static constexpr float kFirstBatchWait = 0.5f;

private:
    FrameTask Spawn();
    void SpawnBatch();

    std::vector<GameObject*> terrainChildren;
    float minSpawnTime = 1.85f;
    float maxSpawnTime = 3.0f;
    TaskHandle spawning_;
};
