#pragma once
// EventSystem: turns the frame's touches into pointer events on UI objects. Every frame, before
// Start and Update, it fits the canvases to the screen, rebuilds dirty layouts, then for each
// touch raycasts the canvases and sends down, up, click, enter, exit and drag events.
// A click is a press and release on the same handler without a drag; a drag starts once the
// finger has moved dragThreshold reference pixels (scaled to the screen width) and cancels the
// click of a press handler other than the dragged one (a button inside a scroll view).
#include <map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/PointerEvents.h"

class Canvas;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem : public SceneSystem {
public:
    explicit EventSystem(Scene& scene) : scene_(scene) {}

    /// Pixels on a 1080-wide screen the finger must move before a press becomes a drag.
    float dragThreshold = 10;
    /// Off: no events are sent (touches are still tracked and dropped).
    bool sendEvents = true;

    void EarlyUpdate() override;
    void OnObjectDestroyed(GameObject* object) override;

    /// Every raycast target under a screen point, topmost first: later canvases over earlier ones,
    /// later siblings over earlier ones, children over parents. Inactive objects, disabled graphics,
    /// raycastTarget off, canvas groups that do not block raycasts and masked-out points are skipped.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    /// The topmost object under a screen point, or null.
    GameObject* RaycastTop(Vector2 screenPoint) const;
    /// True when the pointer (any pointer for -1) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    /// The event data of a pointer that is down, or null.
    const PointerEventData* PointerData(int pointerId) const;
    /// The screen threshold in pixels for this screen.
    float ScreenDragThreshold() const;

    /// The event system of the active scene (created on first use), or null without a scene.
    static EventSystem* current();

private:
    void ProcessPress(PointerEventData& p);
    void ProcessMove(PointerEventData& p);
    void ProcessRelease(PointerEventData& p, bool cancelled);
    void UpdateHover(PointerEventData& p, GameObject* over);

    Scene& scene_;
    std::map<int, PointerEventData> pointers_;
    std::map<int, GameObject*> hovered_;
};

/// The screen point at the centre of an object's rectangle (where a scripted tap lands), and
/// whether the object is a UI object at all.
bool ScreenCenterOf(const GameObject* object, Vector2& point);
