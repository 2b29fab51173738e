#pragma once
// The stacking of the home's panels: they are siblings under one parent (pnlsHome) and the last
// sibling is drawn on top. Each move acts only when the parent is set and moves the given panel
// among its siblings; a missing panel is no move (the open-close sequence passes "none").
class GameObject;

namespace panel_stack {

/// `panel` becomes the last sibling: drawn on top.
void ToTop(GameObject* parent, GameObject* panel);
/// `panel` goes just below the top one (index count − 2, clamped to the first).
void BelowTop(GameObject* parent, GameObject* panel);
/// `panel` becomes the first sibling: drawn below all others.
void ToBottom(GameObject* parent, GameObject* panel);

}  // namespace panel_stack
