#pragma once
// Boards drawn as text for the match-three tests. One string per row, row 0 first; tokens are
// separated by spaces: a colour letter (O Y P R B G) is a normal piece of that colour, "-R" a row
// line piece and "|R" a column line piece of that colour, "*" a rainbow, "#" a bubble, "." empty.
#include <memory>
#include <string>
#include <vector>

#include "games/g10/Board10.h"

/// Counts what the board reports.
struct RecordingObserver : BoardObserver {
    int cleared = 0;
    int clearedScore = 0;
    int clearedBubbles = 0;
    int praises = 0;
    int spawnedNormals = 0;
    std::vector<std::pair<int, int>> clearedCells;
    std::vector<Piece> linesFired;
    void OnCleared(Piece& p) override {
        ++cleared;
        clearedScore += p.score;
        if (p.type == PieceType::Bubble) ++clearedBubbles;
        clearedCells.emplace_back(p.x, p.y);
    }
    void OnLineFired(Piece& p) override { linesFired.push_back(p); }
    void OnPraise() override { ++praises; }
    void OnSpawned(Piece& p) override {
        if (p.type == PieceType::Normal && p.y < 0) ++spawnedNormals;
    }
    bool WasCleared(int x, int y) const;
};

/// A board set up from rows of tokens.
std::unique_ptr<Board10> MakeBoard(const std::vector<std::string>& rows, BoardObserver* observer = nullptr);
/// The board as rows of tokens (same notation).
std::vector<std::string> Picture(const Board10& board);
/// A full board of random colours with no match on it, made by the board's own first fill.
std::unique_ptr<Board10> MakeSettledBoard(int xDim, int yDim, BoardObserver* observer = nullptr);
