/*
 * Shows a score that rises and fades, then frees itself for reuse by deactivating. Position,
 * `points` and `isWaste` must be set before activation, because OnEnable reads them once; Rise
 * then moves the root while LateUpdate keeps the text over it.
 */
#include "games/g07/TxtPunteggioOttenuto07Script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

std::string TxtPunteggioOttenuto07Script::PointsText(int points) {
    return points >= 0 ? "+" + std::to_string(points) : std::to_string(points);
}

void TxtPunteggioOttenuto07Script::OnEnable() {
    // A pooled popup shown again restarts its own time; an older call must not hide it early.
    CancelCall("DisableGO");
    CallLater("DisableGO", 1.2f, [this] { gameObject()->SetActive(false); });
    if (txtPunteggioOttenuto) {
        txtPunteggioOttenuto->color = isWaste ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
        txtPunteggioOttenuto->SetText(PointsText(points));
    }
    camera_ = Camera::main();
    PlaceText();
    StartTask(Rise());
}

void TxtPunteggioOttenuto07Script::LateUpdate() {
    PlaceText();
}

void TxtPunteggioOttenuto07Script::PlaceText() {
    const Camera* camera = camera_.Get();
    if (!txtPunteggioOttenuto || !camera) return;
    const Vector3 screen = camera->WorldToScreenPoint(transform().position());
    txtPunteggioOttenuto->transform().SetPosition(Vector3(screen.x, screen.y, 0));
}

FrameTask TxtPunteggioOttenuto07Script::Rise() {
    const Vector3 start = transform().position();
    // The rise also brings the popup to z = 0: from (0.5, 1, 2) it passes (0.5, 2, 1) at half time
    // and ends at (0.5, 3, 0).
    Vector3 end = start + Vector3(0, 2, 0);
    end.z = 0;
    for (float elapsed = 0;; elapsed += Time::deltaTime) {
        const float t = math::Clamp01(elapsed / 1.0f);
        transform().SetPosition(math::Lerp(start, end, t));
        // The first pass has t = 0 and restores full opacity after an earlier use faded it to 0.
        if (canvasGroup) canvasGroup->alpha = 1 - t;
        if (t >= 1) break;
        co_await NextFrame();
    }
}
