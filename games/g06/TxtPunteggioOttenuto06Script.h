#pragma once
// A point text: it shows a taken coin's points in the coin's colour where the coin was, rises
// 0.5 units per second, fades out over 0.8 s and goes back to its pool after 1 s. The object
// stands in the world; its text is drawn on a screen canvas of its own at the object's screen
// point.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Text.h"

class Camera;
class GameManager06Script;

class TxtPunteggioOttenuto06Script : public Component {
public:
    Text* txtPunteggioOttenuto = nullptr;
    GameManager06Script* gameManager06 = nullptr;

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    /// Back to the pool.
    void DisableGO();
    /// The points as a plain number (no sign prefix) in the coin's colour, at full alpha.
    void Show(int points, Color colour);

private:
    FrameTask Fade();
    void SetAlpha(float alpha);
    void PlaceText();
    WeakRef<Camera> camera_;
};
