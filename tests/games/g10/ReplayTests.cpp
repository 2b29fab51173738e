// The replay of a match-three play without a scene: the log's text form and its bounds, and a
// plain-board play recorded step by step as the board component runs it, replayed to the same
// points; then every kind of damage to such a log, each refused for what it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Random.h"
#include "games/g10/Board10.h"
#include "games/g10/Level10Rules.h"
#include "games/g10/PlayLog10.h"
#include "games/g10/Replay10.h"
#include "tests/games/g10/PlainBoardPlay.h"

namespace {

using play10::Step;
using play10::StepKind;

TEST(PlayLogText, EveryStepReadsBackAsItWasWritten) {
    const std::vector<Step> steps = {
        {.kind = StepKind::Fill, .a = 17},
        {.kind = StepKind::Clear},
        {.kind = StepKind::MovesFound},
        {.kind = StepKind::Swap, .a = 3, .b = 4, .c = 3, .d = 5, .ms = 1234},
        {.kind = StepKind::Resolve, .a = 0},
        {.kind = StepKind::Swap, .a = 0, .b = 0, .c = 1, .d = 0, .ms = 2000},
        {.kind = StepKind::Undo, .a = 1},
        {.kind = StepKind::NoMoves},
        {.kind = StepKind::End, .a = 4100, .ms = 19000},
    };
    const std::string text = play10::Encode(steps);
    // The text order differs from the field order for the end step: its time comes first, then the
    // points held in `a`. The numbers after r and u name a swap by its place among the swaps,
    // counted from 0, so u1 undoes the second one.
    EXPECT_EQ(text, "m3.1 f17 c h s3,4,3,5,1234 r0 s0,0,1,0,2000 u1 g e19000,4100");
    const play10::ParseResult parsed = play10::Parse(text);
    ASSERT_TRUE(parsed.Ok()) << parsed.error->reason;
    EXPECT_EQ(parsed.steps, steps);
}

TEST(PlayLogText, AnythingButTheVersionOneFormIsRefused) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // The reasons are compared word for word, so each input must fail at the check meant for it.
    // "m3.10" shows that the version is matched whole and not as a prefix, and a doubled or
    // trailing space counts as an empty, unknown step. The last case passes its length because the
    // text holds a zero byte: "m3.1 f1" is 7 characters, and without the 8 the string would stop
    // there and be a valid log.
    const Case cases[] = {
        {"", "unknown log version"},
        {"m3.2 f1", "unknown log version"},
        {"m3.10 f1", "unknown log version"},
        {"M3.1 f1", "unknown log version"},
        {"m3.1  f1", "unknown step"},
        {"m3.1 f1 ", "unknown step"},
        {"m3.1 f0", "malformed step"},
        {"m3.1 f-1", "malformed step"},
        {"m3.1 f+1", "malformed step"},
        {"m3.1 f1x", "trailing characters in a step"},
        {"m3.1 s1,2,3", "malformed step"},
        {"m3.1 s1,2,3,4", "malformed step"},
        {"m3.1 s1,2,3,4,", "malformed step"},
        {"m3.1 s1;2,3,4,5", "malformed step"},
        {"m3.1 f9999999999999999999", "malformed step"},
        {"m3.1 f1000001", "malformed step"},
        {"m3.1 e86400001,0", "malformed step"},
        {"m3.1 r", "malformed step"},
        {"m3.1 e10,0 f1", "a step after the end"},
        {"m3.1 z", "unknown step"},
        {std::string("m3.1 f1\0", 8), "trailing characters in a step"},
    };
    for (const Case& c : cases) {
        const play10::ParseResult parsed = play10::Parse(c.text);
        // Must stop the test on a log that parses, since the next line reads through the error.
        ASSERT_FALSE(parsed.Ok()) << c.text;
        EXPECT_EQ(parsed.error->reason, c.reason) << c.text;
        EXPECT_TRUE(parsed.steps.empty());
    }
}

TEST(PlayLogText, ALogOverItsBoundsIsRefusedBeforeItIsRead) {
    play10::LogLimits limits;
    limits.maxBytes = 64;
    limits.maxSteps = 3;
    std::string big = "m3.1";
    while (big.size() <= 64) big += " c";
    // The text grows by 2 bytes from 4 until it passes 64, so it is 66 bytes with 31 steps. That
    // breaks both limits, and the size has to be the one reported. The next log is only 12 bytes
    // long, so the step count alone refuses it, while exactly three steps still pass.
    EXPECT_EQ(play10::Parse(big, limits).error->reason, "log too large");
    EXPECT_EQ(play10::Parse("m3.1 c c c c", limits).error->reason, "too many steps");
    EXPECT_TRUE(play10::Parse("m3.1 c c c", limits).Ok());
}

