#pragma once
// The hub's own column layout, shared by the three column components: stack the children of a
// container with a fixed gap, and centre them around the container's origin.
class RectTransform;

namespace column_layout {
/// Places each child at (container x, −running height) and returns the running height
/// (every child's height plus `offsetVertical` after each); the container's anchored y becomes −h.
float Stack(RectTransform& container, float offsetVertical);
/// Centres the children vertically: their local y spread from +total ÷ 2 downwards.
void Centre(RectTransform& container, float offsetVertical);
}  // namespace column_layout
