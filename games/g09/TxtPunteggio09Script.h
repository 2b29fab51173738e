#pragma once
// A score popup: it stands in the world where the points were made; its text, on a screen canvas
// of its own, follows that point up for a second while it fades, and it goes back to its pool 1.2 s
// after it showed.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class Camera;

class TxtPunteggio09Script : public Component {
public:
    Text* txtPunteggio = nullptr;
    /// The fade of its text.
    CanvasGroup* canvasGroup = nullptr;
    bool isEnemy = false;
    int points = 0;

    void OnEnable() override;
    void LateUpdate() override;

    /// What it reads for `points`: "+" and the points when they are ≥ 0, else the points with their sign.
    static std::string Label(int points);

private:
    FrameTask Rise();
    void PlaceText();
    WeakRef<Camera> camera_;
};
