/*
 * Turns one play's facts into a PlayCheck, and that into the points to credit. CheckPlay picks the
 * check by game id: match-three and a seeded snake play go through CheckLog, which replays the
 * log, while the quiz is tested for a reachable total. A word-game total must be reachable too,
 * and then fits a bound from BoundOf like the remaining games. Decide comes afterwards and sees
 * just the PlayCheck, the mode and the claim, so no check depends on the mode. Nothing is kept
 * between calls.
 */
#include "server/verify/ReplayCheck.h"

#include <algorithm>
#include <ctime>

#include "games/GameIds.h"
#include "games/g03/QuizRules03.h"
#include "games/g08/WordPlay08.h"
#include "games/g10/Level10Rules.h"
#include "games/g10/Replay10.h"
#include "games/g11/Replay11.h"
#include "server/verify/Bounds.h"

namespace giostra::verify {

// The leading :: names the global constants, the plain names this namespace's own; if one side is
// renumbered, the build stops here.
static_assert(kQuizGameId == ::kQuizGameId && kWordGameId == ::kWordGameId, "the games' ids are GameIds.h's");
static_assert(kSnakeGameId == 11 && kMatchThreeGameId == 10, "the replayable games' ids are the rolls'");

namespace {

// CPU time of the calling thread, so time spent waiting or preempted does not count against a
// replay. Nanoseconds are cut to whole microseconds: 2 s and 1,999 ns give 2,000,001.
std::chrono::microseconds ThreadCpu() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::chrono::microseconds(static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000);
}

// Replays a seeded play's log within the log's size limit and the worker's CPU budget, and gives
// its verdict. `replay(outOfTime)` runs the game's own replay, asking `outOfTime` as it goes.
template <class Replay>
PlayCheck CheckLog(const PlayFacts& facts, const CheckLimits& limits, Replay&& replay) {
    PlayCheck check;
    if (facts.log.empty()) {
        check.reason = "no log";
        // A seeded play is recorded; a claim of nothing needs no record (a play left through the
        // exit panel hands back 0 with no log).
        check.logMissing = facts.claimed > 0;
        return check;
    }
    // A log of exactly the limit still replays: with the default, 32768 bytes pass and 32769 are
    // refused.
    if (facts.log.size() > limits.maxLogBytes) {
        check.verdict = Verdict::Refused;
        check.reason = "log too large";
        return check;
    }
    // The deadline is on this thread's CPU clock, so the replay has to run and ask on this same
    // thread. The callback interrupts nothing; it just answers when asked.
    const auto start = ThreadCpu();
    const auto deadline = start + limits.cpuBudget;
    const auto result = replay([deadline] { return ThreadCpu() > deadline; });
    check.cpu = ThreadCpu() - start;
    if (!result.Ok()) {
        check.verdict = Verdict::Refused;
        check.reason = std::string(ReplayOutcomeName(result.outcome)) + ": " + result.reason;
        return check;
    }
    // Stored before the comparison, so that a mismatch carries a figure too: a claim of 500 that
    // replays to 420 lets Decide credit 420 under enforce.
    check.verifiedPoints = result.points;
    check.verdict = result.points == facts.claimed ? Verdict::Verified : Verdict::Mismatch;
    if (check.verdict == Verdict::Mismatch) check.reason = "the log replays to other points";
    return check;
}

// The replays take a 32-bit seed. A larger value would be cut to a different seed by the casts
// below, so it counts as no seed, as do 0 and negative values.
bool Seeded(const PlayFacts& facts) { return facts.seed > 0 && facts.seed <= UINT32_MAX; }

// Without a seed the verdict stays Unverified and logMissing stays false, so Decide marks the play
// but accepts it even under enforce.
PlayCheck CheckMatchThree(const PlayFacts& facts, const CheckLimits& limits) {
    if (!Seeded(facts)) {
        PlayCheck check;
        check.reason = facts.log.empty() ? "no log" : "no seed for the play";
        return check;
    }
    return CheckLog(facts, limits, [&](std::function<bool()> outOfTime) {
        ReplayLimits10 replayLimits;
        replayLimits.log.maxBytes = limits.maxLogBytes;
        replayLimits.outOfTime = std::move(outOfTime);
        return Replay10(static_cast<uint32_t>(facts.seed), Level10SetupOf(LevelType::Moves), facts.log, replayLimits);
    });
}

// Declared ahead because CheckSnake uses it before its definition.
PlayCheck CheckBound(const PlayFacts& facts, const PlayBound& bound);

PlayCheck CheckSnake(const PlayFacts& facts, const CheckLimits& limits) {
    // A play rolled before plays had seeds could not be recorded: its bound is all there is.
    if (!Seeded(facts)) {
        if (const auto bound = BoundOf(facts.gameId, facts.percentPoints)) return CheckBound(facts, *bound);
    }
    return CheckLog(facts, limits, [&](std::function<bool()> outOfTime) {
        ReplayLimits11 replayLimits;
        replayLimits.log.maxBytes = limits.maxLogBytes;
        replayLimits.outOfTime = std::move(outOfTime);
        return Replay11(static_cast<uint32_t>(facts.seed), facts.log, replayLimits);
    });
}

PlayCheck CheckQuiz(const PlayFacts& facts) {
    PlayCheck check;
    if (facts.correctAnswer == 0) {
        check.reason = "the question is not known";
        return check;
    }
    // The range test comes first because the rule takes an int: a claim of 4294967297 would
    // otherwise be cast to 1 and judged as that.
    if (facts.claimed < INT32_MIN || facts.claimed > INT32_MAX ||
        !QuizPointsReachable03(facts.correctAnswer, facts.percentPoints, static_cast<int>(facts.claimed))) {
        // No figure of its own to credit instead: enforce refuses it, flag marks it.
        check.verdict = Verdict::Mismatch;
        check.reason = "no taps on the question give these points";
        return check;
    }
    // The taps are not sent: a reachable total is all that can be told.
    check.verdict = Verdict::Verified;
    check.verifiedPoints = facts.claimed;
    return check;
}

PlayCheck CheckBound(const PlayFacts& facts, const PlayBound& bound) {
    PlayCheck check;
    // The margin favours the player: 40 measured seconds are read as 43.
    const int64_t ceiling =
        facts.playedSeconds
            ? bound.HighestAfter(static_cast<double>(*facts.playedSeconds + kPlayTimeMarginSeconds))
            : bound.highest;
    if (facts.claimed <= ceiling) {
        check.verdict = Verdict::Plausible;
        return check;
    }
    check.verdict = Verdict::Implausible;
    // Decide may credit this figure, so it is kept from going below zero.
    check.verifiedPoints = std::max<int64_t>(0, ceiling);
    check.reason = "more points than the game gives in the time played";
    return check;
}

}  // namespace

