#pragma once
// Scenes built from scene objects and components, drawn by the screenshot tests and the
// benchmarks of the scene layer: a UI screen on the reference canvas (a rounded sliced panel with
// bold and coloured rich text, filled bars, a faded badge, a button and a masked scrolling list)
// and a 3D scene (lit primitives, a textured torus, confetti, sparks and bubbles, a line, sprites).
// Sprites come from the built-in resources the asset pipeline generates; the 3D textures are
// generated here. Every value is fixed, so a frame looks the same on every run.
class Scene;
class GameObject;

/// Builds the UI screen into `scene`; the list has `rows` rows (three elements each).
void BuildUiTestScene(Scene& scene, int rows = 8);
/// Builds the 3D scene into `scene`.
void BuildWorldTestScene(Scene& scene);
