/*
 * Fills pools of items and enemies, sends one drawn round at a time down the road and takes bodies
 * back for reuse. Awake makes the first idle copies, and Start begins a loop that calls SpawnRound
 * and then waits. SpawnRound asks rules_ what comes next and takes a body from the matching pool,
 * while a bonus gets a fresh copy outside the pools. OnTriggerEnter passes whatever touches the
 * zone to CollisionObstacle, which puts it back in its pool. A body is either idle in its pool or
 * out on the road, and its active flag tells the two apart.
 */
#include "games/g01/SpawnerObstacles01Script.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/g01/GameManager01Script.h"
#include "games/g01/PnlPunteggioFinale01Script.h"
#include "games/g01/Timer01Script.h"
#include "games/g01/ImgAdvertising01Script.h"
#include "games/g01/Obstacle01Script.h"

using lane01::ItemColor;

namespace {
/// Where items and enemies appear, ahead of the spawner; enemies stand lower, at the road's sides.
constexpr float kAhead = 80;
constexpr float kEnemyDrop = 1.609f;
constexpr float kEnemyX = 1.4f;
// Awake fills the pools from this list and CollisionObstacle searches it, so a new colour needs an
// entry here as well as a case in PoolOf.
constexpr ItemColor kColors[] = {ItemColor::Red, ItemColor::Green, ItemColor::Yellow, ItemColor::Blue};
}  // namespace

// The result holds references to this component's own fields, so a push or erase made through it
// changes the real pool, not a copy.
SpawnerObstacles01Script::ColorPool SpawnerObstacles01Script::PoolOf(ItemColor color) {
    switch (color) {
        case ItemColor::Red:
            return {listObjDisableHierarchyRed, listObjEnableHierarchyRed, poolerObjectsRed, redPrefabs};
        case ItemColor::Green:
            return {listObjDisableHierarchyGreen, listObjEnableHierarchyGreen, poolerObjectsGreen, greenPrefabs};
        case ItemColor::Yellow:
            return {listObjDisableHierarchyYellow, listObjEnableHierarchyYellow, poolerObjectsYellow, yellowPrefabs};
        // Blue leaves the switch and takes the return below, which also gives every path a result.
        case ItemColor::Blue:
            break;
    }
    return {listObjDisableHierarchyBlue, listObjEnableHierarchyBlue, poolerObjectsBlue, bluePrefabs};
}

void SpawnerObstacles01Script::Awake() {
    GIOSTRA_ASSERT(gameManager01, "SpawnerObstacles01Script: gameManager01 is not wired");
    // SpawnRound subtracts this from the clock: a scene begun at 30 s gives its rules 12 at game
    // time 42.
    startTime_ = Time::time;
    for (ItemColor color : kColors) {
        ColorPool pool = PoolOf(color);
        GIOSTRA_ASSERT(static_cast<int>(pool.prefabs.size()) >= countListInitialPooler,
                       "SpawnerObstacles01Script: a colour has fewer than three templates");
        // The second bound keeps the index inside the list: with two templates the loop makes two
        // copies, not three.
        for (int i = 0; i < countListInitialPooler && i < static_cast<int>(pool.prefabs.size()); ++i)
            AddToPool(pool.prefabs[i], pool.poolerObjects, pool.listObjDisableHierarchy);
    }
    GIOSTRA_ASSERT(enemysPrefabs.size() >= 2, "SpawnerObstacles01Script: fewer than two enemy templates");
    for (size_t i = 0; i < 2 && i < enemysPrefabs.size(); ++i)
        AddToPool(enemysPrefabs[i], poolerObjectsEnemys, listObjDisableHierarchyEnemys);
}

void SpawnerObstacles01Script::Start() {
    StartTask(SpawnLoop());
}

// Pooled, grown and bonus bodies all come through here, so each one with a mover gets the game
// manager. The position is provisional; SpawnRound sets the final one.
GameObject* SpawnerObstacles01Script::NewCopy(const Template& templ) {
    GameObject* copy = scene()->Instantiate(templ);
    copy->transform().SetPosition(transform().position());
    copy->transform().SetRotation(Quaternion(1, 0, 0, 0));
    if (auto* mover = copy->GetComponent<Obstacle01Script>()) mover->gameManager01 = gameManager01;
    return copy;
}

void SpawnerObstacles01Script::AddToPool(const Template& templ, std::vector<GameObject*>& pool, GameObject* idleHolder) {
    GameObject* copy = NewCopy(templ);
    // CollisionObstacle ignores inactive bodies, so a pooled copy must be inactive from the start
    // or it could enter the pool a second time.
    copy->SetActive(false);
    copy->SetParent(idleHolder);
    pool.push_back(copy);
}

FrameTask SpawnerObstacles01Script::SpawnLoop() {
    for (;;) {
        if (!isPaused) SpawnRound();
        // The interval is read anew on each pass, so a changed timeToSpawn counts from the next
        // wait. A paused loop still waits here and does not spin.
        co_await WaitSeconds(gameManager01->timeToSpawn);
    }
}

