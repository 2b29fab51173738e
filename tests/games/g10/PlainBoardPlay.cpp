/*
 * Plays one level on a bare board and logs each step beside the board call it stands for, so that
 * a replay can make the same calls in the same order. Clears reach the rules through the board's
 * observer, which also keeps the shown score and raises the flag that stops the loop. The board is
 * refilled to rest after each swap, accepted or undone, before moves are searched again.
 */
#include "tests/games/g10/PlainBoardPlay.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Random.h"
#include "games/g10/Board10.h"
#include "games/g10/PlayLog10.h"


namespace {
class Recorder final : public BoardObserver {
public:
    LevelRules10* rules = nullptr;
    bool possible = true;
    int shown = 0;
    bool over = false;
    void OnCleared(Piece& piece) override {
        if (rules->OnPieceCleared(piece.type, piece.score) != LevelEnd::None) over = true;
        // The rules go on counting while no move is possible, but the shown value stands still;
        // the next clear after a move is found takes in the whole sum.
        if (possible) shown = std::min(rules->currentScore, 50000);
    }
};

}  // namespace

RecordedPlay PlayOnThePlainBoard(uint32_t seed, const Level10Setup& setup, int extra) {
    Board10 board(setup.xDim, setup.yDim, setup.pieceKinds, setup.numColors);
    RandomStream random(seed);
    board.random = &random;
    LevelRules10 rules;
    rules.type = setup.type;
    rules.numMoves = setup.numMoves;
    rules.targetScore = setup.targetScore;
    Recorder recorder;
    recorder.rules = &rules;
    board.SetObserver(&recorder);
    board.Setup(setup.initialPieces);
    if (setup.type == LevelType::Obstacle) rules.CountObstacles(board);
    PlayLog10 log;
    log.StartClock(0);
    auto refill = [&] {
        for (;;) {
            for (;;) {
                // Logged before the call, so the step that returns false and ends the loop counts
                // too: two true and one false make three.
                log.FillStep();
                if (!board.FillStep(0)) break;
                board.inverse = !board.inverse;
            }
            log.Clear();
            if (!board.ClearAllValidMatches()) return;
        }
    };
    RecordedPlay play;
    refill();
    double now = 1;
    while (!recorder.over && play.moves < 60) {
        const std::vector<std::string> moves = board.CheckPossibleMoves(false);
        log.MoveSearch(!moves.empty());
        if (moves.empty()) {
            recorder.possible = board.isPossibleMoves = false;
            board.ClearGrid();
            refill();
            continue;
        }
        recorder.possible = board.isPossibleMoves = true;
        int x1, y1, x2, y2;
        if (std::sscanf(moves.front().c_str(), "Piece at (%d,%d) can move to (%d,%d)", &x1, &y1, &x2, &y2) != 4)
            break;
        Piece& first = *board.At(x1, y1);
        Piece& second = *board.At(x2, y2);
        const SwapCheck check = board.Swap(first, second);
        if (check == SwapCheck::Ignored) break;
        const int swap = log.Swap(x1, y1, x2, y2, now);
        board.MoveSwapped(first, second, 0);
        if (check == SwapCheck::Accepted) {
            log.Resolve(swap);
            board.ResolveSwap(first.id, second.id);
            ++play.moves;
            // Counted after the swap's own clears. Even when this ends the level, the refill below
            // still runs, so the last cascade is logged and scored.
            if (rules.OnMove() != LevelEnd::None) recorder.over = board.gameOver = true;
        } else {
            log.Undo(swap);
            board.UndoSwap(first, second, 0);
        }
        refill();
        now += 0.5;
    }
    log.End(now + 2, extra);
    play.log = log.Text();
    play.boardPoints = recorder.shown;
    play.points = std::min(recorder.shown + extra, 50000);
    return play;
}

