#pragma once
// The home's double-tap guard. A press on a guarded button locks the guarded buttons for one
// second, so a second tap (on it or on another one) cannot start a second request or panel while
// the first one begins. Two kinds: the buttons with a click sound, where one position (the side
// menu's toggle) is never locked and the pressed button shows its closed animator state; and the
// silent ones, where a button that was already locked on purpose (the game loading panel's, while
// its bar fills) stays locked past the guard's second.
#include <cstddef>
#include <vector>

#include "engine/core/FrameTask.h"

class Button;

namespace button_guard {

/// Sets every button of `buttons` to `interactable`, except the one at position `keep`.
void SetInteractable(const std::vector<Button*>& buttons, bool interactable, size_t keep);
/// Sets every button of `buttons` to `interactable`.
void SetInteractable(const std::vector<Button*>& buttons, bool interactable);
/// "BtnOpen" = open, "BtnClose" = !open on the button's animator, when it has one.
void SetAnimatorOpen(Button* button, bool open);
/// Locks `buttons` (all but position `keep`) for one second; `pressed` shows its closed state.
FrameTask LockForASecond(const std::vector<Button*>& buttons, Button* pressed, size_t keep);
/// Locks `buttons` for one second and unlocks only those that were interactable before.
FrameTask LockSilentlyForASecond(const std::vector<Button*>& buttons);

}  // namespace button_guard
