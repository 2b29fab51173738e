#pragma once
// The fruit-picking scene on the headless clock, and a bot that plays it through the automation
// driver the way a player would: it taps the fruits that stand on the terrain.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/g12/DriverCommands12.h"
#include "games/g12/GameManager12Script.h"
#include "games/g12/Obstacle12Script.h"
#include "games/g12/PnlPunteggioFinale12Script.h"
#include "games/g12/PnlTutorial12Script.h"
#include "games/g12/PoolerManager12Script.h"
#include "games/g12/Scene12.h"
#include "games/g12/SpawnerManager12Script.h"
#include "games/g12/Timer12Script.h"
#include "games/g12/TouchController12Script.h"
#include "games/g12/TxtPunteggioOttenuto12Script.h"
#include "tests/gameframe/FrameTestSupport.h"

struct Game12Play {
    Scene* scene = nullptr;
    GameManager12Script* gm = nullptr;
    Timer12Script* timer = nullptr;
    SpawnerManager12Script* spawner = nullptr;
    PoolerManager12Script* pooler = nullptr;
    TouchController12Script* touch = nullptr;
    PnlTutorial12Script* tutorial = nullptr;

    void Load() {
        RegisterGame12DriverCommands();
        Attach(LoadGame(kGame12SceneName, [](Scene& s) { BuildGame12Scene(s); }));
    }
    /// Finds the play's components in a fruit-picking scene loaded by someone else (the hub).
    void Attach(Scene& loaded) {
        scene = &loaded;
        gm = scene->FindObjectOfType<GameManager12Script>(true);
        timer = scene->FindObjectOfType<Timer12Script>(true);
        spawner = scene->FindObjectOfType<SpawnerManager12Script>(true);
        pooler = scene->FindObjectOfType<PoolerManager12Script>(true);
        touch = scene->FindObjectOfType<TouchController12Script>(true);
        tutorial = scene->FindObjectOfType<PnlTutorial12Script>(true);
    }
    /// Closes the tutorial and waits for the countdown to hand over to the play.
    bool StartPlay() {
        RunFrames(2);  // the buttons take taps from the scene's first frames
        if (AutomationDriver::Execute("tap Canvas/pnlTutorial12/BtnAvanti_ChiudiPnlTutorial") != "ok") return false;
        return RunUntil([&] { return gm->state == GameState::play; }, 7);
    }
    /// The play, with the spawner stopped: the test places the objects itself.
    bool StartQuietPlay() {
        if (!StartPlay()) return false;
        spawner->StopCoroutine();
        return true;
    }
    /// What one object of a batch does: a fruit or stone from the pools at spawn point `point`,
    /// in its row's order.
    Obstacle12Script* SpawnAt(bool fruit, int point) {
        GameObject* at = spawner->TerrainChildren().at(static_cast<size_t>(point));
        GameObject* object =
            fruit ? pooler->SpawnerGOArray(pooler->prefabObjectsTypeTarget, pooler->listObjectsTypeTarget, at)
                  : pooler->SpawnerGOObstacleArray(pooler->prefabObjectsTypeObstacle, pooler->listObjectsTypeObstacle,
                                                   at);
        spawner->ValueOrderInLayer(at, object);
        auto* obstacle = object->GetComponent<Obstacle12Script>();
        obstacle->gameManager12 = gm;
        return obstacle;
    }
    /// Every fruit and stone standing on the terrain (active).
    std::vector<Obstacle12Script*> Standing() const {
        std::vector<Obstacle12Script*> up;
        for (Obstacle12Script* o : scene->FindObjectsOfType<Obstacle12Script>())
            if (o->gameObject()->activeInHierarchy()) up.push_back(o);
        return up;
    }
    /// The screen point of a world point (pixels, origin bottom-left).
    static Vector2 ScreenOf(Vector3 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    /// A finger taps the screen point: down one frame, up the next.
    static void TapScreen(Vector2 point) {
        Input::InjectTouch(0, TouchPhase::Began, point);
        RunFrames(1);
        Input::InjectTouch(0, TouchPhase::Ended, point);
        RunFrames(1);
    }
    GameObject* Hand() const { return touch->hand->gameObject(); }
    Text* RemainingText() const { return gm->canvasManager12->txtElementiRimanti; }
    /// Taps standing fruits as they come until the play is over or `limit` seconds have passed.
    bool PickEveryFruit(double limit = 90) {
        for (double t = 0; t < limit; t += kFrame) {
            if (gm->IsGameOverStarted()) return true;
            if (AutomationDriver::Execute("tap12 fruit") != "ok") RunFrames(1);
        }
        return gm->IsGameOverStarted();
    }
};
