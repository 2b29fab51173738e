#pragma once
// The floating points text of a grabbed object: white "+1500" for a fruit, red "-500" for a stone;
// it rises 2 world units and fades out over 1 s, and hides itself 1.2 s after it appeared. Its
// root stands in the world; the text is drawn on a canvas of its own at the root's screen point.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Text.h"

class Camera;
class GameManager12Script;

class TxtPunteggioOttenuto12Script : public Component {
public:
    Text* txtPunteggioOttenuto = nullptr;
    /// The text stands for a fruit (a stone otherwise).
    bool isTarget = false;
    /// The points shown.
    int points = 0;
    GameManager12Script* gameManager12 = nullptr;

    /// Seconds from the text's appearance to its hiding.
    static constexpr float kHideAfter = 1.2f;
    /// Seconds of the rise and fade, and the world units it rises.
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kRiseHeight = 2.0f;

    void OnEnable() override;
    void LateUpdate() override;

    /// The text for `points`: a leading "+" unless negative.
    static std::string Label(int points);

private:
    FrameTask Rise();
    /// Puts the text at the screen point of the root's world position.
    void PlaceText();
    WeakRef<Camera> camera_;
};