void SpawnerObstacles01Script::SpawnRound() {
    const double now = Time::time - startTime_;
    const lane01::Round round = rules_.Next(draws, now, gameManager01->totalPoints);
    // Next may move the rules' counter, so the manager's copy is refreshed after it in every
    // round, even one that spawns nothing.
    gameManager01->counter = rules_.counter;
    const Vector3 here = transform().position();
    switch (round.kind) {
        case lane01::Round::Bonus: {
            GIOSTRA_ASSERT(advertisingPrefab, "SpawnerObstacles01Script: advertisingPrefab is not set");
            GameObject* bonus = NewCopy(advertisingPrefab);
            // A negative sponsorImage leaves the template's own sprite in place, and so does an
            // index past the list: with three pictures, only 0 to 2 replace it.
            if (round.sponsorImage >= 0) {
                GIOSTRA_ASSERT(imgAdvertising01, "SpawnerObstacles01Script: imgAdvertising01 is not wired");
                GameObject* holder = bonus->GetChild(0) ? bonus->GetChild(0)->GetChild(0) : nullptr;
                auto* renderer = holder ? holder->GetComponent<SpriteRenderer>() : nullptr;
                GIOSTRA_ASSERT(renderer, "SpawnerObstacles01Script: the bonus item has no sprite on its first grandchild");
                if (renderer && imgAdvertising01 &&
                    round.sponsorImage < static_cast<int>(imgAdvertising01->imgsAdvertisings.size()))
                    renderer->sprite = imgAdvertising01->imgsAdvertisings[round.sponsorImage];
            }
            bonus->transform().SetPosition(Vector3(round.x, here.y, here.z + kAhead));
            bonusItems_.push_back(bonus);
            break;
        }
        case lane01::Round::Item: {
            ColorPool pool = PoolOf(round.color);
            GameObject* item = GetRandomPrefabNew(pool.poolerObjects, pool.listObjEnableHierarchy, pool.prefabs);
            // A pooled body is moved while still inactive and shown only at its new place. With
            // the spawner at z 5 it appears at z 85.
            item->transform().SetPosition(Vector3(round.x, here.y, here.z + kAhead));
            item->SetActive(true);
            break;
        }
        case lane01::Round::Enemy: {
            GameObject* enemy =
                GetRandomPrefabNew(poolerObjectsEnemys, listObjEnableHierarchyEnemys, enemysPrefabs);
            auto* mover = enemy->GetComponent<Obstacle01Script>();
            // The side is a property of the enemy drawn, not of the round: "Left" stands at x
            // -1.4, anything else, or no mover, at 1.4.
            const float x = mover && mover->side == "Left" ? -kEnemyX : kEnemyX;
            enemy->transform().SetPosition(Vector3(x, here.y - kEnemyDrop, here.z + kAhead));
            enemy->SetActive(true);
            break;
        }
        case lane01::Round::Nothing:
            break;
    }
}

GameObject* SpawnerObstacles01Script::GetRandomPrefabNew(std::vector<GameObject*>& _poolerObjects,
                                                         GameObject* _listObjEnableHierarchy,
                                                         const std::vector<Template>& _prefabs) {
    if (_poolerObjects.empty()) {
        // It joins the pool when it is handed back: pools grow as the road needs.
        GIOSTRA_ASSERT(!_prefabs.empty(), "SpawnerObstacles01Script: a pool has no template");
        // Unlike a pooled body, this copy is not moved under the active holder. The caller places
        // and activates it either way.
        return NewCopy(_prefabs.front());
    }
    // The upper bound is exclusive: a pool of four gives 0 to 3.
    const int index = draws.range(0, static_cast<int>(_poolerObjects.size()));
    GameObject* taken = _poolerObjects[index];
    taken->SetParent(_listObjEnableHierarchy);
    // Once out of the pool, the body cannot be drawn again while it is on the road.
    _poolerObjects.erase(_poolerObjects.begin() + index);
    return taken;
}

void SpawnerObstacles01Script::OnTriggerEnter(const Contact& contact) {
    CollisionObstacle(static_cast<Collider*>(contact.otherCollider));
}

void SpawnerObstacles01Script::CollisionObstacle(Collider* other) {
    if (!other) return;
    GameObject* body = other->gameObject();
    // A collider on a part of a body stands for the body that carries the mover.
    auto* mover = body->GetComponentInParent<Obstacle01Script>();
    // From here on the tag, the active flag and the pooling all concern the mover's object, not
    // the part that was touched.
    if (mover) body = mover->gameObject();
    // Idle enemies ("EnemyIdle") come back too: left out, the enemy pool would keep copying.
    if (!body->CompareTag("Obstacle") && !body->CompareTag("Enemy") && !body->CompareTag("EnemyIdle")) return;
    // Struck and passing the zone in one step: the first hand-back wins.
    if (!body->activeSelf()) return;
    // Takes the body out of the active holder. One that finds no pool below stays without a
    // parent.
    body->SetParent(nullptr);
    const std::string type = mover ? mover->typeObstacle : std::string();
    std::vector<GameObject*>* pool = nullptr;
    GameObject* idle = nullptr;
    if (type == "Enemy") {
        pool = &poolerObjectsEnemys;
        idle = listObjDisableHierarchyEnemys;
    } else {
        for (ItemColor color : kColors)
            if (type == lane01::ColorName(color)) {
                ColorPool p = PoolOf(color);
                // p ends with this block, but its member is a reference, so this is the address of
                // the component's own vector and stays valid below.
                pool = &p.poolerObjects;
                idle = p.listObjDisableHierarchy;
            }
    }
    if (pool) {
        pool->push_back(body);
        body->SetParent(idle);
    }
    body->SetActive(false);
}
