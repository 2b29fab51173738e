#pragma once
// The match-three board in the scene: it owns the board's rules (Board10) and gives every piece
// of it an object made from the piece's template, moves those objects, plays the clears, runs
// the refill with its waits, the swaps with their accept and reject sequences, the move hint and
// the clear-and-refill of a board with no move left.
//
// One refill routine runs at a time: a refill asked for while one is filling (a swap accepted
// meanwhile) makes the running routine go round once more instead of starting a second one, so
// two routines never interleave their steps on the board.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"
#include "games/g10/Board10.h"
#include "games/g10/GamePiece10Script.h"
#include "games/g10/PlayLog10.h"

class RandomStream;

class Level10Script;
class LevelMoves10Script;
class LevelObstacles10Script;
class LevelTimer10Script;
class GameManager10Script;

/// A piece type and the template its objects are made from.
struct PiecePrefab {
    PieceType type = PieceType::Empty;
    Template prefab;
};

class Grid10Script : public Component, public BoardObserver {
public:
    // Scene configuration.
    int xDim = 8;
    int yDim = 8;
    /// Seconds of one piece move and one refill step.
    float fillTime = 0.25f;
    /// Distance between neighbouring cells (both negative: column 0 on the right, row 0 on top).
    Vector2 offset{-0.24f, -0.24f};
    Level10Script* level = nullptr;
    LevelMoves10Script* levelMove = nullptr;
    bool isLevelMove = false;
    LevelObstacles10Script* levelObstacle = nullptr;
    bool isLevelObstacle = false;
    LevelTimer10Script* levelTimer = nullptr;
    bool isLevelTimer = false;
    /// False while the board is cleared because no move is left.
    bool isPossibleMoves = true;
    std::vector<PiecePrefab> piecePrefabs;
    Template backgroundPrefab;
    PiecePrefab newPiecePrefab;
    std::vector<PiecePosition> initialPieces;

    GamePiece10Script* pressedPiece = nullptr;
    GamePiece10Script* enteredPiece = nullptr;
    int pressedPieceYValue = 0;
    int enteredPieceYValue = 0;
    bool gameOver = false;

    // The move hint.
    bool isScalingAnimationPlaying = false;
    float animationTime = 0.3f;
    float maxScaleFactor = 1.1f;
    std::vector<std::string> possibleMovesLog;
    bool isCoroutineActive = false;
    float timeDelayCheckPossibleMoves = 2;
    float timeDelayStartAnimationHelp = 5;

    GameManager10Script* gameManager10 = nullptr;
    /// The board has not yet been revealed after its first fill.
    bool isFirtTime = true;

    bool IsFilling() const { return isFilling; }
    /// Refill routines alive now (never more than one).
    int RefillRoutines() const { return refillRoutines_; }

    /// Builds the board (level choice, tiles, initial pieces, Empty pieces everywhere else).
    void AwakeGrid();
    /// Normal pieces are made from `newPiecePrefab` (the chain's look).
    void StartGameNoSponsor_Brivo();
    /// Starts the refill routine (or makes the running one go round again).
    void StartFillGrid();
    Vector3 GetWorldPosition(int x, int y, float z = 0) const;
    GamePiece10Script* SpawnerNewPiece(int x, int y, PieceType type);
    static bool IsAdjacent(const GamePiece10Script* piece1, const GamePiece10Script* piece2);
    void SwapPieces(GamePiece10Script* piece1, GamePiece10Script* piece2);
    void PressPiece(GamePiece10Script* piece);
    void EnterPiece(GamePiece10Script* piece);
    void ReleasePiece();
    void HandleSwipeRight(GamePiece10Script* piece);
    void HandleSwipeLeft(GamePiece10Script* piece);
    void HandleSwipeUp(GamePiece10Script* piece);
    void HandleSwipeDown(GamePiece10Script* piece);
    void GameOver();
    std::vector<GamePiece10Script*> GetPiecesOfType(PieceType type) const;

    bool ClearAllValidMatches();
    bool ClearPiece(int x, int y);
    void ClearGrid();
    /// The possible-move search: the hint, or the clear and refill of a board with no move.
    void CheckPossibleMoves();
    void StartCoroutineAnimation(const std::string& log);
    void StopCoroutineAnimation();

    /// The piece object in a cell, or null.
    GamePiece10Script* PieceAt(int x, int y) const;
    /// The board's rules and state (null before AwakeGrid).
    Board10* Board() const { return board_.get(); }

    /// The play's steps, recorded when the play has a seed to replay it from (see PlayLog10).
    PlayLog10 playLog;
    /// True when the board draws from the play's seed and the play is recorded.
    bool IsRecorded() const { return recorded_; }

    // What the board reports.
    void OnSpawned(Piece& piece) override;
    void OnMoved(Piece& piece, float time) override;
    void OnColored(Piece& piece) override;
    void OnDestroyed(Piece& piece) override;
    void OnCleared(Piece& piece) override;
    void OnLineFired(Piece& piece) override;
    void OnPraise() override;

private:
    FrameTask Fill();
    FrameTask ShowPiecesCascade();
    FrameTask AcceptSequence(PieceId piece1, PieceId piece2, int swap);
    FrameTask RejectSequence(PieceId piece1, PieceId piece2, int swap);
    FrameTask AnimateScaleFromLog(std::string log);
    FrameTask Pulse(WeakRef<GameObject> target);
    GamePiece10Script* MakePieceObject(Piece& piece, int x, int y);
    GamePiece10Script* ObjectOf(const Piece& piece) const;
    void Forget(const Piece& piece);
    void Neighbour(GamePiece10Script* piece, int dx, int dy, bool outside, const char* message);
    bool IsLive(const GamePiece10Script* piece) const;

    bool isFilling = false;
    bool refillPending_ = false;
    int refillRoutines_ = 0;
    TaskHandle fillTask_;
    TaskHandle animateScaleFromLog;
    std::unique_ptr<Board10> board_;
    std::unique_ptr<RandomStream> random_;
    bool recorded_ = false;
    std::vector<Template> prefabOf_;           // by piece type
    std::vector<GamePiece10Script*> objects_;  // by piece slot
};
