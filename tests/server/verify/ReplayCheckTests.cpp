// The server's check of a result and what each setting of verify_results credits for it, on real
// recorded match-three logs and on quiz totals.
#include <gtest/gtest.h>

#include <string>

#include "games/g10/Level10Rules.h"
#include "server/verify/ReplayCheck.h"
#include "tests/games/g10/PlainBoardPlay.h"

namespace {

using namespace giostra::verify;

TEST(VerifyMode, OnlyTheThreeWordsAreModes) {
    EXPECT_EQ(ParseVerifyMode("off"), VerifyMode::Off);
    EXPECT_EQ(ParseVerifyMode("flag"), VerifyMode::Flag);
    EXPECT_EQ(ParseVerifyMode("enforce"), VerifyMode::Enforce);
    for (const char* text : {"", "Flag", "on", "enforce ", "1"}) EXPECT_FALSE(ParseVerifyMode(text)) << text;
    for (VerifyMode mode : {VerifyMode::Off, VerifyMode::Flag, VerifyMode::Enforce})
        EXPECT_EQ(ParseVerifyMode(VerifyModeName(mode)), mode);
}

class MatchThreeCheck : public testing::Test {
protected:
    static constexpr uint32_t kSeed = 424242;
    void SetUp() override { play = PlayOnThePlainBoard(kSeed, Level10SetupOf(LevelType::Moves), 1500); }
    PlayFacts Facts(int64_t claimed) const {
        return PlayFacts{.gameId = kMatchThreeGameId, .seed = kSeed, .claimed = claimed, .log = play.log};
    }
    RecordedPlay play;
};

TEST_F(MatchThreeCheck, AnHonestPlayIsVerifiedAndCreditedAsClaimedUnderEveryMode) {
    const PlayCheck check = CheckPlay(Facts(play.points));
    ASSERT_EQ(check.verdict, Verdict::Verified) << check.reason;
    EXPECT_EQ(check.verifiedPoints, play.points);
    for (VerifyMode mode : {VerifyMode::Flag, VerifyMode::Enforce}) {
        const Credit credit = Decide(mode, check, play.points);
        EXPECT_TRUE(credit.accept);
        EXPECT_EQ(credit.credited, play.points);
        EXPECT_FALSE(credit.flagged);
        EXPECT_EQ(credit.verdict, Verdict::Verified);
    }
}

TEST_F(MatchThreeCheck, ATamperedClaimIsMarkedAndEnforceCreditsTheReplay) {
    const PlayCheck check = CheckPlay(Facts(50000));
    ASSERT_EQ(check.verdict, Verdict::Mismatch) << check.reason;
    ASSERT_EQ(check.verifiedPoints, play.points);
    ASSERT_LT(play.points, 50000);
    struct Case {
        VerifyMode mode;
        int64_t credited;
        bool flagged;
        std::optional<Verdict> verdict;
    };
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
    std::string oversized = play.log;
    while (oversized.size() <= CheckLimits{}.maxLogBytes) oversized += " c";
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
        EXPECT_FALSE(Decide(VerifyMode::Flag, check, c.facts.claimed).accept) << c.what;
        EXPECT_FALSE(Decide(VerifyMode::Enforce, check, c.facts.claimed).accept) << c.what;
        EXPECT_TRUE(Decide(VerifyMode::Off, check, c.facts.claimed).accept) << c.what;
    }
    // Another seed's board: the log's moves are not moves there, or give other points.
    const PlayCheck other = CheckPlay(wrongSeed);
    EXPECT_NE(other.verdict, Verdict::Verified) << other.reason;
}

TEST_F(MatchThreeCheck, APlayWithNothingToReplayIsUnverifiedAndMarked) {
    PlayFacts noLog = Facts(1234);
    noLog.log = {};
    PlayFacts noSeed = Facts(1234);
    noSeed.seed = 0;
    PlayFacts otherGame = Facts(1234);
    otherGame.gameId = 4;
    for (const PlayFacts& facts : {noLog, noSeed, otherGame}) {
        const PlayCheck check = CheckPlay(facts);
        EXPECT_EQ(check.verdict, Verdict::Unverified) << check.reason;
        const Credit flag = Decide(VerifyMode::Flag, check, 1234);
        const Credit enforce = Decide(VerifyMode::Enforce, check, 1234);
        EXPECT_TRUE(flag.accept && enforce.accept);
        EXPECT_EQ(flag.credited, 1234);
        EXPECT_EQ(enforce.credited, 1234);
        EXPECT_TRUE(flag.flagged && enforce.flagged);
    }
}

TEST_F(MatchThreeCheck, AReplayStaysWithinItsCpuBudget) {
    const PlayCheck check = CheckPlay(Facts(play.points));
    ASSERT_EQ(check.verdict, Verdict::Verified);
    EXPECT_LT(check.cpu, CheckLimits{}.cpuBudget);
    // With no budget at all the replay stops at its first look at the clock.
    CheckLimits none;
    none.cpuBudget = std::chrono::microseconds(-1);
    const PlayCheck starved = CheckPlay(Facts(play.points), none);
    EXPECT_EQ(starved.verdict, Verdict::Refused);
    EXPECT_NE(starved.reason.find("over budget"), std::string::npos) << starved.reason;
}

TEST(QuizCheck, ATotalNoTapsCouldGiveIsRefusedUnderEnforceAndMarkedUnderFlag) {
    struct Case {
        int correct;
        int64_t claimed;
        Verdict verdict;
    };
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
        EXPECT_EQ(enforce.accept, c.verdict != Verdict::Mismatch) << c.claimed;
        if (enforce.accept) { EXPECT_EQ(enforce.credited, c.claimed); }
    }
}

}  // namespace
