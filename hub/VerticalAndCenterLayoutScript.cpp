#include "hub/VerticalAndCenterLayoutScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "hub/ColumnLayout.h"

namespace {
void Fit(RectTransform* container, float offsetVertical, float offsetTopBottomY) {
    const float h = column_layout::Stack(*container, offsetVertical);
    container->SetSizeWithCurrentAnchors(Axis::Vertical, h + offsetTopBottomY);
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
    StartTask(Layout());
}

FrameTask VerticalAndCenterLayoutScript::Layout() {
    co_await NextFrame();
    if (containerRectTransform) Fit(containerRectTransform, offsetVertical, offsetTopBottomY);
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
    Fit(c, offsetVertical, offsetTopBottomY);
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
    if (containerRectTransform) column_layout::Stack(*containerRectTransform, offsetVertical);
}
