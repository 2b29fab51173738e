#pragma once
// The spawner of items, bonus items and enemies. Every 0.7 s a round draws what comes 80 units
// ahead of it (the draw rules are lane01::SpawnRules); items and enemies come from pools that
// only grow, and its trigger zone behind the runner hands back whatever passed the runner.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "games/g01/Rules01.h"

class GameManager01Script;
class ImgAdvertising01Script;
class Collider;

class SpawnerObstacles01Script : public Component {
public:
    /// Item templates by colour (at least three each) and enemy templates (at least two).
    std::vector<Template> redPrefabs, greenPrefabs, yellowPrefabs, bluePrefabs;
    std::vector<Template> enemysPrefabs;
    /// Holders of idle (inactive) and active enemies, and the enemy pool.
    GameObject* listObjDisableHierarchyEnemys = nullptr;
    GameObject* listObjEnableHierarchyEnemys = nullptr;
    std::vector<GameObject*> poolerObjectsEnemys;
    Template advertisingPrefab;
    GameManager01Script* gameManager01 = nullptr;
    ImgAdvertising01Script* imgAdvertising01 = nullptr;
    /// Where the rounds' random numbers come from (the process's random source).
    lane01::Draws draws = lane01::Draws::FromRandom();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(const Contact& contact) override;

    /// Hands a body back to its pool: items of the four colours and enemies (tagged "Obstacle",
    /// "Enemy" or "EnemyIdle") go idle in their pool; any other type (the bonus item) is only
    /// deactivated. A body already idle is left as it is, so it never sits in a pool twice.
    void CollisionObstacle(Collider* other);
    /// A uniformly random member of the pool, moved under the active holder; a new copy of the
    /// first template when the pool is empty.
    GameObject* GetRandomPrefabNew(std::vector<GameObject*>& _poolerObjects, GameObject* _listObjEnableHierarchy,
                                   const std::vector<Template>& _prefabs);

    /// The pool and holders of a colour (for the scene builder and the tests).
    struct ColorPool {
        GameObject*& listObjDisableHierarchy;
        GameObject*& listObjEnableHierarchy;
        std::vector<GameObject*>& poolerObjects;
        std::vector<Template>& prefabs;
    };
    ColorPool PoolOf(lane01::ItemColor color);
    /// The draw rules and counters of this play.
    const lane01::SpawnRules& Rules() const { return rules_; }
    /// Bonus items made in this play.
    const std::vector<GameObject*>& BonusItems() const { return bonusItems_; }

private:
    FrameTask SpawnLoop();
    void SpawnRound();
    /// Makes an inactive copy of `templ` in the pool, under the idle holder.
    void AddToPool(const Template& templ, std::vector<GameObject*>& pool, GameObject* idleHolder);
    GameObject* NewCopy(const Template& templ);

    int countListInitialPooler = 3;
    GameObject* listObjDisableHierarchyRed = nullptr;
    GameObject* listObjEnableHierarchyRed = nullptr;
    std::vector<GameObject*> poolerObjectsRed;
    GameObject* listObjDisableHierarchyGreen = nullptr;
    GameObject* listObjEnableHierarchyGreen = nullptr;
    std::vector<GameObject*> poolerObjectsGreen;
    GameObject* listObjDisableHierarchyYellow = nullptr;
    GameObject* listObjEnableHierarchyYellow = nullptr;
    std::vector<GameObject*> poolerObjectsYellow;
    GameObject* listObjDisableHierarchyBlue = nullptr;
    GameObject* listObjEnableHierarchyBlue = nullptr;
    std::vector<GameObject*> poolerObjectsBlue;
    /// Never set: the loop is never paused.
    bool isPaused = false;
    /// When the scene started (game time), so that a second play in one run starts clean.
    double startTime_ = 0;
    lane01::SpawnRules rules_;
    std::vector<GameObject*> bonusItems_;
};
