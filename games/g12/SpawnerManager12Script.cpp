/*
 * Sends out batches of fruits and stones at random intervals until told to stop. Start caches the
 * children of `terrains`; SpawnObjects runs the Spawn task, which draws a batch, takes its objects
 * from the pooler already placed and active, then gives them their row's order, the game manager
 * and a sound. Start must have run before the first batch, since the drawn slots index the cached
 * list.
 */
#include "games/g12/SpawnerManager12Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/g12/FruitRules12.h"
#include "games/g12/GameManager12Script.h"
#include "games/g12/Obstacle12Script.h"
#include "games/g12/PoolerManager12Script.h"

void SpawnerManager12Script::Start() {
    GIOSTRA_ASSERT(terrains, "SpawnerManager12Script: terrains is not set");
    terrainChildren.clear();
    for (const auto& child : terrains->children()) terrainChildren.push_back(child.get());
}

void SpawnerManager12Script::SpawnObjects() {
    if (spawning_) StopTask(spawning_);
    spawning_ = StartTask(Spawn());
}

// Ends the tasks of this component and clears the handle, so SpawnObjects can start afresh.
// Objects already out stay as they are.
void SpawnerManager12Script::StopCoroutine() {
    StopAllTasks();
    spawning_ = {};
}

FrameTask SpawnerManager12Script::Spawn() {
    co_await WaitSeconds(kFirstBatchWait);
    for (;;) {
        SpawnBatch();
        // Drawn anew for each gap: with 1.85 to 3 s, the second batch comes about 2.35 to 3.5 s
        // after the start.
        co_await WaitSeconds(DrawSpawnWait12(minSpawnTime, maxSpawnTime));
    }
}

void SpawnerManager12Script::SpawnBatch() {
    GIOSTRA_ASSERT(gameManager12 && gameManager12->poolerManager12, "SpawnerManager12Script: references not set");
    PoolerManager12Script& pooler = *gameManager12->poolerManager12;
    AudioManager12Script* audio = gameManager12->audioManager12;
    for (const SpawnSlot12& slot : DrawBatch12(static_cast<int>(terrainChildren.size()), probabilitySpawnTarget)) {
        GameObject* point = terrainChildren[static_cast<size_t>(slot.point)];
        GameObject* object =
            slot.isTarget
                ? pooler.SpawnerGOArray(pooler.prefabObjectsTypeTarget, pooler.listObjectsTypeTarget, point)
                : pooler.SpawnerGOObstacleArray(pooler.prefabObjectsTypeObstacle, pooler.listObjectsTypeObstacle,
                                                point);
        // Must follow the pooler's placement: the row's z shift is added to the position, so
        // placing afterwards would wipe it out, while placing on each reuse keeps shifts from
        // piling up.
        ValueOrderInLayer(point, object);
        object->GetComponent<Obstacle12Script>()->gameManager12 = gameManager12;
        audio->PlayAudioList(audio->audioG1_04Uscita_oggetti);
    }
}

void SpawnerManager12Script::ValueOrderInLayer(GameObject* spawnPoint, GameObject* object) {
    // Compared within a tolerance: a spawn point under a moved parent has a world y a few float
    // units off its row's, and must still draw in that row.
    const std::optional<DrawingRow12> row = DrawingRowAt12(spawnPoint->transform().position().y);
    if (!row) return;
    GameObject* sprite = object->childCount() > 0 ? object->GetChild(0) : nullptr;
    SpriteRenderer* renderer = sprite ? sprite->GetComponent<SpriteRenderer>() : nullptr;
    GIOSTRA_ASSERT(renderer, "SpawnerManager12Script: the object's first child has no sprite");
    if (renderer) renderer->sortingOrder = row->sortingOrder;
    if (row->zShift != 0) object->transform().Translate(Vector3(0, 0, row->zShift), Space::World);
}
