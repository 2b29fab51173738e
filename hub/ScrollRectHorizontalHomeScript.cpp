/*
 * Settles a horizontal scroll view on a whole page when a drag ends. OnDragEnd turns the
 * normalized position and the swipe's velocity into a target, Snap animates to it, and
 * UpdateBarIndicator then refreshes the marks and the content's height if the page changed.
 * Enabling the component starts over at page 0.
 */
#include "hub/ScrollRectHorizontalHomeScript.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void ScrollRectHorizontalHomeScript::OnEnable() {
    scroll = GetComponent<ScrollRect>();
    currentPageIndex = 0;
    if (scroll) scroll->SetHorizontalNormalizedPosition(0);
    UpdateBarIndicator(0);
}

void ScrollRectHorizontalHomeScript::OnDragEnd() {
    if (!scroll || !scroll->content) return;
    const float v = scroll->horizontalNormalizedPosition();
    if (!(v > 0 && v < 1)) return;
    // One page or none has nowhere to snap to (and would divide by zero).
    const int pages = static_cast<int>(scroll->content->gameObject()->childCount());
    if (pages < 2) return;
    const float d = 1.0f / static_cast<float>(pages - 1);
    // Pages sit at multiples of d: five pages give 0.25. At snapThreshold 0.5 both branches round
    // to the nearest page, so 0.3 goes to 0.25 either way; at 0.2, 0.35 goes to 0.5 when the
    // velocity is zero or negative and to 0.25 when it is positive.
    const float target = scroll->velocity().x <= 0 ? d * std::ceil((v - snapThreshold * d) / d)
                                                   : d * std::floor((v + snapThreshold * d) / d);
    StartTask(Snap(v, target, d));
}

FrameTask ScrollRectHorizontalHomeScript::Snap(float from, float target, float d) {
    scroll->StopMovement();
    co_await Tween(from, target, TweenRate(speed, time), [this](float p) {
        scroll->SetHorizontalNormalizedPosition(p);
        // Clears leftover velocity on every step so that inertia can't pull against the tween.
        scroll->StopMovement();
    });
    const int page = static_cast<int>(std::nearbyint(scroll->horizontalNormalizedPosition() / d));
    if (page != currentPageIndex) {
        currentPageIndex = page;
        UpdateBarIndicator(page);
    }
}

void ScrollRectHorizontalHomeScript::UpdateBarIndicator(int index) {
    for (Image* img : imgsScrollBar) {
        if (!img) continue;
        img->sprite = imgScrollBarDisable;
        img->color = colorDisable;
    }
    // An index outside the row leaves every image disabled.
    if (index >= 0 && index < static_cast<int>(imgsScrollBar.size()) && imgsScrollBar[index]) {
        imgsScrollBar[index]->sprite = imgScrollBarEnable;
        imgsScrollBar[index]->color = colorEnable;
    }
    if (content && index >= 0 && index < static_cast<int>(contents.size()) && contents[index])
        content->SetSizeWithCurrentAnchors(Axis::Vertical, std::max(contents[index]->height(), 1735.0f));
}
