#pragma once
// Pointer events: a component takes the ones it wants by deriving from these small interfaces.
// An event goes to the nearest object, from the one hit up through its parents, that has an
// active and enabled handler for it; every handler on that object gets it.
#include "engine/core/Math.h"

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    /// Screen pixels, origin bottom-left.
    Vector2 position{0};
    Vector2 delta{0};
    Vector2 pressPosition{0};
    /// The object under the pointer (the graphic hit), or null.
    GameObject* pointerCurrentRaycast = nullptr;
    /// The object under the pointer when it went down.
    GameObject* pointerPressRaycast = nullptr;
    /// The handler objects of this press and drag.
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    /// Set by a handler that took the event for itself (only a hint; nothing reads it here).
    bool used = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData&) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData&) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData&) = 0;
};
/// Told when a press might become a drag (a scroll view stops its glide here).
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData&) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) = 0;
};
