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
    container.SetAnchoredY(-h);
    return h;
}

void Centre(RectTransform& container, float offsetVertical) {
    float total = 0;
    int count = 0;
    for (const auto& child : container.gameObject()->children())
        if (RectTransform* rect = RectTransform::Of(child.get())) {
            total += rect->height();
            ++count;
        }
    if (count > 1) total += offsetVertical * static_cast<float>(count - 1);
    float y = total * 0.5f;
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

}  // namespace column_layout
