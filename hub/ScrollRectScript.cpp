/*
 * Gates up to two buttons behind scrolling to the bottom, and animates the content's entrance.
 * Start applies the locks its flags ask for, and OnEndDrag lifts both once the scroll position
 * reaches zero. Separately, each enabling starts GlideIn, provided the view has a vertical
 * scrollbar.
 */
#include "hub/ScrollRectScript.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
void Lock(Button* button, Text* label, const std::string& text) {
    if (button) button->SetInteractable(false);
    if (label) {
        label->SetText(text);
        label->gameObject()->SetActive(true);
    }
}

void Unlock(Button* button, Text* label) {
    if (button) button->SetInteractable(true);
    if (label) label->gameObject()->SetActive(false);
}
}  // namespace

void ScrollRectScript::Awake() {
    if (!scrollRect) scrollRect = GetComponent<ScrollRect>();
}

void ScrollRectScript::Start() {
    if (isStartDisableBtn01) Lock(btn01, lblBtn01Disable, txtBtn01Disable);
    if (isItHasABtn02) Lock(btn02, lblBtn02Disable, txtBtn02Disable);
}

void ScrollRectScript::OnEndDrag(PointerEventData&) {
    // Zero is the bottom, and an overscroll below it counts too. Later drags ending there merely
    // repeat the unlock.
    if (!isOnEndDragEnabled || !scrollRect || scrollRect->verticalNormalizedPosition() > 0) return;
    Unlock(btn01, lblBtn01Disable);
    Unlock(btn02, lblBtn02Disable);
}

void ScrollRectScript::OnEnable() {
    if (scrollRect && scrollRect->verticalScrollbar) StartTask(GlideIn());
}

FrameTask ScrollRectScript::GlideIn() {
    const GameObject* parent = gameObject()->parent();
    const GameObject* grandparent = parent ? parent->parent() : nullptr;
    const bool specialContent =
        grandparent && grandparent->name == "10.5.1PnlContenutoSpeciale (Script)_10.7.1";
    co_await WaitSeconds(specialContent ? 1.0f : 0.5f);
    RectTransform* first = RectTransform::Of(gameObject()->GetChild(0));
    if (!first) co_return;
    // Content up to 1100 high is put at the top without a glide.
    if (first->height() <= 1100) {
        scrollRect->SetVerticalNormalizedPosition(1);
        co_return;
    }
    // The resting place is read after the wait; content resting at y -40 starts at -290 and rises
    // back.
    const Vector2 to = first->anchoredPosition();
    co_await Tween(Vector2(to.x, to.y - 250), to, 2.0f,
                   [first](Vector2 p) { first->SetAnchoredPosition(p); });
}
