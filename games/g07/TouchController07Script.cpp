/*
 * Turns a press into at most one burst bubble. Each frame it filters in order: play state, new
 * press, interface under the pointer, then a physics ray whose hit must carry the bubble tag and
 * script.
 */
#include "games/g07/TouchController07Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/ui/EventSystem.h"
#include "games/g07/BubblePop07Script.h"
#include "games/g07/GameManager07Script.h"

void TouchController07Script::Update() {
    GIOSTRA_ASSERT(gameManager07, "the tap input has no play manager");
    if (gameManager07->state != GameState::play || !Input::GetMouseButtonDown(0)) return;
    const Vector2 pointer = Input::mousePosition();
    // A tap on the exit button or its panel is the panel's: it must not burst the bubble behind.
    if (const EventSystem* events = EventSystem::current(); events && events->RaycastTop(pointer)) return;
    const Camera* camera = Camera::main();
    GIOSTRA_ASSERT(camera, "the bubble game has no main camera");
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(pointer), hit)) return;
    // The bubble template puts collider, tag and script on the same root object, so no search
    // through parents is needed.
    GameObject* object = hit.collider->gameObject();
    if (!object->CompareTag("Obstacle")) return;
    // False marks a player's burst, unlike the spawner's clearing burst without points, which
    // passes true.
    if (auto* bubble = object->GetComponent<BubblePop07Script>()) bubble->PopBubble(false);
}