// A play that draws from the process-wide source can be replayed from a stream only if both give
// the same number at every draw; the first difference would lead to another board.
TEST(PlayRandom, AStreamDrawsTheProcessSourcesSequenceForItsSeed) {
    RandomStream stream(12345);
    Random::InitState(12345);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(stream.Range(0, 6), Random::Range(0, 6));
}

TEST(Replay, APlainBoardPlayReplaysToItsOwnPointsForEveryLevel) {
    struct Case {
        LevelType level;
        uint32_t seed;
    };
    for (const Case c : {Case{LevelType::Moves, 1}, Case{LevelType::Moves, 987654321}, Case{LevelType::Obstacle, 7},
                         Case{LevelType::Timer, 42}}) {
        const Level10Setup setup = Level10SetupOf(c.level);
        const RecordedPlay play = PlayOnThePlainBoard(c.seed, setup, 1200);
        // Without this, a play that cleared nothing would match a replay that did nothing, 0
        // against 0.
        ASSERT_GT(play.boardPoints, 0) << "seed " << c.seed;
        const ReplayResult10 replay = Replay10(c.seed, setup, play.log);
        ASSERT_TRUE(replay.Ok()) << replay.reason << " seed " << c.seed;
        EXPECT_EQ(replay.boardPoints, play.boardPoints) << "seed " << c.seed;
        EXPECT_EQ(replay.extraPoints, 1200);
        EXPECT_EQ(replay.points, play.points);
        EXPECT_LT(replay.work, ReplayLimits10{}.maxWork / 4) << "a real play stays far under the budget";
    }
}

TEST(Replay, TheSameLogFromAnotherSeedIsNotThePlay) {
    const Level10Setup setup = Level10SetupOf(LevelType::Moves);
    const RecordedPlay play = PlayOnThePlainBoard(5, setup, 0);
    // The log is well formed whatever the seed, so a refusal must be Illegal and not Malformed.
    const ReplayResult10 other = Replay10(6, setup, play.log);
    // Another board: a listed move of the first is most likely no move at all, and if the log
    // happens to replay, its points are the other board's.
    if (other.Ok()) EXPECT_NE(other.boardPoints, play.boardPoints);
    else EXPECT_EQ(other.outcome, ReplayOutcome10::Illegal);
}

