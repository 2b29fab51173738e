#pragma once
// The can knockdown's display: the frame's texts plus the throws left, the four throw
// indicators (three sprites: to come, touched a can, missed), the last throw's force, the ×5
// badge, the hit effect and the extra-throw panel. Fields only.
#include "gameframe/CanvasManagerXXScript.h"

class CanvasManager05Script : public CanvasManagerXXScript {
public:
    /// The play manager's `lives` as a decimal number.
    Text* txtLives = nullptr;
    /// The last throw's force, as an integer.
    Text* txtLunchForce = nullptr;
    /// Shown once the ×5 can has fallen.
    GameObject* imgHitMultiplier = nullptr;
    /// The hit effect, shown for 0.35 s where the ball touched a can.
    GameObject* effectCollision05 = nullptr;
    /// The extra-throw panel.
    GameObject* pnlLancioExtraBersaglio = nullptr;
};
