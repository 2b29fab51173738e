#pragma once
// Helpers for the UI tests: a scene with a screen-space canvas, UI objects placed in one call,
// taps and drags through injected touches.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

constexpr float kUiFrame = 1.0f / 60.0f;

inline void UiFrames(int n = 1) {
    for (int i = 0; i < n; ++i) Engine::Tick(kUiFrame);
}

/// A UI object under `parent` with its rectangle set up.
inline GameObject* MakeUi(Scene& scene, std::string name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 pivot, Vector2 anchored, Vector2 sizeDelta) {
    GameObject* o = scene.CreateObject(std::move(name), parent);
    o->UseTransform<RectTransform>().Setup(anchorMin, anchorMax, pivot, anchored, sizeDelta);
    return o;
}

/// A UI object with an Image (a raycast target) centred at `center` (parent space) of size `size`.
inline Image* MakeImage(Scene& scene, std::string name, GameObject* parent, Vector2 center, Vector2 size) {
    GameObject* o = MakeUi(scene, std::move(name), parent, Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), center, size);
    return o->AddComponent<Image>();
}

/// A fresh active scene with one full-screen canvas named "Canvas".
inline Canvas* MakeCanvasScene(int screenW = 1080, int screenH = 1920) {
    Input::Reset();
    Screen::SetResolution(screenW, screenH);
    Canvas* canvas = nullptr;
    SceneManager::LoadSceneNow("ui", [&](Scene& s) {
        GameObject* root = s.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
    });
    return canvas;
}

inline void Press(Vector2 p, int finger = 0) {
    Input::InjectTouch(finger, TouchPhase::Began, p);
    UiFrames();
}
inline void MoveTo(Vector2 p, int finger = 0) {
    Input::InjectTouch(finger, TouchPhase::Moved, p);
    UiFrames();
}
inline void Release(Vector2 p, int finger = 0) {
    Input::InjectTouch(finger, TouchPhase::Ended, p);
    UiFrames();
}
inline void Tap(Vector2 p, int finger = 0) {
    Press(p, finger);
    Release(p, finger);
}
/// Press at `from`, move in `steps` frames to `to`, release there.
inline void Drag(Vector2 from, Vector2 to, int steps = 10, int finger = 0) {
    Press(from, finger);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / steps), finger);
    Release(to, finger);
}
