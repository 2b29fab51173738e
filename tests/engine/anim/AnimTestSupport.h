#pragma once
// Scenes and clips shared by the animation tests: a scene with one animated object and a child,
// a fixed 1/60 s frame loop, and log lookups.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace animtest {

constexpr float kFrame = 1.0f / 60.0f;

inline void RunFrames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Engine::Tick(dt);
}

/// Warnings written since the last clear that contain `part`.
inline int WarningsContaining(const std::string& part) {
    int n = 0;
    for (const auto& line : LogSink::Lines())
        if (line.level == LogLevel::Warning && line.text.find(part) != std::string::npos) ++n;
    return n;
}

/// A clip moving the local x of its object from 0 to `distance` over `seconds`.
inline std::shared_ptr<AnimationClip> MoveX(std::string name, float seconds, float distance = 1) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->AddTrack<Vector3>("", "Transform.localPosition",
                            {{0, Vector3(0)}, {seconds, Vector3(distance, 0, 0)}});
    return clip;
}

/// A clip holding the local x of its object at `x` (tells states apart by the pose they write).
inline std::shared_ptr<AnimationClip> HoldX(std::string name, float x, float seconds = 1) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->AddTrack<Vector3>("", "Transform.localPosition",
                            {{0, Vector3(x, 0, 0)}, {seconds, Vector3(x, 0, 0)}});
    return clip;
}

struct Rig {
    Scene* scene = nullptr;
    GameObject* object = nullptr;
    GameObject* child = nullptr;
    Animator* animator = nullptr;

    float x() const { return object->transform().localPosition.x; }
};

/// Loads a scene with "Obj" (animator) and its child "Obj/Child", runs one frame so the animator
/// has started, and returns the pieces. The controller is set inside the build.
inline Rig MakeRig(std::shared_ptr<const AnimatorController> controller, bool runFirstFrame = true) {
    Rig rig;
    rig.scene = &SceneManager::LoadSceneNow("anim", [&](Scene& scene) {
        SceneBuild build(scene);
        rig.object = scene.CreateObject("Obj");
        rig.child = scene.CreateObject("Child", rig.object);
        rig.animator = rig.object->AddComponent<Animator>();
        rig.animator->SetController(std::move(controller));
    });
    if (runFirstFrame) Engine::Tick(0);  // Start runs; no play time passes
    return rig;
}

}  // namespace animtest
