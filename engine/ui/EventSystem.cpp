/*
 * Turns the frame's touches into pointer events for UI components. EarlyUpdate drives it: it
 * refreshes the canvases, cancels fingers that disappeared, raycasts each touch and passes it on
 * to press, move or release handling. Each finger has an entry in pointers_, holding its press and
 * drag targets, and one in hovered_, holding the object it is over; both last until the finger
 * lifts. Targets are plain pointers, so OnObjectDestroyed has to clear them when an object goes
 * away.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
// Looks at an object's own components only; disabled ones do not count, so the search in
// FindHandler goes on to the parents.
template <typename T>
bool HasHandler(const GameObject* o) {
    for (const auto& c : o->components())
        if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return true;
    return false;
}

// The nearest object, from `start` up through its parents, with an active handler of kind T.
template <typename T>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent())
        if (o->activeInHierarchy() && HasHandler<T>(o)) return o;
    return nullptr;
}

// Sends to every active handler of kind T on `target`; false when there was none.
template <typename T, typename F>
bool Execute(GameObject* target, F&& call) {
    // Targets are remembered between frames, and an earlier handler may have destroyed or
    // deactivated one, so this is tested at each send.
    if (!target || target->IsDestroyed() || !target->activeInHierarchy()) return false;
    // The handlers are gathered before any is called, so a callback that adds or removes
    // components does not disturb the loop over them.
    std::vector<T*> handlers;
    for (const auto& c : target->components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<T*>(c.get())) handlers.push_back(h);
    for (T* h : handlers) call(*h);
    return !handlers.empty();
}

// Only the nearest object with a handler gets the event; it does not travel further up. That
// object is returned so the caller can record it as the owner.
template <typename T, typename F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    GameObject* target = FindHandler<T>(start);
    if (target) Execute<T>(target, call);
    return target;
}
}  // namespace

EventSystem* EventSystem::current() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene ? &scene->GetSystem<EventSystem>() : nullptr;
}

// Scales the threshold with the screen's width, so a threshold of 10 means 10 pixels at 1080 wide
// and 20 at 2160.
float EventSystem::ScreenDragThreshold() const { return dragThreshold * Screen::width / 1080.f; }

// Both loops run backwards over lists ordered back to front, so the first hit is the one on top.
// Transparent graphics and hidden mask graphics are hit as well, since neither alpha nor the drawn
// flag is tested.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 point) const {
    std::vector<RaycastResult> hits;
    const auto canvases = Canvas::RootCanvases(scene_);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        // World-space canvases need a camera to meet the screen; the renderer projects those.
        if (canvas->renderMode == RenderMode::WorldSpace) continue;
        const auto elements = canvas->DrawList();
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            Graphic* g = e->graphic;
            if (!g->raycastTarget || !e->blocksRaycasts) continue;
            // A point outside the mask misses even when it lies inside the graphic, so list rows
            // scrolled out of view cannot be tapped.
            if (e->clipped && !e->clip.Contains(point)) continue;
            if (!g->rectTransform().ContainsScreenPoint(point)) continue;
            hits.push_back({g->gameObject(), g, canvas});
        }
    }
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 point) const {
    const auto hits = RaycastAll(point);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// A negative id asks about any finger.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, p] : pointers_)
        if ((pointerId < 0 || id == pointerId) && p.pointerCurrentRaycast) return true;
    return false;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Clears each remembered use of the object. A drag loses its dragging flag too, so the release
// sends no end event for it.
void EventSystem::OnObjectDestroyed(GameObject* object) {
    for (auto& [id, p] : pointers_) {
        if (p.pointerCurrentRaycast == object) p.pointerCurrentRaycast = nullptr;
        if (p.pointerPressRaycast == object) p.pointerPressRaycast = nullptr;
        if (p.pointerPress == object) p.pointerPress = nullptr;
        if (p.pointerDrag == object) {
            p.pointerDrag = nullptr;
            p.dragging = false;
        }
    }
    for (auto& [id, o] : hovered_)
        if (o == object) o = nullptr;
}

// Sends exits from the inside out and enters from the outside in. Moving from child B to child C
// of the same parent A exits B and enters C, while A hears nothing.
void EventSystem::UpdateHover(PointerEventData& p, GameObject* over) {
    GameObject*& current = hovered_[p.pointerId];
    if (current == over) return;
    GameObject* old = current;
    // Stored before any handler runs, so a callback already finds the new object recorded.
    current = over;
    // Exit the old chain up to the common parent, enter the new one from there.
    std::vector<GameObject*> oldChain, newChain;
    for (GameObject* o = old; o; o = o->parent()) oldChain.push_back(o);
    for (GameObject* o = over; o; o = o->parent()) newChain.push_back(o);
    for (GameObject* o : oldChain) {
        // From the first shared ancestor upwards both chains are the same, so the exits can stop
        // here.
        if (std::find(newChain.begin(), newChain.end(), o) != newChain.end()) break;
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    }
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (std::find(oldChain.begin(), oldChain.end(), *it) != oldChain.end()) continue;
        Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    }
}

// Press and drag owners are searched separately from the object that was hit. For a button inside
// a scroll list, the button can own the press while the list owns the drag.
void EventSystem::ProcessPress(PointerEventData& p) {
    GameObject* hit = p.pointerCurrentRaycast;
    p.pressPosition = p.position;
    p.pointerPressRaycast = hit;
    p.eligibleForClick = true;
    p.dragging = false;
    UpdateHover(p, hit);
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // An object that only takes clicks still owns the press.
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    p.pointerPress = press;
    p.pointerDrag = FindHandler<IDragHandler>(hit);
    if (p.pointerDrag)
        Execute<IInitializePotentialDragHandler>(p.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

// Hover is updated on each move; the rest needs a drag owner. The distance is measured from where
// the press began, so slow movement over many frames still adds up to a drag.
void EventSystem::ProcessMove(PointerEventData& p) {
    UpdateHover(p, p.pointerCurrentRaycast);
    if (!p.pointerDrag) return;
    if (!p.dragging) {
        if (glm::length(p.position - p.pressPosition) < ScreenDragThreshold()) return;
        Execute<IBeginDragHandler>(p.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
        // When the drag belongs to another object, the pressed one gets its pointer-up now and
        // loses the click, so scrolling a list by one of its buttons does not press it. An object
        // owning both stays eligible.
        if (p.pointerPress != p.pointerDrag) {
            Execute<IPointerUpHandler>(p.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            p.pointerPress = nullptr;
        }
    }
    // The drag owner is tested again because a begin-drag handler may have destroyed it. A finger
    // at rest sends no drag event.
    if (p.dragging && p.pointerDrag && p.delta != Vector2(0))
        Execute<IDragHandler>(p.pointerDrag, [&](IDragHandler& h) { h.OnDrag(p); });
}

// The order is pointer up, click, end of drag, then hover exit. The press and drag owners are
// cleared only after their events have gone out.
void EventSystem::ProcessRelease(PointerEventData& p, bool cancelled) {
    if (p.pointerPress) {
        Execute<IPointerUpHandler>(p.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        // The click goes through only if the handler now under the finger is the one that took the
        // press, so sliding off a button before lifting cancels it.
        GameObject* clickTarget = FindHandler<IPointerClickHandler>(p.pointerCurrentRaycast);
        if (!cancelled && p.eligibleForClick && clickTarget == p.pointerPress)
            Execute<IPointerClickHandler>(p.pointerPress, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    if (p.dragging && p.pointerDrag)
        Execute<IEndDragHandler>(p.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.dragging = false;
    p.pointerPress = p.pointerDrag = nullptr;
    // A lifted finger is over nothing any more.
    UpdateHover(p, nullptr);
}

void EventSystem::EarlyUpdate() {
    // Must come before the raycasts below, which test against the rectangles updated here.
    Canvas::ForceUpdateCanvases(scene_);
    const std::vector<Touch> touches = Input::touches();
    // Fingers that vanished without an end (input reset) are cancelled.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const bool present = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == it->first; });
        if (!present) {
            // Released as cancelled, so the pressed object gets its pointer-up but no click.
            if (sendEvents) ProcessRelease(it->second, true);
            hovered_.erase(it->first);
            // Erasing returns the next entry, so only the other branch advances the iterator.
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Touch& t : touches) {
        PointerEventData& p = pointers_[t.fingerId];
        p.pointerId = t.fingerId;
        // Has to be computed before the position is overwritten. A new touch has no previous
        // position, so its movement is zero.
        p.delta = t.phase == TouchPhase::Began ? Vector2(0) : t.position - p.position;
        p.position = t.position;
        p.used = false;
        // With events switched off, positions are still tracked, but nothing is raycast or sent.
        if (!sendEvents) continue;
        p.pointerCurrentRaycast = RaycastTop(t.position);
        switch (t.phase) {
            case TouchPhase::Began: ProcessPress(p); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: ProcessMove(p); break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                ProcessMove(p);  // the last movement still counts for the drag
                ProcessRelease(p, t.phase == TouchPhase::Cancelled);
                break;
        }
    }
    // Ended fingers are removed in a second pass, so PointerData still finds them while the other
    // touches of this frame are handled.
    for (const Touch& t : touches)
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) {
            pointers_.erase(t.fingerId);
            hovered_.erase(t.fingerId);
        }
}

// Returns false and leaves the point untouched when the object has no RectTransform.
bool ScreenCenterOf(const GameObject* object, Vector2& point) {
    const RectTransform* rt = RectTransform::Of(object);
    if (!rt) return false;
    point = rt->screenCenter();
    return true;
}
