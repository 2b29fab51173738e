#pragma once
// What happens on screen when a piece is cleared: the level counts it, its clear animation plays
// and the object goes, a score popup and a burst show, a pop sounds. Line pieces also send two
// bullets along their line; a rainbow remembers the colour it removes. The board decides which
// pieces are cleared (Board10); these components only show it.
#include <string>

#include "engine/core/Component.h"
#include "games/g10/Board10.h"

class GamePiece10Script;

class ClearablePiece10Script : public Component {
public:
    /// The state of the piece's animator played when it is cleared.
    std::string clearAnimation = "Clear";
    bool IsBeingCleared() const { return isBeingcleared; }

    void Awake() override;
    /// Plays the clear of this piece (once).
    virtual void Clear();

protected:
    bool isBeingcleared = false;
    GamePiece10Script* piece = nullptr;

private:
    FrameTask ClearCoroutine();
    FrameTask SpawnTxtPunteggio();
};

/// A rainbow: clears every piece of one colour.
class ClearColorPiece10Script : public ClearablePiece10Script {
public:
    ColorType color = ColorType::Orange;
    ColorType Color() const { return color; }
    void SetColor(ColorType value) { color = value; }
};

/// A row or column piece: clears its whole line.
class ClearLine10Script : public ClearablePiece10Script {
public:
    /// The row when set, the column otherwise.
    bool isRow = true;
    void Clear() override;
};
