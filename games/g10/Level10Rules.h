#pragma once
// Level10Rules: the counting of the three kinds of match-three level, without a scene. The level
// components own one each and turn its answers into the HUD, the end of the play and its waits.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "games/g10/Board10.h"

enum class LevelType : int32_t { Timer = 0, Obstacle = 1, Moves = 2 };

/// What a level event decided.
enum class LevelEnd { None, Win, Lose };

struct LevelRules10 {
    LevelType type = LevelType::Moves;
    int numMoves = 20;
    int targetScore = 0;
    int timeInSeconds = 90;
    std::vector<PieceType> obstacleTypes{PieceType::Bubble};

    int currentScore = 0;
    int movesUsed = 0;
    int numObstaclesLeft = 0;
    float timer = 0;
    bool timeOut = false;

    /// Obstacle level: counts the obstacles on the board as set up.
    void CountObstacles(const Board10& board);
    /// An accepted swap.
    LevelEnd OnMove();
    /// A piece clear: its score goes into the running score; obstacles count down, the last one wins.
    LevelEnd OnPieceCleared(PieceType type, int score);
    /// Timer level: elapsed play time; decides once when the time is out.
    LevelEnd Tick(float deltaTime);
    /// The moves left (never below 0).
    int MovesLeft() const { return numMoves - movesUsed; }
    /// The timer level's time left as "m:ss".
    std::string RemainingTimeText() const;
};

/// The game's pieces: the usual kinds, every clear worth 50 points and a bubble's 100.
std::array<PieceKind, 6> GamePieceKinds10();

/// What a level of the game is, as the scene builds it: its board, its pieces, its counting and
/// the play clock. The scene and a replay of a play both start from it.
struct Level10Setup {
    LevelType type = LevelType::Moves;
    int xDim = 8;
    int yDim = 8;
    int numColors = 6;
    int numMoves = 20;
    int targetScore = 2500;
    int timeInSeconds = 90;
    /// The play clock's length: its time left is worth 100 points a second at the end.
    int clockSeconds = 60;
    /// Pieces placed before the first fill (only the obstacle level keeps them).
    std::vector<PiecePosition> initialPieces;
    /// What each type of piece can do and scores, as the scene's piece templates carry it.
    std::array<PieceKind, 6> pieceKinds = GamePieceKinds10();
};

/// The game's level of each kind.
Level10Setup Level10SetupOf(LevelType type);

/// Stars earned by a score: 0 below the first threshold, up to 3.
int StarLevel(int score, int score1Star, int score2Star, int score3Star);
/// Minutes and seconds as "m:ss" ({0}:{1:00}).
std::string MinutesSeconds(int minutes, int seconds);
