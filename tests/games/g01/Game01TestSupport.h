#pragma once
// The lane runner's scene on the headless clock (30 frames a second, as the scene sets), and the
// few moves a test makes the way the world would: an item or an enemy put on the road ahead of
// the runner, flying into it at the world's speed.
#include <string>

#include "games/g01/DriverCommands01.h"
#include "games/g01/GameManager01Script.h"
#include "games/g01/GetPoint01Script.h"
#include "games/g01/LookAtTarget01Script.h"
#include "games/g01/Obstacle01Script.h"
#include "games/g01/PlayerController01Script.h"
#include "games/g01/PnlPunteggioFinale01Script.h"
#include "games/g01/PoolerManager01Script.h"
#include "games/g01/Scene01.h"
#include "games/g01/SpawnerObstacles01Script.h"
#include "games/g01/Timer01Script.h"
#include "games/g01/Turbo01Script.h"
#include "games/g01/TxtPunteggioOttenuto01Script.h"
#include "tests/gameframe/FrameTestSupport.h"

/// One frame of the scene's own rate.
constexpr double kFrame01 = 1.0 / 30.0;

struct Game01Play {
    Scene* scene = nullptr;
    GameManager01Script* gm = nullptr;
    Timer01Script* timer = nullptr;
    PlayerController01Script* runner = nullptr;
    LookAtTarget01Script* tip = nullptr;
    GetPoint01Script* getPoint = nullptr;
    SpawnerObstacles01Script* spawner = nullptr;
    PoolerManager01Script* pooler = nullptr;
    Turbo01Script* turbo = nullptr;
    PnlPunteggioFinale01Script* panel = nullptr;

    /// Loads the scene; `spawning` false keeps the spawner's loop from starting (a quiet road).
    void Load(bool spawning = true) {
        RegisterGame01DriverCommands();
        Attach(LoadGame(kGame01SceneName, [](Scene& s) { BuildGame01Scene(s); }));
        if (!spawning) spawner->SetEnabled(false);
    }
    /// Finds the play's components in a lane runner scene loaded by someone else (the hub).
    void Attach(Scene& loaded) {
        scene = &loaded;
        gm = scene->FindObjectOfType<GameManager01Script>(true);
        timer = scene->FindObjectOfType<Timer01Script>(true);
        runner = scene->FindObjectOfType<PlayerController01Script>(true);
        tip = scene->FindObjectOfType<LookAtTarget01Script>(true);
        getPoint = scene->FindObjectOfType<GetPoint01Script>(true);
        spawner = scene->FindObjectOfType<SpawnerObstacles01Script>(true);
        pooler = scene->FindObjectOfType<PoolerManager01Script>(true);
        turbo = scene->FindObjectOfType<Turbo01Script>(true);
        panel = scene->FindObjectOfType<PnlPunteggioFinale01Script>(true);
    }

    /// Puts an item of `color` from its pool on the runner's lane, `ahead` units in front of the
    /// sword's tip, at the items' height.
    GameObject* ItemAhead(lane01::ItemColor color, float ahead = 4) {
        auto pool = spawner->PoolOf(color);
        GameObject* item = spawner->GetRandomPrefabNew(pool.poolerObjects, pool.listObjEnableHierarchy, pool.prefabs);
        Place(item, ahead, spawner->transform().position().y);
        return item;
    }
    /// A bonus item on the runner's lane (a new copy, as the spawner makes them).
    GameObject* BonusAhead(float ahead = 4) {
        GameObject* bonus = scene->Instantiate(spawner->advertisingPrefab);
        bonus->GetComponent<Obstacle01Script>()->gameManager01 = gm;
        Place(bonus, ahead, 1);
        return bonus;
    }
    /// An enemy from the pool, standing on the road in the runner's lane.
    GameObject* EnemyAhead(float ahead = 3) {
        GameObject* enemy =
            spawner->GetRandomPrefabNew(spawner->poolerObjectsEnemys, spawner->listObjEnableHierarchyEnemys,
                                        spawner->enemysPrefabs);
        enemy->transform().SetPosition(Vector3(runner->transform().position().x, 0,
                                               runner->transform().position().z + ahead));
        enemy->SetActive(true);
        return enemy;
    }
    /// A bot's look down the road: the lane worth being in, by what is coming in each one within
    /// `range` units (items by their points, red ones and enemies to be kept away from).
    int BestLane(float range = 30) const {
        float worth[3] = {0, 0, 0};
        const float z0 = tip->transform().position().z;
        for (Obstacle01Script* mover : scene->FindObjectsOfType<Obstacle01Script>(false)) {
            const Vector3 p = mover->transform().position();
            if (p.z < z0 || p.z > z0 + range) continue;
            const float nearness = 1 + (range - (p.z - z0)) / range;  // nearer counts more
            const std::string& type = mover->typeObstacle;
            if (type == "Enemy") {
                worth[p.x < 0 ? 0 : 2] -= 3000 * nearness;
                continue;
            }
            const auto score = lane01::ScoreOf(type);
            if (!score) continue;
            const int lane = p.x < -0.6f ? 0 : p.x > 0.6f ? 2 : 1;
            worth[lane] += (score->points < 0 ? 4 * score->points : score->points) * nearness;
        }
        int best = 1;
        for (int lane = 0; lane < 3; ++lane)
            if (worth[lane] > worth[best]) best = lane;
        return best;
    }
    /// One step of the bot: a swipe toward the best lane (one lane at a time), else a short wait.
    void BotStep() {
        const float x = runner->transform().position().x;
        const int current = x < -0.6f ? 0 : x > 0.6f ? 2 : 1;
        const int best = BestLane();
        if (best != current && x == runner->CurrentLane())
            AutomationDriver::Execute(best < current ? "swipe01 left" : "swipe01 right");
        else
            RunFrames(2);
    }
    /// The world's speed, for the tests' timelines.
    float Speed() const { return gm->speedSpawn; }
    /// Text of a scene object by path.
    static std::string TextOf(const std::string& path) { return AutomationDriver::Execute("text " + path); }

private:
    void Place(GameObject* item, float ahead, float y) {
        const Vector3 at = tip->transform().position();
        item->transform().SetPosition(Vector3(runner->transform().position().x, y, at.z + ahead));
        item->SetActive(true);
    }
};
