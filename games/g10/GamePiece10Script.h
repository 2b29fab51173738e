#pragma once
// A piece of the match-three board: its cell, its type, the capability components its template
// carries (movable, coloured, clearable) and the touch entry points. The board's rules live in
// Board10; this object is what the player sees and touches.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "games/g10/Board10.h"

class Grid10Script;
class MovablePiece10Script;
class ColorPiece10Script;
class ClearablePiece10Script;
class SpriteRenderer;

class GamePiece10Script : public Component {
public:
    /// Points of clearing this piece (per template).
    int score = 10;
    /// Pixels a press must travel along one axis to count as a swipe.
    float swipeThreshold = 50;
    Vector2 touchStartPos{0};
    Vector2 touchEndPos{0};

    void Awake() override { FindCapabilities(); }
    /// Looks up the capability components on this object (idempotent).
    void FindCapabilities();

    int X() const { return x; }
    int Y() const { return y; }
    /// Changes the cell only for a movable piece.
    void SetX(int value);
    void SetY(int value);
    PieceType Type() const { return type; }
    Grid10Script* Grid10Ref() const { return grid10; }
    MovablePiece10Script* MovableComponent() const { return movableComponent; }
    ColorPiece10Script* ColorComponent() const { return colorComponent; }
    ClearablePiece10Script* ClearableComponent() const { return clearableComponent; }
    bool IsMovable() const { return movableComponent != nullptr; }
    bool IsColored() const { return colorComponent != nullptr; }
    bool IsClearable() const { return clearableComponent != nullptr; }

    void Init(int _x, int _y, Grid10Script* _grid, PieceType _type);
    /// The board's piece this object shows (stale once it was cleared or removed).
    PieceId pieceId;

    // Touch entry points (ignored unless the play runs and input is allowed).
    void OnEnterEvent();
    void OnPressEvent();
    void OnMoveEvent();

    /// The first-fill reveal of this piece: grows in and fades up over 1 s.
    void StartAppearance();

private:
    FrameTask Appearance();
    bool InputAllowed() const;

    int x = 0;
    int y = 0;
    PieceType type = PieceType::Empty;
    Grid10Script* grid10 = nullptr;
    MovablePiece10Script* movableComponent = nullptr;
    ColorPiece10Script* colorComponent = nullptr;
    ClearablePiece10Script* clearableComponent = nullptr;
    friend class Grid10Script;
};

/// Moves its piece to a cell over a time.
class MovablePiece10Script : public Component {
public:
    GamePiece10Script* piece = nullptr;
    void Awake() override { piece = GetComponent<GamePiece10Script>(); }
    /// Stops the running move (where it is) and starts one to cell (newX, newY).
    void Move(int newX, int newY, float time);

private:
    FrameTask MoveCoroutine(int newX, int newY, float time);
    TaskHandle moveCoroutine_;
};

/// An image per colour; the child "piece" shows the piece's colour.
struct ColorSprite {
    ColorType color = ColorType::Orange;
    SpriteRef sprite;
};

class ColorPiece10Script : public Component {
public:
    std::vector<ColorSprite> colorSprites;
    ColorType color = ColorType::Orange;

    void Awake() override { BuildSprites(); }
    ColorType Color() const { return color; }
    void SetColor(ColorType newColor);
    int NumColors() const { return static_cast<int>(colorSprites.size()); }

private:
    void BuildSprites();
    std::map<ColorType, SpriteRef> colorSpriteDict_;
    SpriteRenderer* sprite_ = nullptr;
};
