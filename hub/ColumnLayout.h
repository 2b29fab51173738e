#pragma once
// The hub's own column layout, shared by the three column components: stack the children of a
// container with a fixed gap, and centre them in the container.
#include <vector>

class RectTransform;

namespace column_layout {
/// Places each child at (container x, −running height) and returns the running height (every
/// child's height plus `offsetVertical` after each). The container itself is not moved: where it
/// stands is its caller's business.
float Stack(RectTransform& container, float offsetVertical);
/// Centres the children vertically on the container's middle line: their local y spread from
/// +total ÷ 2 downwards (the sum of their heights and the gaps between them).
void Centre(RectTransform& container, float offsetVertical);
/// The heights of the children that take part in the layout, in order.
std::vector<float> ChildHeights(const RectTransform& container);
}  // namespace column_layout
