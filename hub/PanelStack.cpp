/*
 * Restacks panels by changing their sibling index; the parent is used only for the null check and,
 * in BelowTop, for the child count.
 */
#include "hub/PanelStack.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace panel_stack {

void ToTop(GameObject* parent, GameObject* panel) {
    if (!parent || !panel) return;
    panel->SetAsLastSibling();
}

void BelowTop(GameObject* parent, GameObject* panel) {
    if (!parent || !panel) return;
    const int count = static_cast<int>(parent->childCount());
    // Four children give index 2 and a single child gives 0. The inner max keeps the upper bound
    // from dropping below 0 when the parent has no children.
    panel->SetSiblingIndex(std::clamp(count - 2, 0, std::max(0, count - 1)));
}

void ToBottom(GameObject* parent, GameObject* panel) {
    if (!parent || !panel) return;
    panel->SetAsFirstSibling();
}

}  // namespace panel_stack