// Text without `what` comes back unchanged. In the damage cases below that would leave a log that
// replays, so a pattern that is missing shows up as a failed outcome.
std::string ReplaceFirst(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

TEST(Replay, EveryDamageToARealLogIsRefusedForWhatItIs) {
    const uint32_t seed = 2024;
    const Level10Setup setup = Level10SetupOf(LevelType::Moves);
    const RecordedPlay play = PlayOnThePlainBoard(seed, setup, 3000);
    // The untouched log has to pass first, so that each refusal below comes from the damage alone.
    ASSERT_TRUE(Replay10(seed, setup, play.log).Ok());
    const size_t firstSwap = play.log.find(" s");
    const size_t firstSwapEnd = play.log.find(' ', firstSwap + 1);
    // Both positions are those of the spaces around the step. In "m3.1 f17 c h s3,4,3,5,1234 r0"
    // they are 12 and 26, which gives 13 characters from 13 on, the step without its spaces.
    const std::string swapToken = play.log.substr(firstSwap + 1, firstSwapEnd - firstSwap - 1);
    // The end step is the last one, so the text before this position is the whole play without its
    // end, ready for another end or for more steps.
    const size_t end = play.log.rfind(" e");

    struct Case {
        const char* what;
        std::string log;
        ReplayOutcome10 outcome;
    };
    // Malformed is for text that does not parse, Illegal for steps that parse but do not fit the
    // play, and OverBudget for too much work. The refill of 1000000 is the largest count the
    // parser is shown to let through, as 1000001 is refused above, so it gets as far as the
    // replay's budget. The added swap is resolved as number `play.moves`, which is the next free
    // number when every earlier swap was accepted: after 20 of them, numbered 0 to 19, it is 20.
    const Case cases[] = {
        {"cut before its end", play.log.substr(0, end), ReplayOutcome10::Malformed},
        {"cut in the middle of a step", play.log.substr(0, firstSwap + 4), ReplayOutcome10::Malformed},
        {"a swap of two cells apart", ReplaceFirst(play.log, swapToken, "s0,0,2,0,1000"), ReplayOutcome10::Illegal},
        {"a swap off the board", ReplaceFirst(play.log, swapToken, "s8,0,9,0,1000"), ReplayOutcome10::Illegal},
        {"a resolution of no swap", ReplaceFirst(play.log, " r0", " r99"), ReplayOutcome10::Illegal},
        {"a resolution twice", ReplaceFirst(play.log, " r0", " r0 r0"), ReplayOutcome10::Illegal},
        {"an undo of an accepted swap", ReplaceFirst(play.log, " r0", " u0"), ReplayOutcome10::Illegal},
        {"a move search that invents no moves", ReplaceFirst(play.log, " h", " g"), ReplayOutcome10::Illegal},
        {"swaps after the last move", play.log.substr(0, end) + " " + swapToken + " r" +
                                          std::to_string(play.moves) + play.log.substr(end),
         ReplayOutcome10::Illegal},
        {"more extra points than the clock left",
         play.log.substr(0, end) + " e20000,6000", ReplayOutcome10::Illegal},
        {"the end before the last swap", play.log.substr(0, end) + " e0,0", ReplayOutcome10::Illegal},
        {"times going back", ReplaceFirst(play.log, ",1000 ", ",999999 "), ReplayOutcome10::Illegal},
        {"endless refill", ReplaceFirst(play.log, " c", " f1000000 c"), ReplayOutcome10::OverBudget},
        {"another version", ReplaceFirst(play.log, "m3.1", "m3.2"), ReplayOutcome10::Malformed},
    };
    for (const Case& c : cases) {
        const ReplayResult10 replay = Replay10(seed, setup, c.log);
        EXPECT_EQ(replay.outcome, c.outcome) << c.what << ": " << replay.reason;
        // A refused log must not leave the points counted up to the refusal.
        EXPECT_EQ(replay.points, 0) << c.what;
    }
}

TEST(Replay, TheExtraPointsAreTheLogsUpToWhatTheClockLeft) {
    const Level10Setup setup = Level10SetupOf(LevelType::Moves);
    const RecordedPlay play = PlayOnThePlainBoard(77, setup, 0);
    const size_t end = play.log.rfind(" e");
    const std::string body = play.log.substr(0, end);
    // Ended at 20 s of a 60 s clock: 4000 points for the time left, and one frame's worth more.
    struct Case {
        int extra;
        bool ok;
    };
    // The 40 s left are worth 4000, so 100 a second, and the frame's margin is 34: 4034 is the
    // last value accepted and 4035 the first refused. 3990 shows that a smaller claim is taken as
    // it stands and not raised. 50000 equals the points cap but is still refused, because the
    // clock sets the bound.
    for (const Case c : {Case{0, true}, Case{3990, true}, Case{4000, true}, Case{4034, true}, Case{4035, false},
                         Case{50000, false}}) {
        const ReplayResult10 replay = Replay10(77, setup, body + " e20000," + std::to_string(c.extra));
        EXPECT_EQ(replay.Ok(), c.ok) << c.extra << ": " << replay.reason;
        if (c.ok) { EXPECT_EQ(replay.points, std::min(play.boardPoints + c.extra, 50000)); }
    }
}

}  // namespace

namespace {

// Only the yes or no is compared: the quick test must say yes exactly when the full list has an
// entry.
TEST(Replay, TheQuickMoveTestAgreesWithTheListedMovesOnManyBoards) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // The seed also picks the kind of board: every third one has 4 colours instead of 6, and
        // odd ones start with the obstacle level's pieces. Seeds 1, 2, 3 and 6 already cover the
        // four combinations.
        Board10 board(8, 8, GamePieceKinds10(), seed % 3 == 0 ? 4 : 6);
        RandomStream random(seed);
        board.random = &random;
        board.logs = false;
        board.Setup(seed % 2 ? Level10SetupOf(LevelType::Obstacle).initialPieces : std::vector<PiecePosition>{});
        board.Settle(0);
        EXPECT_EQ(board.HasPossibleMove(), !board.CheckPossibleMoves(false).empty()) << "seed " << seed;
        board.ClearGrid();
        // Compared again with no refill in between, so the two must also agree on a board that has
        // just been cleared.
        EXPECT_EQ(board.HasPossibleMove(), !board.CheckPossibleMoves(false).empty()) << "cleared, seed " << seed;
    }
}

}  // namespace
