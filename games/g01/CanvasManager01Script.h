#pragma once
// The lane runner's display: the frame's fields (sprite 2 of `imgTypeLives` marks a lost life),
// the distance bar and the unused game-over panel.
#include "engine/core/WeakRef.h"
#include "gameframe/CanvasManagerXXScript.h"

class CanvasManager01Script : public CanvasManagerXXScript {
public:
    /// Its fill amount shows the distance covered (0 … 1).
    Image* imgDistanceTravelled = nullptr;
    /// Not used by the game.
    GameObject* pnlGameOver = nullptr;

    /// The registered display of the running scene (a second one destroys its own object).
    static inline WeakRef<CanvasManager01Script> instance;

    void Awake() override;

    /// Button handler: time scale back to 1.
    void BtnRestart();
    /// Moves a UI object's local position from `start` to `end` over `timeDuration` seconds.
    void Position(GameObject* go, Vector3 start, Vector3 end, float timeDuration);

private:
    FrameTask PositionTask(GameObject* go, Vector3 start, Vector3 end, float timeDuration);
};
