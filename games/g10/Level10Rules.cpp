/*
 * Keeps a level's running score, moves, obstacles and clock, and answers each event with None, Win
 * or Lose. Moves levels are decided by OnMove, timer levels by Tick, and obstacle levels are won
 * in OnPieceCleared but lost in OnMove. CountObstacles adds to the count, so it should run once,
 * after the obstacles are placed and before any is cleared.
 */
#include "games/g10/Level10Rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void LevelRules10::CountObstacles(const Board10& board) {
    for (PieceType obstacle : obstacleTypes)
        numObstaclesLeft += static_cast<int>(board.GetPiecesOfType(obstacle).size());
}

LevelEnd LevelRules10::OnMove() {
    ++movesUsed;
    // Equality makes this decide only on the last move; later calls return None.
    if (movesUsed != numMoves) return LevelEnd::None;
    if (type == LevelType::Moves) return currentScore < targetScore ? LevelEnd::Lose : LevelEnd::Win;
    if (type == LevelType::Obstacle && numObstaclesLeft > 0) return LevelEnd::Lose;
    return LevelEnd::None;
}

LevelEnd LevelRules10::OnPieceCleared(PieceType pieceType, int score) {
    currentScore += score;
    if (type != LevelType::Obstacle) return LevelEnd::None;
    LevelEnd end = LevelEnd::None;
    for (PieceType obstacle : obstacleTypes) {
        if (obstacle != pieceType) continue;
        --numObstaclesLeft;
        if (numObstaclesLeft == 0) {
            // Each unused move adds 1000: winning with 15 of 20 moves used gives 5000, on top of
            // the piece's own score added above.
            currentScore += (numMoves - movesUsed) * 1000;
            end = LevelEnd::Win;
        }
    }
    return end;
}

LevelEnd LevelRules10::Tick(float deltaTime) {
    // Once time is out the timer stops and the result is not reported again.
    if (timeOut) return LevelEnd::None;
    timer += deltaTime;
    if (timeInSeconds - timer > 0) return LevelEnd::None;
    timeOut = true;
    return currentScore < targetScore ? LevelEnd::Lose : LevelEnd::Win;
}

std::string LevelRules10::RemainingTimeText() const {
    const float remaining = static_cast<float>(timeInSeconds) - timer;
    const int minutes = static_cast<int>(std::max(remaining / 60.0f, 0.0f));
    // fmod keeps the sign of its input, so the clamp holds an overrun clock at 0:00; 65.5 seconds
    // left reads 1:05.
    const int seconds = static_cast<int>(std::max(std::fmod(remaining, 60.0f), 0.0f));
    return MinutesSeconds(minutes, seconds);
}

std::array<PieceKind, 6> GamePieceKinds10() {
    std::array<PieceKind, 6> kinds = DefaultPieceKinds();
    for (PieceKind& kind : kinds) kind.score = 50;
    kinds[static_cast<int>(PieceType::Bubble)].score = 100;
    return kinds;
}

Level10Setup Level10SetupOf(LevelType type) {
    Level10Setup setup;
    setup.type = type;
    if (type == LevelType::Obstacle)
        setup.initialPieces = {
            {PieceType::Bubble, 2, 3},   {PieceType::Bubble, 5, 3},      {PieceType::Bubble, 3, 5},
            {PieceType::Bubble, 4, 5},   {PieceType::Bubble, 1, 6},      {PieceType::Bubble, 6, 6},
            {PieceType::RowClear, 1, 1}, {PieceType::ColumnClear, 6, 1}, {PieceType::Rainbow, 4, 2}};
    return setup;
}

int StarLevel(int score, int score1Star, int score2Star, int score3Star) {
    // Expects ascending thresholds, each inclusive: with 1000, 2000 and 3000, a score of 2000
    // earns 2 and 999 earns 0.
    if (score1Star <= score && score < score2Star) return 1;
    if (score2Star <= score && score < score3Star) return 2;
    return score >= score3Star ? 3 : 0;
}

std::string MinutesSeconds(int minutes, int seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", minutes, seconds);
    return buffer;
}
