/*
 * A press whose ray hits this object's own collider starts a drag; Update then moves the object
 * with the pointer until the button goes up, and puts it back on the runner. The runner
 * controller's isMovement is raised at the grab and lowered at the release.
 */
#include "games/g01/TouchPlayerController01Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "games/g01/PlayerController01Script.h"

void TouchPlayerController01Script::Start() {
    playerController = PlayerController01Script::instance.Get();
    GIOSTRA_ASSERT(playerController && player, "TouchPlayerController01Script: no runner");
}

Vector3 TouchPlayerController01Script::MouseWorldPoint() const {
    const Camera* camera = Camera::main();
    const Vector2 mouse = Input::mousePosition();
    // The pointer's x, with the handle's own world y used as the screen y, at the handle's depth.
    return camera->ScreenToWorldPoint(Vector3(mouse.x, transform().position().y, mousePosZCoord));
}

void TouchPlayerController01Script::Update() {
    const Camera* camera = Camera::main();
    if (!camera || !playerController) return;
    if (Input::GetMouseButtonDown(0)) {
        RaycastHit hit;
        if (Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit) && hit.collider &&
            hit.collider->gameObject() == gameObject()) {
            mousePosZCoord = camera->WorldToScreenPoint(transform().position()).z;
            // The depth has to be stored before this, since MouseWorldPoint reads it. Keeping the
            // offset stops a jump at the grab: a handle at x 2 grabbed at x 1.5 stays 0.5 ahead.
            mousePositionOffset = transform().position() - MouseWorldPoint();
            playerController->isMovement = true;
            dragging_ = true;
        }
    }
    if (!dragging_) return;
    if (Input::GetMouseButton(0)) transform().SetPosition(MouseWorldPoint() + mousePositionOffset);
    if (Input::GetMouseButtonUp(0)) {
        dragging_ = false;
        playerController->isMovement = false;
        transform().SetPosition(player->position());
    }
}
