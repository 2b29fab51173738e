// A recorded snake play replays on the field's rules to exactly the points the play made, from
// its seed alone; the log's text form reads back to the same steps; and a log the game could not
// have written (a reversal, time going back, steps faster than the step timer, extra points the
// clock did not leave, an end before the last fruit, a second opening, a bomb that was not
// waiting, a check that found nothing, an early or second gift box, a field too small, steps
// after the end, an unknown version, huge numbers) is refused before it gives any points.
#include <gtest/gtest.h>

#include <string>

#include "games/g11/PlayLog11.h"
#include "games/g11/Replay11.h"
#include "tests/games/g11/PlainFieldPlay.h"

namespace {

// Replaces the first token starting with `prefix` (after the header) by `with` ("" removes it).
std::string Swapped(std::string log, const std::string& prefix, const std::string& with) {
    const size_t at = log.find(" " + prefix, 5);
    if (at == std::string::npos) return log;
    const size_t end = log.find(' ', at + 1);
    const size_t len = (end == std::string::npos ? log.size() : end) - at;
    return log.replace(at, len, with.empty() ? "" : " " + with);
}

// The log with `token` inserted before the first token starting with `before`.
std::string Inserted(std::string log, const std::string& before, const std::string& token) {
    const size_t at = log.find(" " + before, 5);
    return at == std::string::npos ? log : log.insert(at, " " + token);
}

// The log's end token replaced.
std::string WithEnd(const std::string& log, const std::string& end) {
    return log.substr(0, log.rfind(' ')) + " " + end;
}

TEST(SnakeReplay, RecordedPlaysReplayToExactlyThePointsTheyMade) {
    struct Case {
        uint32_t seed;
        PlainFieldPlayOptions options;
    } cases[] = {
        {1, {}},
        {7, {.takeBonus = false}},
        {123456789, {.walls = {14, 28}}},
        {4294967295u, {.walls = {51, 28}, .turnDelayFrames = 3}},
        {99, {.turnDelayFrames = 5}},
    };
    int multiplied = 0, hit = 0, activated = 0, checked = 0;
    for (const Case& c : cases) {
        const RecordedSnakePlay play = PlayOnThePlainField(c.seed, c.options);
        ASSERT_EQ(play.itemsTaken, 30) << "seed " << c.seed << ": the bot did not finish";
        const ReplayResult11 replay = Replay11(c.seed, play.log);
        ASSERT_TRUE(replay.Ok()) << "seed " << c.seed << ": " << replay.reason << "\n" << play.log;
        EXPECT_EQ(replay.points, play.points) << "seed " << c.seed;
        EXPECT_EQ(replay.fieldPoints, play.fieldPoints);
        EXPECT_EQ(replay.extraPoints, play.extraPoints);
        EXPECT_EQ(replay.multiplied, play.multiplied);
        EXPECT_EQ(replay.itemsTaken, 30);
        EXPECT_LE(play.log.size(), 4096u) << "a play's log stays small";
        multiplied += play.multiplied;
        hit += play.hits > 0;
        activated += play.log.find(" a") != std::string::npos;
        checked += play.log.find(" d") != std::string::npos;
        // Another seed lays other fruits: the same turns do not finish the play there.
        const ReplayResult11 other = Replay11(c.seed ^ 0x5a5a5a5au, play.log);
        EXPECT_FALSE(other.Ok() && other.points == play.points) << "seed " << c.seed;
    }
    EXPECT_GT(multiplied, 0) << "no case took the gift box";
    EXPECT_GT(hit, 0) << "no case hit anything";
    // The plays exercise every kind of step: bombs made touchable, and contact checks between
    // steps that found something (a pick-up laid on the tail moves away).
    EXPECT_EQ(activated, 5);
    EXPECT_GT(checked, 0) << "no log has a contact check";
}

TEST(SnakeReplay, TheTextFormReadsBackToTheSameSteps) {
    const RecordedSnakePlay play = PlayOnThePlainField(42);
    const play11::ParseResult parsed = play11::Parse(play.log);
    ASSERT_TRUE(parsed.Ok()) << parsed.error->reason;
    EXPECT_EQ(play11::Encode(parsed.steps), play.log);
    EXPECT_EQ(play.log.rfind("sn.1 w16,28 p ", 0), 0u) << play.log.substr(0, 40);
}

TEST(SnakeReplay, LogsTheGameCouldNotHaveWrittenAreRefused) {
    const uint32_t seed = 2024;
    const RecordedSnakePlay play = PlayOnThePlainField(seed);
    ASSERT_TRUE(Replay11(seed, play.log).Ok());
    const std::string& log = play.log;
    const std::string end = log.substr(log.rfind(' ') + 1);
    const auto firstTurn = log.substr(log.find(" t") + 1, log.find(' ', log.find(" t") + 1) - log.find(" t") - 1);
    // The heading before the first turn is right: a turn left reverses it.
    const int64_t firstTurnMs = std::stoll(firstTurn.substr(firstTurn.find(',') + 1));
    struct Case {
        const char* what;
        std::string log;
        ReplayOutcome11 outcome;
    } cases[] = {
        {"a reversal", Inserted(log, "t", "t0," + std::to_string(firstTurnMs)), ReplayOutcome11::Illegal},
        {"time going back", Inserted(log, "e", "t1,0"), ReplayOutcome11::Illegal},
        {"steps faster than the timer", Inserted(log, "t", "m40"), ReplayOutcome11::Illegal},
        {"more extra points than the clock left", WithEnd(log, end.substr(0, end.find(',')) + ",18000"),
         ReplayOutcome11::Illegal},
        {"an end before the last fruit", log.substr(0, log.find(" t")) + " e100,0", ReplayOutcome11::Illegal},
        {"a second opening", Inserted(log, "t", "p"), ReplayOutcome11::Illegal},
        {"no opening", Swapped(log, "p", ""), ReplayOutcome11::Illegal},
        {"a bomb not waiting", Inserted(log, "t", "a77"), ReplayOutcome11::Illegal},
        {"a check that found nothing", Inserted(log, "t", "d"), ReplayOutcome11::Illegal},
        {"a gift box before its time", Inserted(Swapped(log, "b", ""), "t", "b100"), ReplayOutcome11::Illegal},
        {"a second gift box", Inserted(log, "e", "b59000"), ReplayOutcome11::Illegal},
        {"a field too small", "sn.1 w3,5" + log.substr(log.find(' ', 5)), ReplayOutcome11::Illegal},
        {"a field too wide", "sn.1 w401,28" + log.substr(log.find(' ', 5)), ReplayOutcome11::Illegal},
        {"a step after the end", log + " m1", ReplayOutcome11::Malformed},
        {"no end", log.substr(0, log.rfind(' ')), ReplayOutcome11::Malformed},
        {"another version", "sn.2" + log.substr(4), ReplayOutcome11::Malformed},
        {"the other game's version", "m3.1" + log.substr(4), ReplayOutcome11::Malformed},
        {"a huge time", Inserted(log, "e", "t1,999999999999"), ReplayOutcome11::Malformed},
        {"a heading past down", Inserted(log, "e", "t4,1"), ReplayOutcome11::Malformed},
        {"no steps at all", "sn.1", ReplayOutcome11::Malformed},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.log, log) << c.what << ": the case changed nothing";
        const ReplayResult11 r = Replay11(seed, c.log);
        EXPECT_EQ(r.outcome, c.outcome) << c.what << ": " << ReplayOutcomeName(r.outcome) << ", " << r.reason;
        EXPECT_EQ(r.points, 0) << c.what;
    }
}

TEST(SnakeReplay, MoreWorkThanItsBudgetStopsTheReplay) {
    const RecordedSnakePlay play = PlayOnThePlainField(5);
    ReplayLimits11 limits;
    limits.maxWork = 100;
    const ReplayResult11 r = Replay11(5, play.log, limits);
    EXPECT_EQ(r.outcome, ReplayOutcome11::OverBudget) << r.reason;
    EXPECT_EQ(r.points, 0);
}

TEST(SnakeReplay, ACPUBudgetRunOutStopsTheReplay) {
    const RecordedSnakePlay play = PlayOnThePlainField(5);
    ReplayLimits11 limits;
    int asked = 0;
    limits.outOfTime = [&] { return ++asked > 2; };
    const ReplayResult11 r = Replay11(5, play.log, limits);
    EXPECT_EQ(r.outcome, ReplayOutcome11::OverBudget) << r.reason;
    EXPECT_EQ(asked, 3);
}

}  // namespace
