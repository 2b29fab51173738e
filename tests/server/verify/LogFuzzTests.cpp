// Logs from a fuzzer: real recorded logs cut, reordered, repeated, blown up, given illegal moves
// and huge times, and plain noise. Under the sanitizers none may crash or run long; every damaged
// log is refused (so answered 4xx and nothing written), and a damaged log may only be taken when
// it still replays to a play the rules allow.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "games/g10/Level10Rules.h"
#include "server/verify/ReplayCheck.h"
#include "tests/games/g10/PlainBoardPlay.h"
#include "tests/games/g11/PlainFieldPlay.h"

namespace {

using namespace giostra::verify;

std::vector<std::string> Tokens(const std::string& log) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= log.size()) {
        const size_t space = log.find(' ', at);
        out.push_back(log.substr(at, space == std::string::npos ? std::string::npos : space - at));
        if (space == std::string::npos) break;
        at = space + 1;
    }
    return out;
}

std::string Join(const std::vector<std::string>& tokens) {
    std::string out;
    for (size_t i = 0; i < tokens.size(); ++i) out += (i ? " " : "") + tokens[i];
    return out;
}

/// One damaged copy of `log`, by mutation `kind`.
std::string Mutate(const std::string& log, int kind, std::mt19937& rng) {
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    std::vector<std::string> t = Tokens(log);
    switch (kind) {
        case 0:  // truncated anywhere
            return log.substr(0, pick(log.size()));
        case 1: {  // two steps exchanged
            const size_t a = 1 + pick(t.size() - 1), b = 1 + pick(t.size() - 1);
            std::swap(t[a], t[b]);
            return Join(t);
        }
        case 2: {  // a run of steps repeated many times
            const size_t a = 1 + pick(t.size() - 1);
            std::vector<std::string> out(t.begin(), t.begin() + static_cast<long>(a));
            for (int i = 0; i < 2000; ++i) out.push_back(t[a]);
            out.insert(out.end(), t.begin() + static_cast<long>(a), t.end());
            return Join(out);
        }
        case 3: {  // an illegal swap
            const size_t a = 1 + pick(t.size() - 1);
            t.insert(t.begin() + static_cast<long>(a),
                     // Appended: g++ 12 sees a false overlap in "s" + std::to_string(…).
                     std::string("s")
                         .append(std::to_string(pick(9)))
                         .append(",")
                         .append(std::to_string(pick(9)))
                         .append(",")
                         .append(std::to_string(pick(9)))
                         .append(",")
                         .append(std::to_string(pick(9)))
                         .append(",1"));
            return Join(t);
        }
        case 4: {  // huge numbers in a step
            const size_t a = 1 + pick(t.size() - 1);
            const char* huge[] = {"99999999999999999999", "4294967296", "2147483648", "86400001", "1000001"};
            std::string& token = t[a];
            const size_t digit = token.find_first_of("0123456789");
            if (digit != std::string::npos) token = token.substr(0, digit) + huge[pick(5)];
            return Join(t);
        }
        case 5: {  // a byte flipped
            std::string out = log;
            out[pick(out.size())] = static_cast<char>(pick(256));
            return out;
        }
        case 6: {  // steps dropped
            const size_t a = 1 + pick(t.size() - 1);
            t.erase(t.begin() + static_cast<long>(a), t.begin() + static_cast<long>(std::min(t.size(), a + 1 + pick(8))));
            return Join(t);
        }
        case 7: {  // endless refill and clears
            return "m3.1 f1000000 f1000000 c c c " + Join(std::vector<std::string>(t.begin() + 1, t.end()));
        }
        default: {  // noise
            std::string out = pick(2) ? "m3.1 " : "";
            const size_t n = pick(4096);
            for (size_t i = 0; i < n; ++i) out += static_cast<char>(pick(2) ? " fcsruhge0123456789,"[pick(20)] : pick(256));
            return out;
        }
    }
}

/// One damaged copy of the snake's `log`, by mutation `kind`: the kinds above, with illegal
/// turns in place of illegal swaps and endless steps in place of endless refills.
std::string MutateSnake(const std::string& log, int kind, std::mt19937& rng) {
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    std::vector<std::string> t = Tokens(log);
    switch (kind) {
        case 3: {  // a turn anywhere, to any heading, at any time up to the end's
            const size_t a = 1 + pick(t.size() - 1);
            t.insert(t.begin() + static_cast<long>(a),
                     std::string("t").append(std::to_string(pick(4))).append(",").append(std::to_string(pick(60000))));
            return Join(t);
        }
        case 7:  // endless steps
            return "sn.1 w16,28 p m1000000 m1000000 " + Join(std::vector<std::string>(t.begin() + 3, t.end()));
        case 8: {  // noise
            std::string out = pick(2) ? "sn.1 " : "";
            const size_t n = pick(4096);
            for (size_t i = 0; i < n; ++i) out += static_cast<char>(pick(2) ? " wpmtadbe0123456789,"[pick(20)] : pick(256));
            return out;
        }
        default:
            return Mutate(log, kind, rng);
    }
}

