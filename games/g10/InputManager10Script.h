#pragma once
// Turns the first touch into piece events: the piece under the finger (a 2D point query on the
// pieces' colliders), the press that starts a swipe, and one swipe per touch once the finger has
// moved far enough along one axis.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "games/g10/GamePiece10Script.h"

class Grid10Script;
class GamePiece10Script;
class Camera;

class InputManager10Script : public Component {
public:
    Grid10Script* grid10 = nullptr;
    /// The camera the board is seen through (the scene's main camera when none is set).
    Camera* boardCamera = nullptr;
    GamePiece10Script* currentPiece = nullptr;
    Vector2 touchStartPos{0};
    bool isSwipeDetected = false;
    float swipeThreshold = 50;

    void Update() override;
    /// The same handling for a mouse (button 0); the frame update uses the touch routine only.
    void HandleMouseInput();

private:
    void HandleTouchInput();
    void Handle(Vector2 position, bool began, bool moved);
    GamePiece10Script* PieceAt(Vector2 screen) const;
    bool Allowed() const;
    /// The piece the current touch began on.
    WeakRef<GamePiece10Script> pressedPiece_;
    /// `currentPiece`, as a reference that knows when a cleared piece's object is gone.
    WeakRef<GamePiece10Script> currentPieceRef_;
};
