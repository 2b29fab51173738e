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
#include "games/g02/Scene02.h"
#include "games/g02/Timer02Script.h"
#include "games/g02/VideoIntro02Script.h"
#include "games/g02/Wind02Script.h"
#include "tests/gameframe/FrameTestSupport.h"

inline constexpr const char* kGame02Scene = "Game02Archery";

struct Game02 {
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
        RegisterGame02DriverCommands();
        scene = &LoadGame(kGame02Scene, [](Scene& s) { BuildGame02Scene(s); });
        gm = scene->FindObjectOfType<GameManager02Script>(true);
        cm = scene->FindObjectOfType<CanvasManager02Script>(true);
        timer = scene->FindObjectOfType<Timer02Script>(true);
        cam = scene->FindObjectOfType<CameraController02Script>(true);
        player = scene->FindObjectOfType<PlayerController02Script>(true);
        intro = scene->FindObjectOfType<VideoIntro02Script>(true);
        preview = scene->FindObjectOfType<ProjectionLineArrow02Script>(true);
        audio = scene->FindObjectOfType<AudioManager02Script>(true);
        RunFrames(2);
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
    /// An arrow of the template put `before` units in front of a ring's face of target `t` at
    /// height `y`, flying straight at it (the end of a flight, without the aiming).
    Arrow02Script* FireAt(int t, float y, float speed = 6, float before = 0.6f) {
        static const float zs[3] = {6.25f, 12.5f, 18.75f};
        GameObject* o = scene->Instantiate(player->arrowPrefab);
        o->transform().SetPosition({0, y, zs[t] - before});
        auto* arrow = o->GetComponent<Arrow02Script>();
        arrow->playerController02 = player;
        arrow->gameManager02 = gm;
        arrow->Init({0, 0, speed * 0.5f}, false);
        cam->target = &o->transform();
        return arrow;
    }
};
