/*
 * Shows one score popup from enabling to destruction. OnEnable reads points and isTarget once, so
 * both must be set before the object is enabled. Two independent tasks then run side by side, one
 * moving the world object and the other lowering the alpha of the text's canvas group. PlaceText
 * carries the world movement over to the screen text.
 */
#include "games/g11/TxtPunteggioOttenuto11Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "games/g11/Score11.h"

void TxtPunteggioOttenuto11Script::OnEnable() {
    GIOSTRA_ASSERT(txtPunteggioOttenuto, "the popup has its text");
    // Leaves 0.2 s after the one-second tasks, so both can reach their end values first.
    CallLater("DisableGO", 1.2f, [this] { GameObject::Destroy(gameObject()); });
    txtPunteggioOttenuto->color = isTarget ? Color{1, 1, 1, 1} : Color{1, 0, 0, 1};
    txtPunteggioOttenuto->SetText(PopupText11(points));
    PlaceText();
    StartTask(Rise());
    StartTask(Fade());
}

void TxtPunteggioOttenuto11Script::PlaceText() {
    const Camera* camera = Camera::main();
    GIOSTRA_ASSERT(camera, "the popup is drawn where the main camera sees its place");
    const Vector3 screen = camera->WorldToScreenPoint(transform().position());
    txtPunteggioOttenuto->transform().SetPosition(Vector3(screen.x, screen.y, 0));
}

FrameTask TxtPunteggioOttenuto11Script::Rise() {
    const Vector3 from = transform().position();
    const Vector3 to = from + Vector3(0, 2, -0.2f);
    for (float progress = 0; progress < 1; progress += Time::deltaTime) {
        transform().SetPosition(math::Lerp(from, to, progress));
        co_await NextFrame();
    }
    // With 0.3 s frames the last progress drawn is 0.9, so the end position is set explicitly.
    transform().SetPosition(to);
}

FrameTask TxtPunteggioOttenuto11Script::Fade() {
    auto* group = txtPunteggioOttenuto->GetComponent<CanvasGroup>();
    GIOSTRA_ASSERT(group, "the popup's text fades through its canvas group");
    for (float progress = 0; progress < 1; progress += Time::deltaTime) {
        group->alpha = math::Lerp(1.f, 0.f, progress);
        co_await NextFrame();
    }
    group->alpha = 0;
}
