// The server's check of a result and what each setting of verify_results credits for it, on real
// recorded match-three and snake logs and on quiz totals.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "games/g10/Level10Rules.h"
#include "games/g08/WordPlay08.h"
#include "server/verify/Bounds.h"
#include "server/verify/ReplayCheck.h"
#include "tests/games/g10/PlainBoardPlay.h"
#include "tests/games/g11/PlainFieldPlay.h"

namespace {

using namespace giostra::verify;

// Pins down how a reported score becomes a credited one. A test builds PlayFacts, CheckPlay turns
// them into a PlayCheck holding a verdict and sometimes a points total, and Decide weighs that
// check against the claim under one VerifyMode to give a Credit. Seeded match-three and snake
// plays are judged by replaying their log, quiz and word claims by whether the total can be
// reached, and other games by a bound on points for the time played. One check is often passed to
// Decide under several modes, so the verdict does not depend on the mode, only the credit does.
TEST(VerifyMode, OnlyTheThreeWordsAreModes) {
    EXPECT_EQ(ParseVerifyMode("off"), VerifyMode::Off);
    EXPECT_EQ(ParseVerifyMode("flag"), VerifyMode::Flag);
    EXPECT_EQ(ParseVerifyMode("enforce"), VerifyMode::Enforce);
    // Matching is exact: a capital letter, a trailing space or an empty text gives no mode at all
    // rather than falling back to one of the three.
    for (const char* text : {"", "Flag", "on", "enforce ", "1"}) EXPECT_FALSE(ParseVerifyMode(text)) << text;
    for (VerifyMode mode : {VerifyMode::Off, VerifyMode::Flag, VerifyMode::Enforce})
        EXPECT_EQ(ParseVerifyMode(VerifyModeName(mode)), mode);
}

// Gives the match-three tests one genuine recorded play, so that each test spoils a single thing
// (claim, log or seed) and the verdict can be put down to that change.
class MatchThreeCheck : public testing::Test {
protected:
    // Must not be 0, which the check takes as a play without a seed and leaves unverified.
    static constexpr uint32_t kSeed = 424242;
    // Runs before each test on a fresh fixture. The play has to be recorded with the same seed
    // that Facts hands over, or the log would be replayed on a different board.
    void SetUp() override { play = PlayOnThePlainBoard(kSeed, Level10SetupOf(LevelType::Moves), 1500); }
    // Returns the facts by value, so a test may change the seed or the log of its copy without
    // touching the recorded play. The time played stays unset: a seeded play with its log is
    // judged by the replay.
    PlayFacts Facts(int64_t claimed) const {
        return PlayFacts{.gameId = kMatchThreeGameId, .seed = kSeed, .claimed = claimed, .log = play.log};
    }
    RecordedPlay play;
};

TEST_F(MatchThreeCheck, AnHonestPlayIsVerifiedAndCreditedAsClaimedUnderEveryMode) {
    const PlayCheck check = CheckPlay(Facts(play.points));
    ASSERT_EQ(check.verdict, Verdict::Verified) << check.reason;
    EXPECT_EQ(check.verifiedPoints, play.points);
    // Off is left out because its credit carries no verdict, and the loop expects Verified in it.
    for (VerifyMode mode : {VerifyMode::Flag, VerifyMode::Enforce}) {
        const Credit credit = Decide(mode, check, play.points);
        EXPECT_TRUE(credit.accept);
        EXPECT_EQ(credit.credited, play.points);
        EXPECT_FALSE(credit.flagged);
        EXPECT_EQ(credit.verdict, Verdict::Verified);
    }
}

// A mismatch still carries the total the replay reached. That total is what lets enforce accept
// the play and correct the points instead of turning it away.
TEST_F(MatchThreeCheck, ATamperedClaimIsMarkedAndEnforceCreditsTheReplay) {
    const PlayCheck check = CheckPlay(Facts(50000));
    ASSERT_EQ(check.verdict, Verdict::Mismatch) << check.reason;
    // An empty optional is unequal to any number, so this also proves that a total is there.
    ASSERT_EQ(check.verifiedPoints, play.points);
    ASSERT_LT(play.points, 50000);
    struct Case {
        VerifyMode mode;
        int64_t credited;
        bool flagged;
        std::optional<Verdict> verdict;
    };
    // With 50000 claimed, off credits 50000 with no mark and no verdict, flag credits 50000 but
    // marks it, and enforce credits the replay's points and marks it too.
    for (const Case c : {Case{VerifyMode::Off, 50000, false, std::nullopt},
                         Case{VerifyMode::Flag, 50000, true, Verdict::Mismatch},
                         Case{VerifyMode::Enforce, play.points, true, Verdict::Mismatch}}) {
        const Credit credit = Decide(c.mode, check, 50000);
        EXPECT_TRUE(credit.accept) << VerifyModeName(c.mode);
        EXPECT_EQ(credit.credited, c.credited) << VerifyModeName(c.mode);
        EXPECT_EQ(credit.flagged, c.flagged) << VerifyModeName(c.mode);
        EXPECT_EQ(credit.verdict, c.verdict) << VerifyModeName(c.mode);
    }
}

TEST_F(MatchThreeCheck, ALogThatDoesNotReplayIsRefusedUnderFlagAndEnforce) {
    struct Case {
        const char* what;
        PlayFacts facts;
    };
    // Starts from the genuine log and adds two bytes at a time, so it ends just one or two bytes
    // past the limit and tests the edge rather than some far larger size.
    std::string oversized = play.log;
    while (oversized.size() <= CheckLimits{}.maxLogBytes) oversized += " c";
    // The recorded end step is cut off first, so that the illegal swap comes before an end and not
    // after one. Cells 0,0 and 5,5 are not neighbours, and the new end bears the swap's own time
    // so that the two stay in order.
    const std::string illegal = play.log.substr(0, play.log.rfind(" e")) + " s0,0,5,5,99999999 e99999999,0";
    PlayFacts wrongSeed = Facts(play.points);
    wrongSeed.seed = kSeed + 1;
    const Case cases[] = {
        {"malformed", PlayFacts{.gameId = kMatchThreeGameId, .seed = kSeed, .claimed = 10, .log = "m3.1 q"}},
        {"oversized", PlayFacts{.gameId = kMatchThreeGameId, .seed = kSeed, .claimed = 10, .log = oversized}},
        {"an illegal swap", PlayFacts{.gameId = kMatchThreeGameId, .seed = kSeed, .claimed = 10, .log = illegal}},
    };
    for (const Case& c : cases) {
        const PlayCheck check = CheckPlay(c.facts);
        EXPECT_EQ(check.verdict, Verdict::Refused) << c.what << ": " << check.reason;
        EXPECT_FALSE(check.verifiedPoints) << c.what;
        // A refused log leaves no total to fall back on, so even flag, which lets a mismatch
        // through with a mark, turns the play away. Off takes it all the same.
        EXPECT_FALSE(Decide(VerifyMode::Flag, check, c.facts.claimed).accept) << c.what;
        EXPECT_FALSE(Decide(VerifyMode::Enforce, check, c.facts.claimed).accept) << c.what;
        EXPECT_TRUE(Decide(VerifyMode::Off, check, c.facts.claimed).accept) << c.what;
    }
    // Another seed's board: the log's moves are not moves there, or give other points.
    const PlayCheck other = CheckPlay(wrongSeed);
    EXPECT_NE(other.verdict, Verdict::Verified) << other.reason;
}

TEST_F(MatchThreeCheck, APlayWithNothingToReplayIsUnverifiedAndMarked) {
    // A play with no seed could not be recorded: credited as claimed and marked, whatever the mode.
    PlayFacts noSeed = Facts(1234);
    // The log is still there, but without the seed the board it was played on cannot be rebuilt.
    // Match-three has no time bound to fall back on either, so the verdict is Unverified and not
    // Plausible.
    noSeed.seed = 0;
    const PlayCheck check = CheckPlay(noSeed);
    EXPECT_EQ(check.verdict, Verdict::Unverified) << check.reason;
    // Tells this case from a log that was not sent. Both are Unverified, but enforce takes this
    // one and refuses points that come without their log.
    EXPECT_FALSE(check.logMissing);
    const Credit flag = Decide(VerifyMode::Flag, check, 1234);
    const Credit enforce = Decide(VerifyMode::Enforce, check, 1234);
    EXPECT_TRUE(flag.accept && enforce.accept);
    EXPECT_EQ(flag.credited, 1234);
    EXPECT_EQ(enforce.credited, 1234);
    EXPECT_TRUE(flag.flagged && enforce.flagged);
}

// The seed is known here, so a log was due. Enforce turns on whether anything is claimed: even 1
// point is refused while 0 is taken, and flag credits all three claims with a mark.
TEST_F(MatchThreeCheck, PointsWithoutTheLogOfASeededPlayAreRefusedUnderEnforceOnly) {
    struct Case {
        int64_t claimed;
        bool enforceAccepts;
    };
    // A play left through the exit panel hands back 0 with no log: nothing to gain, so taken.
    for (const Case c : {Case{1234, false}, Case{1, false}, Case{0, true}}) {
        PlayFacts noLog = Facts(c.claimed);
        noLog.log = {};
        const PlayCheck check = CheckPlay(noLog);
        EXPECT_EQ(check.verdict, Verdict::Unverified) << c.claimed;
        const Credit flag = Decide(VerifyMode::Flag, check, c.claimed);
        EXPECT_TRUE(flag.accept && flag.flagged) << c.claimed;
        EXPECT_EQ(flag.credited, c.claimed);
        const Credit enforce = Decide(VerifyMode::Enforce, check, c.claimed);
        EXPECT_EQ(enforce.accept, c.enforceAccepts) << c.claimed;
        EXPECT_TRUE(enforce.flagged) << c.claimed;
        // The verdict is kept in the credit even when the play is not accepted.
        EXPECT_EQ(enforce.verdict, Verdict::Unverified);
        EXPECT_TRUE(Decide(VerifyMode::Off, check, c.claimed).accept);
    }
}

TEST_F(MatchThreeCheck, AReplayStaysWithinItsCpuBudget) {
    const PlayCheck check = CheckPlay(Facts(play.points));
    ASSERT_EQ(check.verdict, Verdict::Verified);
    EXPECT_LT(check.cpu, CheckLimits{}.cpuBudget);
    // With no budget at all the replay stops at its first look at the clock.
    CheckLimits none;
    // Time spent cannot be below zero, so a negative budget is exceeded even if the clock has not
    // moved yet.
    none.cpuBudget = std::chrono::microseconds(-1);
    const PlayCheck starved = CheckPlay(Facts(play.points), none);
    // Running out of budget gives the same verdict as an illegal log, and only the reason text
    // tells them apart.
    EXPECT_EQ(starved.verdict, Verdict::Refused);
    EXPECT_NE(starved.reason.find("over budget"), std::string::npos) << starved.reason;
}

TEST(SnakeCheck, EachClaimGetsItsVerdictAndEachModeItsCredit) {
    constexpr uint32_t kSeed = 1107;
    const RecordedSnakePlay play = PlayOnThePlainField(kSeed, {.steerAfter = 30});
    ASSERT_EQ(play.itemsTaken, 30);
    ASSERT_LT(play.points, 50000) << "a total under the cap tells a tampered claim apart";
    std::string oversized = play.log;
    while (oversized.size() <= CheckLimits{}.maxLogBytes) oversized += " d";
    // Puts an extra turn just before the first recorded one. The log must hold at least one turn:
    // without it find returns npos and the second substr throws.
    const std::string reversal = play.log.substr(0, play.log.find(" t")) + " t0,1" + play.log.substr(play.log.find(" t"));
    struct Case {
        const char* what;
        int64_t seed;
        int64_t claimed;
        std::string log;
        Verdict verdict;
        // Empty when no replay ran to its end, which includes the Plausible row: a bound accepts a
        // claim without working out a total of its own.
        std::optional<int64_t> verified;
        // What flag and enforce credit; -1 refuses (422, nothing written).
        int64_t flag, enforce;
    };
    // The same 50000 is a mismatch with the seed and plausible without it, since with no seed the
    // log cannot be replayed and only the bound is left.
    const Case cases[] = {
        {"an honest play", kSeed, play.points, play.log, Verdict::Verified, play.points, play.points, play.points},
        {"a tampered claim", kSeed, 50000, play.log, Verdict::Mismatch, play.points, 50000, play.points},
        {"another seed's play", kSeed + 1, play.points, play.log, Verdict::Refused, std::nullopt, -1, -1},
        {"a turn into itself", kSeed, play.points, reversal, Verdict::Refused, std::nullopt, -1, -1},
        {"an oversized log", kSeed, play.points, oversized, Verdict::Refused, std::nullopt, -1, -1},
        {"the other game's log", kSeed, play.points, "m3.1 f3 c e0,0", Verdict::Refused, std::nullopt, -1, -1},
        {"points and no log", kSeed, play.points, "", Verdict::Unverified, std::nullopt, play.points, -1},
        {"nothing and no log", kSeed, 0, "", Verdict::Unverified, std::nullopt, 0, 0},
        // A play rolled before plays had seeds is held to the snake's bound.
        {"no seed", 0, 50000, play.log, Verdict::Plausible, std::nullopt, 50000, 50000},
    };
    for (const Case& c : cases) {
        // The time played feeds the bound for the row without a seed; the rows with a seed are
        // settled by the log or by its absence.
        const PlayFacts facts{.gameId = kSnakeGameId, .seed = c.seed, .claimed = c.claimed, .log = c.log,
                              .playedSeconds = 60};
        const PlayCheck check = CheckPlay(facts);
        // Compared by name so that a failure prints the verdicts as words.
        EXPECT_EQ(VerdictName(check.verdict), std::string(VerdictName(c.verdict))) << c.what << ": " << check.reason;
        EXPECT_EQ(check.verifiedPoints, c.verified) << c.what;
        EXPECT_LT(check.cpu, CheckLimits{}.cpuBudget) << c.what;
        for (const auto& [mode, credited] : {std::pair{VerifyMode::Flag, c.flag}, std::pair{VerifyMode::Enforce, c.enforce}}) {
            const Credit credit = Decide(mode, check, c.claimed);
            // Refusal needs a value of its own, as 0 is a valid credit: the row with no points and
            // no log is accepted at 0.
            EXPECT_EQ(credit.accept, credited >= 0) << c.what << " under " << VerifyModeName(mode);
            if (credit.accept) { EXPECT_EQ(credit.credited, credited) << c.what << " under " << VerifyModeName(mode); }
            if (credit.accept) {
                // Only Verified and Plausible go unmarked. A mismatch corrected by enforce is
                // still marked, and so is an unverified play credited as claimed.
                EXPECT_EQ(credit.flagged, c.verdict != Verdict::Verified && c.verdict != Verdict::Plausible)
                    << c.what << " under " << VerifyModeName(mode);
            }
        }
    }
}

TEST(QuizCheck, ATotalNoTapsCouldGiveIsRefusedUnderEnforceAndMarkedUnderFlag) {
    struct Case {
        int correct;
        int64_t claimed;
        Verdict verdict;
    };
    // 30000 lies between two totals that are taken, 20000 and 44000, so the check looks for
    // reachable totals and is no mere ceiling. 1 << 40 would become 0 if cut to 32 bits, so it
    // shows the claim is judged at full width. With 0 as the correct answer the same 30000 is only
    // unverified.
    for (const Case c : {Case{2, 44000, Verdict::Verified}, Case{2, 45234, Verdict::Verified},
                         Case{2, 20000, Verdict::Verified}, Case{2, 30000, Verdict::Mismatch},
                         Case{2, 999999, Verdict::Mismatch}, Case{2, -5, Verdict::Mismatch},
                         Case{2, int64_t{1} << 40, Verdict::Mismatch}, Case{0, 30000, Verdict::Unverified}}) {
        const PlayFacts facts{.gameId = kQuizGameId, .claimed = c.claimed, .correctAnswer = c.correct,
                              .percentPoints = 100};
        const PlayCheck check = CheckPlay(facts);
        EXPECT_EQ(check.verdict, c.verdict) << c.claimed << ": " << check.reason;
        const Credit flag = Decide(VerifyMode::Flag, check, c.claimed);
        const Credit enforce = Decide(VerifyMode::Enforce, check, c.claimed);
        EXPECT_TRUE(flag.accept) << c.claimed;
        EXPECT_EQ(flag.credited, c.claimed);
        EXPECT_EQ(flag.flagged, c.verdict != Verdict::Verified) << c.claimed;
        // Unlike a match-three mismatch, which enforce credits at the replayed total, a quiz
        // mismatch is refused outright.
        EXPECT_EQ(enforce.accept, c.verdict != Verdict::Mismatch) << c.claimed;
        if (enforce.accept) { EXPECT_EQ(enforce.credited, c.claimed); }
    }
}

TEST(PlayBounds, AClaimAboveWhatTheRulesGiveInTheTimePlayedIsImplausible) {
    // Backend ids: 2 archery (46 800 in 29.2 s at 100 %), 5 the maze (21 080 in 10.2 s), 7 the
    // bubbles (30 180, 1 417 a second), 9 the ring game (25 000 however long), 1 the lane runner
    // (3 724 at once, then about 1 925 a second). The server adds its margin to the time played.
    const int64_t m = kPlayTimeMarginSeconds;
    struct Case {
        int gameId, percent;
        std::optional<int64_t> seconds;
        int64_t claimed;
        Verdict verdict;
    };
    // The divisors 29 and 30 sit on either side of archery's 29.2 seconds, so the first claim is
    // just too fast and the second just slow enough. A percentage of 0 allows the same 46800 as
    // 100, while 150 admits 3 * 23100 = 69300. With the time unknown only the game's highest total
    // holds.
    const Case cases[] = {
        {2, 100, 60, 46800, Verdict::Plausible},
        {2, 100, 60, 46801, Verdict::Implausible},
        {2, 0, 600, 46800, Verdict::Plausible},
        {2, 150, 600, 3 * (22500 + 600), Verdict::Plausible},
        {2, 100, 0, 46800, Verdict::Implausible},
        {2, 100, 0, 46800 * m / 29, Verdict::Implausible},
        {2, 100, 0, 46800 * m / 30, Verdict::Plausible},
        {2, 100, std::nullopt, 46800, Verdict::Plausible},
        {2, 100, std::nullopt, 46801, Verdict::Implausible},
        {5, 100, 11 - m, 21080, Verdict::Plausible},
        {5, 100, 8 - m, 21080, Verdict::Implausible},
        {7, 100, 21 - m, 29757, Verdict::Plausible},
        {7, 100, 21 - m, 29758, Verdict::Implausible},
        {7, 100, 3600, 30181, Verdict::Implausible},
        {9, 100, 0, 25000, Verdict::Plausible},
        {9, 100, 0, 25001, Verdict::Implausible},
        {1, 100, 0, 3724 + 1924 * m, Verdict::Plausible},
        {1, 100, 0, 3724 + 1925 * m + 1, Verdict::Implausible},
        {1, 100, 3600, 77224, Verdict::Plausible},
        {1, 100, 3600, 77225, Verdict::Implausible},
        {12, 100, 14 - m, 50000, Verdict::Plausible},
        {12, 100, 0, 50000, Verdict::Implausible},
        {11, 100, 0, 0, Verdict::Plausible},
    };
    for (const Case& c : cases) {
        const PlayFacts facts{.gameId = c.gameId, .claimed = c.claimed, .percentPoints = c.percent,
                              .playedSeconds = c.seconds};
        const PlayCheck check = CheckPlay(facts);
        const std::string what = "game " + std::to_string(c.gameId) + " at " + std::to_string(c.percent) + " %, " +
                                 (c.seconds ? std::to_string(*c.seconds) + " s" : "time unknown") + ", " +
                                 std::to_string(c.claimed);
        EXPECT_EQ(VerdictName(check.verdict), std::string(VerdictName(c.verdict))) << what;
        if (check.verdict == Verdict::Implausible) {
            // For an implausible claim this field carries the most the bound allows, not a
            // replayed total.
            ASSERT_TRUE(check.verifiedPoints) << what;
            EXPECT_LT(*check.verifiedPoints, c.claimed) << what;
            // The ceiling itself is plausible.
            PlayFacts atCeiling = facts;
            // Claiming the ceiling itself must pass, so it may not be rounded up past what the
            // bound accepts.
            atCeiling.claimed = *check.verifiedPoints;
            EXPECT_EQ(CheckPlay(atCeiling).verdict, Verdict::Plausible) << what;
        } else {
            EXPECT_FALSE(check.verifiedPoints) << what;
        }
    }
}

TEST(PlayBounds, FlagCreditsAndMarksAnImplausibleClaimAndEnforceCreditsTheCeiling) {
    const PlayFacts facts{.gameId = 5, .claimed = 21080, .percentPoints = 100, .playedSeconds = 0};
    const PlayCheck check = CheckPlay(facts);
    ASSERT_EQ(check.verdict, Verdict::Implausible);
    const int64_t ceiling = *check.verifiedPoints;
    // The maze gives 21080 / 10.2, about 2067 points a second, over the margin alone. The
    // tolerance of one point leaves room for rounding to whole points.
    EXPECT_NEAR(static_cast<double>(ceiling), 21080 / 10.2 * kPlayTimeMarginSeconds, 1.0);
    const Credit flag = Decide(VerifyMode::Flag, check, facts.claimed);
    EXPECT_TRUE(flag.accept && flag.flagged);
    EXPECT_EQ(flag.credited, 21080);
    const Credit enforce = Decide(VerifyMode::Enforce, check, facts.claimed);
    EXPECT_TRUE(enforce.accept && enforce.flagged);
    EXPECT_EQ(enforce.credited, ceiling);
    EXPECT_EQ(enforce.verdict, Verdict::Implausible);
    // A plausible claim is credited as claimed and not marked.
    const PlayCheck fine = CheckPlay({.gameId = 5, .claimed = 600, .percentPoints = 100, .playedSeconds = 0});
    ASSERT_EQ(fine.verdict, Verdict::Plausible);
    for (VerifyMode mode : {VerifyMode::Flag, VerifyMode::Enforce}) {
        const Credit credit = Decide(mode, fine, 600);
        EXPECT_TRUE(credit.accept && !credit.flagged);
        EXPECT_EQ(credit.credited, 600);
    }
}

TEST(PlayBounds, EveryGameButMatchThreeAndTheQuizHasOne) {
    for (int id = 1; id <= 12; ++id) {
        const auto bound = BoundOf(id, 100);
        EXPECT_EQ(bound.has_value(), id != kMatchThreeGameId && id != kQuizGameId) << id;
        // Match-three and the quiz have no bound, and reading an empty optional would be
        // undefined.
        if (!bound) continue;
        EXPECT_GT(bound->highest, 0) << id;
        // What may be had at the very start counts towards the highest total and is not added on
        // top of it.
        EXPECT_LE(bound->atOnce, bound->highest) << id;
        // No bound lets a play pass the game's highest total, however long it lasted.
        EXPECT_EQ(bound->HighestAfter(1e9), bound->highest) << id;
    }
    EXPECT_FALSE(BoundOf(0, 100));
    EXPECT_FALSE(BoundOf(13, 100));
}

TEST(PlayBounds, TheTimePlayedIsTheServersWallClockFromTheRollToTheResult) {
    struct Case {
        const char* from;
        const char* to;
        std::optional<int64_t> seconds;
    };
    // Zero seconds is a known time, while an empty result means unknown, which leaves only the
    // game's highest total as a limit. The year's end gives 10 + 10 = 20 seconds, and 28 February
    // to 1 March 2024 is two days because of the leap day. An end before the start gives no value
    // rather than a negative one, and so does text in another shape, even with just a trailing Z.
    const Case cases[] = {
        {"2026-12-25T10:00:00", "2026-12-25T10:00:00", 0},
        {"2026-12-25T10:00:00", "2026-12-25T10:01:05", 65},
        {"2026-12-31T23:59:50", "2027-01-01T00:00:10", 20},
        {"2024-02-28T12:00:00", "2024-03-01T12:00:00", 2 * 86400},
        {"2026-12-25T10:00:05", "2026-12-25T10:00:00", std::nullopt},
        {"", "2026-12-25T10:00:00", std::nullopt},
        {"2026-12-25 10:00:00", "2026-12-25T10:00:00", std::nullopt},
        {"2026-12-25T10:00:0x", "2026-12-25T10:00:00", std::nullopt},
        {"2026-12-25T10:00:00Z", "2026-12-25T10:00:00", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SecondsBetween(c.from, c.to), c.seconds) << c.from << " → " << c.to;
}

TEST(WordCheck, EveryTotalAPlayCanGiveIsTakenAndOneNoPlayGivesIsRefusedUnderEnforce) {
    // Plays as the play manager scores them: wrong checks, perhaps the help once, then the right
    // word, which ends the play, and the extra points of the clock left.
    const WordPoints08 p;
    for (int wrong : {0, 1, 3, 17, 39, 40, 41, 60})
        for (bool help : {false, true})
            for (int extra : {0, 1, 249, 2999, 3000}) {
                // A new play for each combination, so that nothing from earlier checks or help
                // carries over.
                WordPlay08 play;
                int total = p.pointsStart;
                for (int i = 0; i < wrong; ++i) total = AddPoints08(total, play.Verdict(false, p));
                if (help) total = AddPoints08(total, play.OnHelp(p));
                // The right word goes last because it ends the play, and the extra points are
                // added after its verdict, outside AddPoints08.
                total = AddPoints08(total, play.Verdict(true, p)) + extra;
                EXPECT_TRUE(WordTotalReachable08(total)) << wrong << " wrong, help " << help << ", extra " << extra;
                const PlayCheck check =
                    CheckPlay({.gameId = kWordGameId, .claimed = total, .percentPoints = 100, .playedSeconds = 60});
                // Plausible and not Verified: the total can be reached, but nothing shows that
                // this play reached it.
                EXPECT_EQ(check.verdict, Verdict::Plausible) << total;
            }
    // 0 is taken further down while 1, 5000 and 11999 are not, so there are gaps below the top as
    // well as limits at both ends.
    for (int64_t total : {int64_t{1}, int64_t{5000}, int64_t{11999}, int64_t{25001}, int64_t{-3}}) {
        EXPECT_FALSE(WordTotalReachable08(total)) << total;
        const PlayCheck check =
            CheckPlay({.gameId = kWordGameId, .claimed = total, .percentPoints = 100, .playedSeconds = 60});
        EXPECT_EQ(check.verdict, Verdict::Mismatch) << total;
        // No total is offered in place of the claim, so enforce has nothing lower to credit and
        // refuses, while flag credits the claim with a mark.
        EXPECT_FALSE(check.verifiedPoints) << total;
        EXPECT_FALSE(Decide(VerifyMode::Enforce, check, total).accept) << total;
        const Credit flag = Decide(VerifyMode::Flag, check, total);
        EXPECT_TRUE(flag.accept && flag.flagged) << total;
    }
    // A play left through the exit panel hands back nothing.
    EXPECT_EQ(CheckPlay({.gameId = kWordGameId, .claimed = 0, .playedSeconds = 0}).verdict, Verdict::Plausible);
}

}  // namespace
