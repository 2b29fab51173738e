#pragma once
// A score popup: "+10" in white for a fruit, the hit's points in red; it rises 2 units and fades
// out over 1 s and is gone 1.2 s after it shows. It stands in the world; its number is drawn on
// the screen at that place.
#include "engine/core/Component.h"

class Text;

class TxtPunteggioOttenuto11Script : public Component {
public:
    Text* txtPunteggioOttenuto = nullptr;
    /// A fruit's popup (white) rather than a hit's (red).
    bool isTarget = false;
    int points = 0;

    void OnEnable() override;
    /// Keeps the number at the screen point of the popup's place in the world.
    void LateUpdate() override { PlaceText(); }

private:
    void PlaceText();
    FrameTask Rise();
    FrameTask Fade();
};
