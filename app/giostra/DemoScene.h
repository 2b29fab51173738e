#pragma once
// The headless demo scene: a start countdown ("3", "2", "1", "Vai !") and a button that counts taps.
class Scene;

/// Builds the demo scene's objects.
void BuildDemoScene(Scene& scene);
