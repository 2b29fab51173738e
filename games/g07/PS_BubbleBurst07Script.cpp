#include "games/g07/PS_BubbleBurst07Script.h"

#include "engine/core/GameObject.h"

void PS_BubbleBurst07Script::OnEnable() {
    // Reused from the pool: the call of an earlier burst must not cut this one short.
    CancelCall("DeactivatedObject");
    CallLater("DeactivatedObject", 1.0f, [this] { gameObject()->SetActive(false); });
}
