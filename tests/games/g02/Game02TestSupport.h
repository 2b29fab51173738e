#pragma once
// The archery scene on the headless clock, its objects, and the steps of a play as a player takes
// them: the intro's continue button, the trial button, a drag and release, the next-shot button.
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "games/g02/Arrow02Script.h"
#include "games/g02/AudioManager02Script.h"
#include "games/g02/CameraController02Script.h"
#include "games/g02/CanvasManager02Script.h"
#include "games/g02/DriverCommands02.h"
#include "games/g02/GameManager02Script.h"
#include "games/g02/PlayerController02Script.h"
#include "games/g02/PnlPunteggioFinale02Script.h"
#include "games/g02/ProjectionLineArrow02Script.h"
#include "games/g02/Rules02.h"
#include "games/g02/Game02.h"
#include "games/g02/Scene02.h"
#include "games/g02/Timer02Script.h"
#include "games/g02/VideoIntro02Script.h"
#include "games/g02/Wind02Script.h"
#include "tests/gameframe/FrameTestSupport.h"

struct Game02Play {
    Scene* scene = nullptr;
    GameManager02Script* gm = nullptr;
    CanvasManager02Script* cm = nullptr;
    Timer02Script* timer = nullptr;
    CameraController02Script* cam = nullptr;
    PlayerController02Script* player = nullptr;
    VideoIntro02Script* intro = nullptr;
    ProjectionLineArrow02Script* preview = nullptr;
    AudioManager02Script* audio = nullptr;

    void Load() {
        Physics::Reset();
        Game02::RegisterDriverCommands();
        Attach(LoadGame(std::string(FindGame(Game02::id)->sceneName), [](Scene& s) { Game02::BuildScene(s); }));
        RunFrames(2);
    }
    /// Finds the components of a loaded archery scene.
    void Attach(Scene& loaded) {
        scene = &loaded;
        gm = scene->FindObjectOfType<GameManager02Script>(true);
        cm = scene->FindObjectOfType<CanvasManager02Script>(true);
        timer = scene->FindObjectOfType<Timer02Script>(true);
        cam = scene->FindObjectOfType<CameraController02Script>(true);
        player = scene->FindObjectOfType<PlayerController02Script>(true);
        intro = scene->FindObjectOfType<VideoIntro02Script>(true);
        preview = scene->FindObjectOfType<ProjectionLineArrow02Script>(true);
        audio = scene->FindObjectOfType<AudioManager02Script>(true);
    }
    /// Shoots with a drag and waits for the arrow to come to rest; its points, or -1.
    int Shoot(const char* drag) {
        if (AutomationDriver::Execute(std::string("shoot02 ") + drag) != "ok" || !WaitRest()) return -1;
        return player->LastArrow()->GetComponent<Arrow02Script>()->points;
    }
    static std::string Tap(const std::string& path) { return AutomationDriver::Execute("tap " + path); }
    static std::string Text(const std::string& path) { return AutomationDriver::Execute("text " + path); }
    bool Active(GameObject* o) const { return o && o->activeInHierarchy(); }

    /// Closes the intro and presses the trial button once it shows; true once aiming is free.
    bool StartTrial() {
        if (Tap("Canvas/pnlVideoIntro02/videoIntro02/btnProsegui") != "ok") return false;
        if (!RunUntil([&] { return Active(cm->btnTiroProva->gameObject()); }, 5)) return false;
        if (Tap("Canvas/btnTiroProva") != "ok") return false;
        return RunUntil([&] { return gm->isStartGame && !cam->isCameraMovement; }, 3);
    }
    /// The arrows in the play's scene.
    std::vector<Arrow02Script*> Arrows() const { return scene->FindObjectsOfType<Arrow02Script>(true); }
    /// Waits for the last arrow shot to come to rest.
    bool WaitRest(double limit = 15) {
        return RunUntil([&] {
            GameObject* a = player->LastArrow();
            return a && a->GetComponent<Arrow02Script>()->isShoot;
        }, limit);
    }
    /// Waits for the next-shot button to be usable and presses it; true once aiming is free again
    /// (for the first scored shot, once its announcement's button has been pressed too).
    bool NextShot() {
        if (!RunUntil([&] { return Active(cm->btnProssimoTiro->gameObject()) && cm->btnProssimoTiro->interactable(); }, 10))
            return false;
        const bool first = gm->lives == 3;
        if (Tap("Canvas/pnlProssimoTiro/btnProssimoTiro") != "ok") return false;
        if (first) {
            if (!RunUntil([&] { return Active(cm->btnPrimoTiro->gameObject()); }, 3)) return false;
            if (Tap("Canvas/btnPrimoTiro") != "ok") return false;
        }
        return RunUntil([&] { return gm->isStartGame && !cam->isCameraMovement; }, 3);
    }
    /// An arrow of the template at `from`, flying with `velocity` (the end of a flight, without
    /// the aiming): the shooter's set-up of a new arrow, as a release does it.
    Arrow02Script* FireFrom(Vector3 from, Vector3 velocity) {
        GameObject* o = scene->Instantiate(player->arrowPrefab);
        o->transform().SetPosition(from);
        o->transform().SetRotation(math::LookRotation(velocity));
        auto* arrow = o->GetComponent<Arrow02Script>();
        arrow->playerController02 = player;
        arrow->gameManager02 = gm;
        arrow->Init(velocity * o->GetComponent<Rigidbody>()->mass, false);
        cam->target = &o->transform();
        last = arrow;
        return arrow;
    }
    /// Straight at target `t` (0 nearest) at height `y`, from just in front of it.
    Arrow02Script* FireAt(int t, float y, float speed = 6) {
        static const float zs[3] = {6.25f, 12.5f, 18.75f};
        return FireFrom({0, y, zs[t] - 0.6f}, {0, 0, speed});
    }
    /// Into the ground a few metres from the archer.
    Arrow02Script* FireAtGround() { return FireFrom({0, 0.6f, 3}, {0, -3, 3}); }
    /// Waits for the arrow fired last to come to rest.
    bool WaitFiredRest(double limit = 10) { return RunUntil([&] { return last->isShoot; }, limit); }
    /// Through the trial shot (into the ground) to the first scored shot, ready to aim.
    bool ReachScoredShot() {
        if (!StartTrial()) return false;
        FireAtGround();
        return WaitFiredRest() && NextShot();
    }
    Arrow02Script* last = nullptr;
};
