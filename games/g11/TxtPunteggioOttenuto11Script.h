#pragma once
// A score popup: "+10" in white for a fruit, the hit's points in red; it rises 2 units and fades
// out over 1 s and is gone 1.2 s after it shows.
#include "engine/core/Component.h"

class Text;

class TxtPunteggioOttenuto11Script : public Component {
public:
    Text* txtPunteggioOttenuto = nullptr;
    /// A fruit's popup (white) rather than a hit's (red).
    bool isTarget = false;
    int points = 0;

    void OnEnable() override;

private:
    FrameTask Rise();
    FrameTask Fade();
};