/// What 900 damaged copies of one recorded play's log came to.
struct FuzzTally {
    int refused = 0, taken = 0;
    std::chrono::microseconds slowest{0};
};

/// Checks 900 copies of `log` damaged by `mutate` (nine kinds in turn) as plays of `gameId` with
/// `seed` claiming `points`: a log cut to nothing is unverified; any other is refused and credits
/// nothing, or still replays to a play the rules allow (a later time on a step, a step moved past
/// one that changed nothing) and is credited at what that play is worth, never above the cap.
template <class Mutator>
void Fuzz(int gameId, uint32_t seed, int points, const std::string& log, Mutator mutate, std::mt19937& rng,
          FuzzTally& tally) {
    for (int i = 0; i < 900; ++i) {
        const int kind = i % 9;
        const std::string damaged = mutate(log, kind, rng);
        const PlayFacts facts{.gameId = gameId, .seed = seed, .claimed = points, .log = damaged};
        const PlayCheck check = CheckPlay(facts);
        tally.slowest = std::max(tally.slowest, check.cpu);
        if (damaged.empty()) {
            ASSERT_EQ(check.verdict, Verdict::Unverified);
            continue;
        }
        ASSERT_NE(check.verdict, Verdict::Unverified) << "kind " << kind;
        const Credit credit = Decide(VerifyMode::Enforce, check, points);
        if (check.verdict == Verdict::Refused) {
            ++tally.refused;
            ASSERT_FALSE(credit.accept);
            ASSERT_FALSE(check.verifiedPoints);
        } else {
            ++tally.taken;
            ASSERT_TRUE(check.verifiedPoints) << damaged;
            ASSERT_GE(*check.verifiedPoints, 0);
            ASSERT_LE(*check.verifiedPoints, 50000);
            ASSERT_EQ(credit.credited, *check.verifiedPoints);
        }
    }
}

TEST(LogFuzz, DamagedSnakeLogsNeverCrashNeverRunLongAndAreRefusedUnlessTheyStillReplay) {
    constexpr uint32_t seed = 1111;
    const RecordedSnakePlay play = PlayOnThePlainField(seed);
    ASSERT_EQ(play.itemsTaken, 30);
    std::mt19937 rng(20261226);
    FuzzTally tally;
    Fuzz(kSnakeGameId, seed, play.points, play.log, MutateSnake, rng, tally);
    EXPECT_GT(tally.refused, 600) << "taken " << tally.taken;
    EXPECT_LT(tally.slowest, CheckLimits{}.cpuBudget + std::chrono::milliseconds(20));
}

TEST(LogFuzz, DamagedLogsNeverCrashNeverRunLongAndAreRefusedUnlessTheyStillReplay) {
    constexpr uint32_t seed = 99;
    const RecordedPlay play = PlayOnThePlainBoard(seed, Level10SetupOf(LevelType::Moves), 2000);
    std::mt19937 rng(20261225);
    FuzzTally tally;
    Fuzz(kMatchThreeGameId, seed, play.points, play.log, Mutate, rng, tally);
    // Most damage breaks the play (how much exactly depends on the CPU clock: a long repeated run
    // may be stopped by the budget or replay to its end).
    EXPECT_GT(tally.refused, 600) << "taken " << tally.taken;
    EXPECT_LT(tally.slowest, CheckLimits{}.cpuBudget + std::chrono::milliseconds(20));
}

TEST(LogFuzz, EveryMutationKindIsRefusedForTheTokensItBreaks) {
    // One fixed example of each kind that cannot replay.
    constexpr uint32_t seed = 5;
    const RecordedPlay play = PlayOnThePlainBoard(seed, Level10SetupOf(LevelType::Moves), 0);
    const std::string body = play.log.substr(0, play.log.rfind(" e"));
    const std::string cases[] = {
        body,                                          // truncated: no end
        "m3.1 e0,0 " + body.substr(5),                 // the end first
        body + " s0,0,0,1,99999999999999999999 e1,0",  // a huge time
        body + " s0,0,0,3,100000 e100000,0",           // not neighbours
        body + " r4096 e100000,0",                     // resolves no swap
        std::string(70000, 'c'),                       // oversized noise
        "m3.1 f1000000 f1000000 f1000000 e0,0",        // endless refill
    };
    for (const std::string& log : cases) {
        const PlayCheck check =
            CheckPlay(PlayFacts{.gameId = kMatchThreeGameId, .seed = seed, .claimed = 100, .log = log});
        EXPECT_EQ(check.verdict, Verdict::Refused) << log.substr(0, 60) << ": " << check.reason;
    }
}

}  // namespace
