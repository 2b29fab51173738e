/*
 * Enabling the object restarts its showing: OnEnable sets the text and colour, books the hide and
 * starts Rise. Rise moves the object in the world and fades the text over one second, while
 * LateUpdate carries that position over to the canvas.
 */
#include "games/g08/TxtPunteggio08Script.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Text.h"

void TxtPunteggio08Script::OnEnable() {
    GIOSTRA_ASSERT(txtPunteggio, "a points text without its text");
    // Dropping a pending hide keeps an earlier showing from cutting this one short.
    CancelCall("Hide");
    CallLater("Hide", 1.2f, [this] { gameObject()->SetActive(false); });
    txtPunteggio->color = isEnemy ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1);
    txtPunteggio->SetText((points >= 0 ? "+" : "") + std::to_string(points));
    StartTask(Rise());
}

FrameTask TxtPunteggio08Script::Rise() {
    // The start is read one frame later, so a position set just after enabling still counts.
    co_await NextFrame();
    const Vector3 from = transform().position();
    const Vector3 to = from + Vector3(0, 2, 0);
    for (float progress = 0;; progress += Time::deltaTime / 1.0f) {
        const float p = std::clamp(progress, 0.0f, 1.0f);
        transform().SetPosition(from + (to - from) * p);
        txtPunteggio->color.a = 1 - p;
        if (progress >= 1) break;
        co_await NextFrame();
    }
}

void TxtPunteggio08Script::LateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera || !txtPunteggio) return;
    const Vector3 screen = camera->WorldToScreenPoint(transform().position());
    txtPunteggio->transform().SetPosition(Vector3(screen.x, screen.y, 0));
}
