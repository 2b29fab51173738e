/*
 * Runs one floating point number from being enabled to going back to the pool: it drifts upward,
 * fades out and deactivates itself after a second. The root moves in world space, and the text is
 * placed at its screen point after each move.
 */
#include "games/g06/TxtPunteggioOttenuto06Script.h"

#include <algorithm>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"

void TxtPunteggioOttenuto06Script::OnEnable() {
    GIOSTRA_ASSERT(txtPunteggioOttenuto, "a point text has its text");
    camera_ = Camera::main();
    SetAlpha(1);
    StartTask(Fade());
    // A call left over from an earlier use would hide the reused text too soon, so it is cancelled
    // before a new one is set.
    CancelCall("DisableGO");
    CallLater("DisableGO", 1.0f, [this] { DisableGO(); });
    PlaceText();
}

void TxtPunteggioOttenuto06Script::Update() {
    transform().Translate(Vector3(0, 0.5f * Time::deltaTime, 0));
}

void TxtPunteggioOttenuto06Script::LateUpdate() {
    PlaceText();
}

void TxtPunteggioOttenuto06Script::DisableGO() {
    gameObject()->SetActive(false);
    SetAlpha(1);
}

void TxtPunteggioOttenuto06Script::OnDisable() {
    SetAlpha(1);
    transform().SetPosition(Vector3(0));
}

void TxtPunteggioOttenuto06Script::Show(int points, Color colour) {
    txtPunteggioOttenuto->SetText(std::to_string(points));
    // The alpha of the given colour is ignored, so the number starts fully visible.
    txtPunteggioOttenuto->color = colour.WithAlpha(1);
}

FrameTask TxtPunteggioOttenuto06Script::Fade() {
    // The rate is 1 / 0.8 = 1.25 per second, so alpha is about 0.5 after 0.4 s and zero after 0.8
    // s, before the object is switched off at 1 s.
    TweenProgress progress(1.0f / 0.8f);
    while (progress.Step(Time::deltaTime)) {
        SetAlpha(1 - progress.t());
        co_await NextFrame();
    }
}

void TxtPunteggioOttenuto06Script::SetAlpha(float alpha) {
    if (txtPunteggioOttenuto) txtPunteggioOttenuto->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

void TxtPunteggioOttenuto06Script::PlaceText() {
    const Camera* camera = camera_.Get();
    // Without a camera the text simply keeps its last place.
    if (!txtPunteggioOttenuto || !camera) return;
    const Vector3 screen = camera->WorldToScreenPoint(transform().position());
    txtPunteggioOttenuto->transform().SetPosition(Vector3(screen.x, screen.y, 0));
}
