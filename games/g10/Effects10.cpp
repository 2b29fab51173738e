/*
 * Runs the short-lived effects on a common pattern: activating the object is what starts it.
 * OnEnable drops any pending switch-off, books a new one and, where needed, starts the motion, so
 * one object can be used again and again without being rebuilt. Values that shape a run, such as
 * the popup's points or a praise image's position, must therefore be set before the object is
 * activated.
 */
#include "games/g10/Effects10.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {
void Park(GameObject* object) {
    object->SetActive(false);
    object->transform().SetPosition(kParkedPosition);
}

/// The longest trail behind a bullet, in world units.
constexpr float kTrailLength = 0.7f;
}  // namespace

void Bullet10Script::Awake() {
    trail_ = GetComponent<LineRenderer>();
}

void Bullet10Script::OnEnable() {
    flown_ = 0;
    // The tail starts at the bullet itself, so a reused bullet doesn't show the trail of its last
    // flight.
    if (trail_) trail_->SetPosition(0, Vector3(0));
    // Without the cancel, a call still pending from an earlier activation could end this flight
    // early.
    CancelCall("DisableGO");
    CallLater("DisableGO", 1.0f, [this] { Park(gameObject()); });
}

void Bullet10Script::Update() {
    transform().SetPosition(transform().position() + transform().forward() * speed * Time::deltaTime);
    for (const auto& child : gameObject()->children()) child->transform().SetRotation(Quaternion(1, 0, 0, 0));
    // Feeds the trail, which grows with the flight and stops growing at 0.7 units, about 0.18 s in
    // at speed 4. The division by the scale turns world units into local ones: at scale 0.5 the
    // full tail lies at z = -1.4.
    flown_ += speed * Time::deltaTime;
    // The trail's tail, in the bullet's own space: straight back along its flight.
    if (trail_)
        trail_->SetPosition(0, Vector3(0, 0, -std::min(flown_, kTrailLength) / transform().localScale.z));
}

void TxtPunteggioOttenuto10Script::OnEnable() {
    CancelCall("DisableGO");
    CallLater("DisableGO", 1.2f, [this] { gameObject()->SetActive(false); });
    SetColor(isWaste ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1});
    // Must come before PlaceText, which does nothing without a camera.
    camera_ = Camera::main();
    const std::string shown = points ? std::to_string(*points) : std::string();
    if (txtPunteggioOttenuto) txtPunteggioOttenuto->SetText(shown);
    if (txtOmbra) txtOmbra->SetText(shown);
    // Placed at once, so that the text isn't seen where the last popup left it.
    PlaceText();
    StartTask(Rise());
}

// Runs after the frame's updates, so the text follows where the popup stands now.
void TxtPunteggioOttenuto10Script::LateUpdate() {
    PlaceText();
}

void TxtPunteggioOttenuto10Script::PlaceText() {
    const Camera* camera = camera_.Get();
    if (!txtPunteggioOttenuto || !camera) return;
    const Vector3 screen = camera->WorldToScreenPoint(transform().position());
    txtPunteggioOttenuto->transform().SetPosition(Vector3(screen.x, screen.y, 0));
    if (txtOmbra) {
        // A few reference units down and to the right, whatever the screen's size.
        const Canvas* canvas = Canvas::RootOf(txtOmbra->gameObject());
        // Screen pixels: a canvas scaled by 1.5 gives a shift of 6.
        const float shift = 4 * (canvas ? canvas->scaleFactor() : 1);
        txtOmbra->transform().SetPosition(Vector3(screen.x + shift, screen.y - shift, 0));
    }
}

void TxtPunteggioOttenuto10Script::SetColor(Color color) {
    if (txtPunteggioOttenuto) txtPunteggioOttenuto->color = color;
}

FrameTask TxtPunteggioOttenuto10Script::Rise() {
    // The random wait keeps popups that appear together from rising in step.
    co_await WaitSeconds(Random::Range(0.0f, 0.3f));
    const Vector3 start = transform().position();
    Vector3 end = start + Vector3(0, 2, 0);
    end.z = 0;
    for (float elapsed = 0; elapsed < 1.5f; elapsed += Time::deltaTime) {
        const float t = math::Clamp01(elapsed / 1.5f);
        transform().SetPosition(math::Lerp(start, end, t));
        // With no wait, t is 0.8 when the 1.2 s of OnEnable run out: the popup has risen 1.6 units
        // and its alpha is 0.2. After the longest wait t is only about 0.6.
        if (canvasGroup) canvasGroup->alpha = 1 - t;
        co_await NextFrame();
    }
}

void PS_ExplosionEffectPiece10Script::OnEnable() {
    CancelCall("DeactivatedGO");
    CallLater("DeactivatedGO", 1.5f, [this] { Park(gameObject()); });
}

void DisableGO10Script::OnEnable() {
    CancelCall("DisableGO");
    CallLater("DisableGO", 0.5f, [this] { gameObject()->SetActive(false); });
}

void Img10Script::OnEnable() {
    CancelCall("DisableGO");
    CallLater("DisableGO", 1.0f, [this] { gameObject()->SetActive(false); });
    // The target is taken from the current position, so the image has to be put at the origin
    // before it is activated, as SetImgs does; the target is then (0, 1, -0.2).
    StartTask(Rise(transform().position() + Vector3(0, 1, -0.2f)));
}

FrameTask Img10Script::Rise(Vector3 target) {
    for (float elapsed = 0; elapsed < 1.0f; elapsed += Time::deltaTime) {
        transform().SetPosition(math::Lerp(Vector3(0), target, elapsed / 1.0f));
        co_await NextFrame();
    }
    // The loop ends with its last step short of the target; this closes the gap.
    transform().SetPosition(target);
}
