#include "hub/VerticalAndCenterLayoutScript.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "hub/ColumnLayout.h"

namespace {
// The one-shot columns stack, take the stacked height and put themselves at −h, once, at start.
float StackAndSize(RectTransform* container, float offsetVertical, float offsetTopBottomY) {
    const float h = column_layout::Stack(*container, offsetVertical);
    container->SetSizeWithCurrentAnchors(Axis::Vertical, h + offsetTopBottomY);
    return h;
}
}  // namespace

void VerticalAndCenterLayoutScript::Awake() {
    if (!containerRectTransform) containerRectTransform = RectTransform::Of(gameObject());
}

void VerticalAndCenterLayoutScript::Start() {
    SpawnerContent();
}

void VerticalAndCenterLayoutScript::SpawnerContent() {
    if (!gameObject()->activeInHierarchy()) return;
    std::erase_if(layouts_, [this](TaskHandle t) { return !IsTaskRunning(t); });
    if (TaskHandle task = StartTask(Layout())) layouts_.push_back(task);
}

void VerticalAndCenterLayoutScript::LateUpdate() {
    if (!containerRectTransform || !laidOut_) return;
    // While a layout is on its way it will see the new heights itself (a layout cut short by the
    // panel closing no longer counts).
    std::erase_if(layouts_, [this](TaskHandle t) { return !IsTaskRunning(t); });
    if (!layouts_.empty()) return;
    if (column_layout::ChildHeights(*containerRectTransform) == laidOutHeights_) return;
    Fit();
    column_layout::Centre(*containerRectTransform, offsetVertical);
    ++followed_;
}

void VerticalAndCenterLayoutScript::Fit() {
    // The column's own place is the scene's: writing it from the content's height would move it
    // by that height on every pass (and fight the scroll view that pulls it back). A column that
    // is a scroll view's content keeps its top edge, so the list starts where the view starts and
    // a row that unfolds pushes down only the rows below it; any other column keeps its pivot.
    RectTransform& c = *containerRectTransform;
    const float h = column_layout::Stack(c, offsetVertical);
    const float before = c.height();
    c.SetSizeWithCurrentAnchors(Axis::Vertical, h + offsetTopBottomY);
    if (IsScrolledContent())
        c.SetAnchoredY(c.anchoredPosition().y - (c.height() - before) * (1 - c.pivot().y));
    laidOutHeights_ = column_layout::ChildHeights(c);
    laidOut_ = true;
}

bool VerticalAndCenterLayoutScript::IsScrolledContent() const {
    const GameObject* parent = containerRectTransform->gameObject()->parent();
    const ScrollRect* scroll = parent ? parent->GetComponentInParent<ScrollRect>() : nullptr;
    return scroll && scroll->content == containerRectTransform;
}

FrameTask VerticalAndCenterLayoutScript::Layout() {
    co_await NextFrame();
    if (containerRectTransform) Fit();
    co_await NextFrame();
    if (containerRectTransform) column_layout::Centre(*containerRectTransform, offsetVertical);
    ++completed_;
}

void VerticalAndCenterLayoutParentScript::Awake() {
    if (!containerRectTransform) containerRectTransform = RectTransform::Of(gameObject());
}

void VerticalAndCenterLayoutParentScript::Start() {
    StartTask(Layout());
}

FrameTask VerticalAndCenterLayoutParentScript::Layout() {
    if (!containerRectTransform) co_return;
    RectTransform* c = containerRectTransform;
    co_await WaitSeconds(0.4f);
    c->SetAnchoredY(-StackAndSize(c, offsetVertical, offsetTopBottomY));
    co_await WaitSeconds(0.4f);
    column_layout::Centre(*c, offsetVertical);
    co_await WaitSeconds(0.1f);
    c->SetAnchoredPosition({0, 0});
    co_await WaitSeconds(0.1f);
    c->SetPivot({0.5f, 1});
    co_await WaitSeconds(0.1f);
    c->SetAnchoredPosition({0, 867.5f});
}

void VerticalLayoutScript::Awake() {
    if (!containerRectTransform) containerRectTransform = RectTransform::Of(gameObject());
}

void VerticalLayoutScript::Start() {
    StartTask(Layout());
}

FrameTask VerticalLayoutScript::Layout() {
    co_await WaitSeconds(0.3f);
    if (containerRectTransform)
        containerRectTransform->SetAnchoredY(-column_layout::Stack(*containerRectTransform, offsetVertical));
}
