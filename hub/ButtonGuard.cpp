/*
 * Locks lists of buttons for one second and then unlocks them. The two guards differ in what they
 * restore: the first enables every button but the kept one, the second only those it found
 * enabled. Null entries in the lists are skipped.
 */
#include "hub/ButtonGuard.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Selectable.h"

namespace button_guard {

void SetInteractable(const std::vector<Button*>& buttons, bool interactable, size_t keep) {
    // A `keep` beyond the end of the list spares no button.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (i != keep && buttons[i]) buttons[i]->SetInteractable(interactable);
}

void SetInteractable(const std::vector<Button*>& buttons, bool interactable) {
    for (Button* button : buttons)
        if (button) button->SetInteractable(interactable);
}

void SetAnimatorOpen(Button* button, bool open) {
    if (!button) return;
    if (auto* animator = button->GetComponent<Animator>()) {
        // The two flags are written as a pair, so that open and closed are not both set.
        animator->SetBool("BtnOpen", open);
        animator->SetBool("BtnClose", !open);
    }
}

FrameTask LockForASecond(const std::vector<Button*>& buttons, Button* pressed, size_t keep) {
    // The list is the navigator's field: it outlives the task, which ends with the navigator.
    SetInteractable(buttons, false, keep);
    SetAnimatorOpen(pressed, false);
    co_await WaitSeconds(1.0f);
    SetInteractable(buttons, true, keep);
    SetAnimatorOpen(pressed, false);
}

FrameTask LockSilentlyForASecond(const std::vector<Button*>& buttons) {
    // Filled before the lock below; afterwards every button would read as disabled and none would
    // be unlocked. Weak references let a button vanish during the second.
    std::vector<WeakRef<GameObject>> locked;
    for (Button* button : buttons)
        if (button && button->IsInteractable()) locked.emplace_back(button->gameObject());
    SetInteractable(buttons, false);
    co_await WaitSeconds(1.0f);
    for (const WeakRef<GameObject>& object : locked)
        if (GameObject* o = object.Get())
            if (auto* button = o->GetComponent<Button>()) button->SetInteractable(true);
}

}  // namespace button_guard
