#pragma once
// A score popup: the points of a burst bubble, green for a waste bubble and red otherwise,
// rising 2 units and fading out over 1 s, gone 1.2 s after it shows. The popup moves in the
// world; its text, on a screen canvas of its own, is kept at the main camera's view of that point.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

class Text;
class CanvasGroup;
class Camera;

class TxtPunteggioOttenuto07Script : public Component {
public:
    Text* txtPunteggioOttenuto = nullptr;
    /// The fade of the popup.
    CanvasGroup* canvasGroup = nullptr;
    bool isWaste = false;
    int points = 0;

    void OnEnable() override;
    void LateUpdate() override;

    /// The popup's text for `points`: "+50", "+0", "-20".
    static std::string PointsText(int points);

private:
    FrameTask Rise();
    void PlaceText();
    WeakRef<Camera> camera_;
};
