#pragma once
// Small scenes for the hub's tests: a 1080 × 1920 canvas with rectangles under it, and a clock
// stepped one headless frame at a time.
#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hubtest {

/// Loads a scene holding one canvas ("Canvas") and whatever `build` adds under it.
inline Scene& CanvasScene(const std::function<void(Scene&, GameObject* canvas)>& build) {
    return SceneManager::LoadSceneNow("prova", [&](Scene& s) {
        SceneBuild scope(s);
        GameObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        build(s, canvas);
    });
}

/// A rectangle centred in its parent.
inline RectTransform& Rect(Scene& s, const std::string& name, GameObject* parent, Vector2 size,
                           Vector2 anchored = Vector2(0)) {
    GameObject* o = s.CreateObject(name, parent);
    auto& rt = o->UseTransform<RectTransform>();
    rt.Setup(Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), anchored, size);
    return rt;
}

/// Runs frames until `condition` holds (checked after each frame) or `limit` seconds pass;
/// returns the scaled time at which it held, or a negative number.
inline double RunUntil(const std::function<bool()>& condition, double limit = 10) {
    const double end = Time::time + limit;
    while (Time::time < end) {
        HeadlessLoop::RunFrames(1);
        if (condition()) return Time::time;
    }
    return -1;
}

/// One frame of the headless clock.
inline constexpr double kFrame = 1.0 / 60.0;

}  // namespace hubtest
