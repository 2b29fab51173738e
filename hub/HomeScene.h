#pragma once
// The home hub scene (build index 1).
class Scene;

/// Builds the home scene: every panel under "Canvas/pnlsHome" (sibling order is the stacking),
/// the side menu, the loading overlay and the error panel, and the hub's components wired to them.
void BuildHomeScene(Scene& scene);
