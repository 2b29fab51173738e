/*
 * Restarts a one-second switch-off timer on every enable, dropping any pending one.
 */
#include "games/g09/PS_BubbleBurst09Script.h"

#include "engine/core/GameObject.h"

void PS_BubbleBurst09Script::OnEnable() {
    CancelCall("DeactivatedObject");
    CallLater("DeactivatedObject", 1.0f, [this] { gameObject()->SetActive(false); });
}
