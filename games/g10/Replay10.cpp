/*
 * Runs a logged play again on a fresh board and works out its points. The text overload parses the
 * log and passes the steps to the main one, which seeds the board, attaches a Counter as its
 * observer and applies the steps in order. Clears reach the score through the Counter, while swaps
 * are kept in a list that later Resolve and Undo steps refer to by number. The first step that
 * breaks a rule or the work budget ends the replay with no points.
 */
#include "games/g10/Replay10.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Random.h"
#include "games/g10/Board10.h"
#include "games/g10/Frame10.h"

using play10::Step;
using play10::StepKind;

namespace {

/// The level's counting and the points display, as the level and HUD components keep them: the
/// display follows the running score only while the board has moves (a board cleared for want of
/// moves counts its clears into the score, shown with the next clear after the refill).
class Counter final : public BoardObserver {
public:
    // Keeps references, so the rules and the board must outlive the counter.
    Counter(LevelRules10& rules, Board10& board) : rules_(rules), board_(board) {}
    bool possibleMoves = true;
    int shown = 0;
    bool over = false;

    void OnCleared(Piece& piece) override {
        const LevelEnd end = rules_.OnPieceCleared(piece.type, piece.score);
        // While possibleMoves is false the score still grows in rules_, but shown keeps its old
        // value until a later clear.
        if (possibleMoves) shown = std::clamp(rules_.currentScore, 0, kMaximumScoreAllowed10);
        if (end != LevelEnd::None) Over();
    }
    void Over() {
        over = true;
        board_.gameOver = true;
    }

private:
    LevelRules10& rules_;
    Board10& board_;
};

// Pieces are kept by id rather than by pointer, because other steps may clear them before the swap
// is resolved or undone.
struct SwapRecord {
    PieceId first, second;
    bool accepted = false;
    bool done = false;
};

}  // namespace

