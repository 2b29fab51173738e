/*
 * Keeps two pointer flags and derives the visual state from them and from interactability whenever
 * it is needed. Pointer events and the per-frame Update both go through RefreshTint, which picks
 * the state's colour and sets it at once or starts a fade that Update advances. Button adds a
 * click that is checked again before it is passed on.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::Of(gameObject()).interactable;
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A press dragged off the control shows as Normal, yet pointerDown_ stays set, so coming back
    // inside shows Pressed again.
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::Awake() {
    gameObject()->UseTransform<RectTransform>();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshTint(true); }

void Selectable::OnDisable() {
    // Cleared before the tint is chosen, so a control disabled in mid-press doesn't come back
    // looking pressed.
    pointerDown_ = pointerInside_ = false;
    RefreshTint(true);
}

void Selectable::RefreshTint(bool instant) {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color c;
    switch (currentState()) {
        case State::Normal: c = colors.normalColor; break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    c = {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier,
         c.a * colors.colorMultiplier};
    // Compares with the fade's goal, not the current tint; otherwise the call from Update would
    // restart a running fade every frame. hasTint_ lets the first call through even if the colour
    // equals the initial white.
    if (hasTint_ && c == fadeTo_) return;
    hasTint_ = true;
    fadeTo_ = c;
    if (instant || colors.fadeDuration <= 0) {
        targetGraphic->tint = c;
        fading_ = false;
        return;
    }
    // Starting from the tint shown now lets a new state interrupt a fade without a jump.
    fadeFrom_ = targetGraphic->tint;
    fadeElapsed_ = 0;
    fading_ = true;
}

void Selectable::Update() {
    // Interactable can change from far away (a canvas group up the tree): follow it every frame.
    RefreshTint(false);
    if (fading_ && targetGraphic) {
        fadeElapsed_ += Time::unscaledDeltaTime;
        const float t = fadeElapsed_ / colors.fadeDuration;
        targetGraphic->tint = math::Lerp(fadeFrom_, fadeTo_, t);
        if (t >= 1) fading_ = false;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    // Counts the pointer as inside even if no enter event came before the press.
    pointerInside_ = true;
    RefreshTint(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    RefreshTint(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshTint(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshTint(false);
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}
