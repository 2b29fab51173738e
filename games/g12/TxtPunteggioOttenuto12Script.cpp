/*
 * Shows the points of a grab as text that rises, fades and then hides its object for reuse.
 * Enabling the object starts it all, so points, `isTarget` and position must be set before
 * activation. Rise moves the root in the world, and PlaceText carries that position over to the
 * canvas text.
 */
#include "games/g12/TxtPunteggioOttenuto12Script.h"

#include "engine/anim/Tween.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"

std::string TxtPunteggioOttenuto12Script::Label(int points) {
    return points < 0 ? std::to_string(points) : "+" + std::to_string(points);
}

void TxtPunteggioOttenuto12Script::OnEnable() {
    GIOSTRA_ASSERT(txtPunteggioOttenuto, "TxtPunteggioOttenuto12Script: txtPunteggioOttenuto is not set");
    // A hide still pending from an earlier use would cut this one short.
    CancelCall("DisableGO");
    CallLater("DisableGO", kHideAfter, [this] { gameObject()->SetActive(false); });
    // Full alpha also undoes the fade Rise left on a reused text.
    txtPunteggioOttenuto->color = isTarget ? Color(1, 1, 1, 1) : Color(1, 0, 0, 1);
    txtPunteggioOttenuto->SetText(Label(points));
    camera_ = Camera::main();
    PlaceText();
    StartTask(Rise());
}

void TxtPunteggioOttenuto12Script::LateUpdate() {
    PlaceText();
}

void TxtPunteggioOttenuto12Script::PlaceText() {
    const Camera* camera = camera_.Get();
    if (!camera) return;
    const Vector3 screen = camera->WorldToScreenPoint(transform().position());
    txtPunteggioOttenuto->transform().SetPosition(Vector3(screen.x, screen.y, 0));
}

FrameTask TxtPunteggioOttenuto12Script::Rise() {
    const Vector3 start = transform().position();
    const Vector3 end = start + Vector3(0, kRiseHeight, 0);
    for (TweenProgress p(1 / kRiseSeconds); p.Step(Time::deltaTime);) {
        transform().SetPosition(start + (end - start) * p.t());
        txtPunteggioOttenuto->color.a = 1 - p.t();
        co_await NextFrame();
    }
}
