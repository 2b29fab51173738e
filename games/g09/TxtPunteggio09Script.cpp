/*
 * Restarts a popup each time its object is enabled: OnEnable sets text, colour and alpha, Rise
 * moves and fades it, and LateUpdate projects its world position onto the screen text. The points,
 * isEnemy and the position must be set before enabling, since they are read at that moment.
 */
#include "games/g09/TxtPunteggio09Script.h"

#include <string>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"

std::string TxtPunteggio09Script::Label(int value) {
    return value >= 0 ? "+" + std::to_string(value) : std::to_string(value);
}

void TxtPunteggio09Script::OnEnable() {
    GIOSTRA_ASSERT(txtPunteggio && canvasGroup, "TxtPunteggio09Script: not wired");
    // A call left from an earlier showing would otherwise switch the reused popup off too soon.
    CancelCall("DisableGO");
    CallLater("DisableGO", 1.2f, [this] { gameObject()->SetActive(false); });
    txtPunteggio->color = isEnemy ? Color{1, 0, 0, 1} : Color{1, 1, 1, 1};
    txtPunteggio->SetText(Label(points));
    camera_ = Camera::main();
    canvasGroup->alpha = 1;
    PlaceText();
    StartTask(Rise());
}

void TxtPunteggio09Script::LateUpdate() {
    PlaceText();
}

void TxtPunteggio09Script::PlaceText() {
    const Camera* camera = camera_.Get();
    if (!camera) return;  // no camera in the scene: nowhere to show it
    const Vector3 screen = camera->WorldToScreenPoint(transform().position());
    txtPunteggio->transform().SetPosition(Vector3(screen.x, screen.y, 0));
}

FrameTask TxtPunteggio09Script::Rise() {
    const Vector3 start = transform().position();
    Vector3 end = start + Vector3(0, 2, 0);
    end.z = 0;
    constexpr float kSeconds = 1.0f;
    for (float elapsed = 0; elapsed < kSeconds; elapsed += Time::deltaTime) {
        const float t = math::Clamp01(elapsed / kSeconds);
        transform().SetPosition(math::Lerp(start, end, t));
        canvasGroup->alpha = 1 - t;
        co_await NextFrame();
    }
    // The loop ends before t reaches 1, so the final position and full transparency are set here.
    transform().SetPosition(end);
    canvasGroup->alpha = 0;
}
