/*
 * Keeps one registered display per scene, restores normal time on restart and slides UI objects
 * frame by frame in a task.
 */
#include "games/g01/CanvasManager01Script.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void CanvasManager01Script::Awake() {
    if (CanvasManager01Script* registered = instance.Get(); registered && registered != this) {
        SetEnabled(false);
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void CanvasManager01Script::BtnRestart() {
    Time::timeScale = 1;
}

void CanvasManager01Script::Position(GameObject* go, Vector3 start, Vector3 end, float timeDuration) {
    StartTask(PositionTask(go, start, end, timeDuration));
}

FrameTask CanvasManager01Script::PositionTask(GameObject* go, Vector3 start, Vector3 end, float timeDuration) {
    WeakRef<GameObject> alive(go);
    float progress = 0;
    while (alive && progress < 1) {
        go->transform().localPosition = start + (end - start) * std::clamp(progress, 0.0f, 1.0f);
        // A duration of 0 or less completes in one step instead of dividing by zero.
        progress += timeDuration > 0 ? Time::deltaTime / timeDuration : 1.0f;
        co_await NextFrame();
    }
    // The loop exits without drawing progress 1 or more, so the exact end position is set here.
    if (alive) go->transform().localPosition = end;
}
