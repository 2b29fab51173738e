#include "games/g01/TxtPunteggioOttenuto01Script.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"

void TxtPunteggioOttenuto01Script::OnEnable() {
    // A call left from an earlier showing must not cut this one short.
    CancelCall("DisableGO");
    CallLater("DisableGO", 2, [this] { gameObject()->SetActive(false); });
    PlaceAnchor();
}

void TxtPunteggioOttenuto01Script::LateUpdate() {
    PlaceAnchor();
}

void TxtPunteggioOttenuto01Script::PlaceAnchor() {
    const Camera* camera = Camera::main();
    if (!anchor || !camera) return;
    const Vector3 screen = camera->WorldToScreenPoint(transform().position());
    anchor->transform().SetPosition(Vector3(screen.x, screen.y, 0));
}