ReplayResult10 Replay10(uint32_t seed, const Level10Setup& setup, const std::vector<Step>& steps,
                        const ReplayLimits10& limits) {
    ReplayResult10 result;
    // Each refusal goes through here, so a refused replay carries no points, while the work done
    // so far stays in the result.
    auto stop = [&](ReplayOutcome10 outcome, std::string reason) {
        result.outcome = outcome;
        result.reason = std::move(reason);
        result.boardPoints = result.extraPoints = result.points = 0;
        return result;
    };
    // Checked before the board is built, so the setup cannot ask for one larger than 64 by 64.
    if (setup.xDim <= 0 || setup.yDim <= 0 || setup.xDim > 64 || setup.yDim > 64)
        return stop(ReplayOutcome10::Malformed, "no such board");

    Board10 board(setup.xDim, setup.yDim, setup.pieceKinds, setup.numColors);
    RandomStream random(seed);
    // The random stream and the observer are attached before Setup, so that what Setup draws or
    // clears already goes through them.
    board.random = &random;
    board.logs = false;
    LevelRules10 rules;
    rules.type = setup.type;
    rules.numMoves = setup.numMoves;
    rules.targetScore = setup.targetScore;
    rules.timeInSeconds = setup.timeInSeconds;
    Counter counter(rules, board);
    board.SetObserver(&counter);
    board.Setup(setup.initialPieces);
    // Needs the pieces that Setup has placed.
    if (setup.type == LevelType::Obstacle) rules.CountObstacles(board);

    std::vector<SwapRecord> swaps;
    int64_t lastMs = 0;
    bool ended = false;
    int64_t nextTimeCheck = 64;
    // Charges work before it is done and returns false when the replay must stop. Using exactly
    // maxWork is still allowed. The outOfTime callback is asked at the first charge that reaches
    // the mark: going from 63 to 71 units asks it and moves the mark to 135.
    auto spend = [&](int64_t units) {
        result.work += units;
        if (result.work > limits.maxWork) return false;
        if (limits.outOfTime && result.work >= nextTimeCheck) {
            nextTimeCheck = result.work + 64;
            if (limits.outOfTime()) return false;
        }
        return true;
    };
    // A 60-second timer level takes swaps up to 60340 ms. The value -1 means that the level has no
    // time limit.
    const int64_t levelEndMs = setup.type == LevelType::Timer ? setup.timeInSeconds * 1000LL + 340 : -1;

    for (const Step& step : steps) {
        if (ended) return stop(ReplayOutcome10::Malformed, "a step after the end");
        switch (step.kind) {
            case StepKind::Fill:
                for (int32_t i = 0; i < step.a; ++i) {
                    // Charged per refill rather than per step, since one Fill token may carry a
                    // very large count.
                    if (!spend(1)) return stop(ReplayOutcome10::OverBudget, "too many refill steps");
                    if (board.FillStep(0)) board.inverse = !board.inverse;
                }
                break;
            case StepKind::Clear:
                if (!spend(1)) return stop(ReplayOutcome10::OverBudget, "too many clears");
                board.ClearAllValidMatches();
                break;
            case StepKind::Swap: {
                if (!spend(1)) return stop(ReplayOutcome10::OverBudget, "too many swaps");
                // Two swaps at the same millisecond are accepted; only going back in time is
                // refused.
                if (step.ms < lastMs) return stop(ReplayOutcome10::Illegal, "a swap earlier than the one before");
                if (levelEndMs >= 0 && step.ms > levelEndMs)
                    return stop(ReplayOutcome10::Illegal, "a swap after the level's time");
                lastMs = step.ms;
                // Cells (2,3) and (2,4) give 1 and pass; the diagonal (2,3) and (3,4) gives 2 and
                // is refused, as is a cell paired with itself.
                if (std::abs(step.a - step.c) + std::abs(step.b - step.d) != 1)
                    return stop(ReplayOutcome10::Illegal, "a swap of cells that are not neighbours");
                Piece* first = board.At(step.a, step.b);
                Piece* second = board.At(step.c, step.d);
                if (!first || !second) return stop(ReplayOutcome10::Illegal, "a swap off the board");
                const SwapCheck check = board.Swap(*first, *second);
                if (check == SwapCheck::Ignored) return stop(ReplayOutcome10::Illegal, "a swap the board refuses");
                board.MoveSwapped(*first, *second, 0);
                // Rejected swaps are recorded too, which keeps the list index equal to the swap
                // number in the log.
                swaps.push_back({first->id, second->id, check == SwapCheck::Accepted, false});
                break;
            }
            case StepKind::Resolve: {
                if (step.a < 0 || static_cast<size_t>(step.a) >= swaps.size())
                    return stop(ReplayOutcome10::Illegal, "a resolution of no swap");
                SwapRecord& swap = swaps[static_cast<size_t>(step.a)];
                // An accepted swap can be resolved once and a rejected one undone once. Neither
                // step is charged to the budget, because the swaps they need already were.
                if (!swap.accepted || swap.done)
                    return stop(ReplayOutcome10::Illegal, "a resolution of a swap not waiting for one");
                swap.done = true;
                board.ResolveSwap(swap.first, swap.second);
                // The timer level counts no moves: only its clock ends it.
                if (setup.type != LevelType::Timer && rules.OnMove() != LevelEnd::None) counter.Over();
                break;
            }
            case StepKind::Undo: {
                if (step.a < 0 || static_cast<size_t>(step.a) >= swaps.size())
                    return stop(ReplayOutcome10::Illegal, "an undo of no swap");
                SwapRecord& swap = swaps[static_cast<size_t>(step.a)];
                if (swap.accepted || swap.done)
                    return stop(ReplayOutcome10::Illegal, "an undo of a swap not waiting for one");
                swap.done = true;
                Piece* first = board.Get(swap.first);
                Piece* second = board.Get(swap.second);
                // If either piece is gone or being cleared, nothing is moved back, and the log is
                // still accepted.
                if (first && second && !first->beingCleared && !second->beingCleared)
                    board.UndoSwap(*first, *second, 0);
                break;
            }
            case StepKind::MovesFound:
            case StepKind::NoMoves: {
                if (!spend(8)) return stop(ReplayOutcome10::OverBudget, "too many move searches");
                // The search is run again and the log's claim is compared with it, so a log cannot
                // clear a board that still has moves.
                const bool found = board.HasPossibleMove();
                if (found != (step.kind == StepKind::MovesFound))
                    return stop(ReplayOutcome10::Illegal,
                                found ? "a board cleared that had moves" : "moves found on a board with none");
                // Must come before ClearGrid, so that the clears it makes count in the score
                // without changing the points shown.
                counter.possibleMoves = board.isPossibleMoves = found;
                if (!found) board.ClearGrid();
                break;
            }
            case StepKind::End: {
                if (step.ms < lastMs) return stop(ReplayOutcome10::Illegal, "an end before the last swap");
                // Time left in hundredths of a second, each worth one point. With a 60-second
                // clock and an end at 45678 ms, 6000 - 4567 = 1433 are left, so with the default
                // slack of 34 up to 1467 points pass. A clock that has run out counts as 0 left.
                const int64_t left = setup.clockSeconds * 100LL - step.ms / 10;
                if (step.a > std::max<int64_t>(0, left) + limits.extraSlack)
                    return stop(ReplayOutcome10::Illegal, "more extra points than the clock left");
                result.extraPoints = step.a;
                result.playMs = step.ms;
                ended = true;
                break;
            }
        }
    }
    if (!ended) return stop(ReplayOutcome10::Malformed, "the log has no end");
    result.outcome = ReplayOutcome10::Replayed;
    result.swaps = static_cast<int>(swaps.size());
    result.boardPoints = counter.shown;
    // The sum is capped again, since capped board points plus the extra points may exceed the
    // maximum.
    result.points = std::clamp(counter.shown + result.extraPoints, 0, kMaximumScoreAllowed10);
    return result;
}

ReplayResult10 Replay10(uint32_t seed, const Level10Setup& setup, std::string_view log,
                        const ReplayLimits10& limits) {
    const play10::ParseResult parsed = play10::Parse(log, limits.log);
    // A log that cannot be parsed gives a Malformed result with the parser's reason, and no board
    // is built.
    if (!parsed.Ok()) {
        ReplayResult10 result;
        result.outcome = ReplayOutcome10::Malformed;
        result.reason = parsed.error->reason;
        return result;
    }
    return Replay10(seed, setup, parsed.steps, limits);
}