// The match is exact and case-sensitive: "Flag" or an empty text gives no mode, and the caller
// settles what that means.
std::optional<VerifyMode> ParseVerifyMode(std::string_view text) {
    if (text == "off") return VerifyMode::Off;
    if (text == "flag") return VerifyMode::Flag;
    if (text == "enforce") return VerifyMode::Enforce;
    return std::nullopt;
}

const char* VerifyModeName(VerifyMode mode) {
    switch (mode) {
        case VerifyMode::Off:
            return "off";
        case VerifyMode::Flag:
            return "flag";
        case VerifyMode::Enforce:
            return "enforce";
    }
    return "?";
}

// These words are stored, so changing one would no longer match the plays already recorded.
const char* VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Unverified:
            return "unverified";
        case Verdict::Verified:
            return "verified";
        case Verdict::Mismatch:
            return "mismatch";
        case Verdict::Refused:
            return "refused";
        case Verdict::Plausible:
            return "plausible";
        case Verdict::Implausible:
            return "implausible";
    }
    return "?";
}

PlayCheck CheckPlay(const PlayFacts& facts, const CheckLimits& limits) {
    if (facts.gameId == kMatchThreeGameId) return CheckMatchThree(facts, limits);
    if (facts.gameId == kSnakeGameId) return CheckSnake(facts, limits);
    if (facts.gameId == kQuizGameId) return CheckQuiz(facts);
    // A reachable total does not return here; it goes on to the bound below, so a word-game claim
    // has to pass both tests.
    if (facts.gameId == kWordGameId && !WordTotalReachable08(facts.claimed)) {
        // No figure of its own to credit instead, as for the quiz: enforce refuses it, flag marks it.
        PlayCheck check;
        check.verdict = Verdict::Mismatch;
        check.reason = "no word play gives these points";
        return check;
    }
    if (const auto bound = BoundOf(facts.gameId, facts.percentPoints)) return CheckBound(facts, *bound);
    PlayCheck check;
    // The verdict is still Unverified, so an unknown game is credited as claimed and marked unless
    // the mode is off.
    check.reason = "the game is not known";
    return check;
}

// Starts from the full claim and departs from it case by case. Under enforce, a claim of 900
// against a ceiling of 600 is accepted, marked and credited 600.
Credit Decide(VerifyMode mode, const PlayCheck& check, int64_t claimed) {
    Credit credit;
    credit.credited = claimed;
    if (mode == VerifyMode::Off) return credit;
    credit.verdict = check.verdict;
    switch (check.verdict) {
        case Verdict::Verified:
        case Verdict::Plausible:
            break;
        case Verdict::Unverified:
            credit.flagged = true;
            if (mode == VerifyMode::Enforce && check.logMissing) {
                credit.accept = false;
                credit.credited = 0;
            }
            break;
        case Verdict::Mismatch:
        case Verdict::Implausible:
            credit.flagged = true;
            if (mode == VerifyMode::Enforce) {
                if (check.verifiedPoints) {
                    credit.credited = *check.verifiedPoints;
                } else {
                    // A quiz or word-game mismatch arrives without a figure, so there is nothing
                    // to credit in place of the claim.
                    credit.accept = false;
                    credit.credited = 0;
                }
            }
            break;
        // Holds for flag as well as enforce. The mark stays unset, since a refused play is not
        // written.
        case Verdict::Refused:
            credit.accept = false;
            credit.credited = 0;
            break;
    }
    return credit;
}

}  // namespace giostra::verify
