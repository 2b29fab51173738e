#pragma once
// The word game's input and check: a press on a tile picks it up (not during a check, not a
// confirmed or help tile), the tile follows the drag target, the release drops it; once every
// slot holds a tile the row is checked tile by tile and judged.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/physics/Physics.h"

class GameManager08Script;
class Rigidbody;

class TouchPlayerController08Script : public Component {
public:
    /// The dragged tile's body (gone with the tile).
    WeakRef<Rigidbody> rb;
    /// The drag target.
    Transform* target = nullptr;
    Transform* slotsLetterParent = nullptr;
    GameManager08Script* gameManager08 = nullptr;

    /// Reads the touches on a phone, the mouse's first button on a desktop.
    void Start() override;
    void Update() override;

    /// Picks up the tile under the pointer.
    void StartMovement();
    /// The held tile follows the drag target, a little toward the camera, enlarged.
    void Movement();
    /// Drops the held tile; a full row schedules its check.
    void StopMovement();
    void Begin() { StartMovement(); }
    void Moved() { Movement(); }
    void Ended() { StopMovement(); }

    /// 0.2 s after the last drop: the row is still full, the check follows 0.5 s later.
    void CheckIsCompleteSlotsLetters();
    /// The check: every filled slot's tile answers in turn, then the verdict.
    void CheckIfTheAnswerIsCorrect();
    /// The attempt's verdict: the right word or not.
    void GameOver();

    /// A tile is being dragged.
    bool IsDragging() const { return isShoot; }
    /// Reads the touches (true on a phone) or the mouse.
    bool IsMobile() const { return isMobile; }
    void SetMobile(bool mobile) { isMobile = mobile; }

private:
    FrameTask Check();
    bool SlotsFull() const;

    Ray ray;
    bool isShoot = false;
    bool isMobile = false;
    /// Seconds between two slots' responses.
    float timeDurationAnimation = 0.15f;
};
