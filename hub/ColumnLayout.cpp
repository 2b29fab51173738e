#include "hub/ColumnLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace column_layout {

float Stack(RectTransform& container, float offsetVertical) {
    float h = 0;
    const float x = container.anchoredPosition().x;
    for (const auto& child : container.gameObject()->children()) {
        RectTransform* rect = RectTransform::Of(child.get());
        if (!rect) continue;
        h += rect->height() + offsetVertical;
        rect->SetAnchoredPosition({x, -h});
    }
    return h;
}

void Centre(RectTransform& container, float offsetVertical) {
    float total = 0;
    int count = 0;
    for (const float height : ChildHeights(container)) {
        total += height;
        ++count;
    }
    if (count > 1) total += offsetVertical * static_cast<float>(count - 1);
    // Local positions are measured from the pivot; the middle line is where the rectangle's centre
    // is, so a column pinned by its top or bottom edge centres its rows inside it all the same.
    const Rect r = container.rect();
    float y = r.y + r.height * 0.5f + total * 0.5f;
    for (const auto& child : container.gameObject()->children()) {
        RectTransform* rect = RectTransform::Of(child.get());
        if (!rect) continue;
        const float height = rect->height();
        Vector3 local = rect->localPosition;
        local.y = y - height * 0.5f;
        rect->localPosition = local;
        y -= height + offsetVertical;
    }
}

std::vector<float> ChildHeights(const RectTransform& container) {
    std::vector<float> heights;
    for (const auto& child : container.gameObject()->children())
        if (const RectTransform* rect = RectTransform::Of(child.get())) heights.push_back(rect->height());
    return heights;
}

}  // namespace column_layout
