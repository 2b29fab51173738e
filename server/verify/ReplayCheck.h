#pragma once
// ReplayCheck: what the server makes of a play's result before it credits it, with no HTTP and no
// storage behind it. A match-three or snake result carries the log of the play, which is replayed
// from the seed the roll chose (a snake play with no seed, rolled before plays had one, is held to
// the snake's bound); a quiz result is checked against the totals some taps on the question
// could give; every other game's result is held to the highest points its rules can give in the
// time the server saw the play take (server/verify/Bounds.h).
//
// The verdict, and what each setting of `verify_results` does with it:
//   verified    the replay (or the quiz's rules) gives the claimed points: credited as claimed
//   mismatch    the log replays to other points: `flag` credits the claim and marks the play,
//               `enforce` credits the replayed points and marks the play; a quiz total no taps
//               on the question give is a mismatch with no points of its own: `flag` credits
//               and marks it, `enforce` refuses it (422, nothing written); so is a word-game
//               total no play gives (between 0 and the right word's 12000)
//   plausible   within the game's bound for the time played: credited as claimed
//   implausible above it: `flag` credits the claim and marks the play, `enforce` credits the
//               bound's ceiling and marks the play (a refusal would make the module drop the
//               result for good, and an honest play misjudged would lose everything)
//   unverified  nothing to check (no log, no seed): credited as claimed; `flag` and `enforce`
//               mark it; but a match-three or snake play with a seed (the module records its
//               log) sent with points and no log is refused under `enforce` (422, nothing
//               written: the play stays pending, to be played again from the games list)
//   refused     the log does not replay (malformed, over its size or CPU budget, a step the game
//               could not take): answered 422, nothing is written (`flag` and `enforce`)
// `off` checks nothing: the claim is credited and no verdict is recorded.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace giostra::verify {

enum class VerifyMode { Off, Flag, Enforce };
/// "off", "flag" or "enforce"; anything else is no mode.
std::optional<VerifyMode> ParseVerifyMode(std::string_view text);
const char* VerifyModeName(VerifyMode mode);

enum class Verdict { Unverified, Verified, Mismatch, Refused, Plausible, Implausible };
/// "unverified", "verified", "mismatch", "refused", "plausible", "implausible": the words stored
/// with the play.
const char* VerdictName(Verdict verdict);

/// Backend ids of the games the server can check.
inline constexpr int kMatchThreeGameId = 10;
inline constexpr int kSnakeGameId = 11;
inline constexpr int kQuizGameId = 6;
inline constexpr int kWordGameId = 8;

struct CheckLimits {
    /// A log longer than this is refused unread.
    size_t maxLogBytes = 32 * 1024;
    /// Thread CPU time a replay may take; a real play takes well under a millisecond.
    std::chrono::microseconds cpuBudget{50000};
};

/// What the server knows of the play, and what the module sent.
struct PlayFacts {
    int gameId = 0;
    /// The seed the roll chose (0: none).
    int64_t seed = 0;
    int64_t claimed = 0;
    std::string_view log;
    /// The quiz: the right answer of the question served with the play (0: not known), and the
    /// play's percentage.
    int correctAnswer = 0;
    int percentPoints = 0;
    /// Seconds from the roll to this result by the server's clock; none when not known (the
    /// bound is then the game's highest total).
    std::optional<int64_t> playedSeconds;
};

struct PlayCheck {
    Verdict verdict = Verdict::Unverified;
    /// The points the check found (the replay's, or for an implausible claim the bound's
    /// ceiling); absent unless verified, mismatching or implausible.
    std::optional<int64_t> verifiedPoints;
    /// The game records a log of this play (match-three or the snake, with a seed) and none came
    /// with points.
    bool logMissing = false;
    std::string reason;
    /// Thread CPU the check took.
    std::chrono::microseconds cpu{0};
};

/// Checks a result; never throws, bounded in time and memory by `limits`, whatever the log holds.
PlayCheck CheckPlay(const PlayFacts& facts, const CheckLimits& limits = {});

/// What to do with a checked result.
struct Credit {
    /// False: answer 422 and write nothing.
    bool accept = true;
    int64_t credited = 0;
    /// The play is marked for review.
    bool flagged = false;
    /// The verdict to store; absent under `off`.
    std::optional<Verdict> verdict;
};

Credit Decide(VerifyMode mode, const PlayCheck& check, int64_t claimed);

}  // namespace giostra::verify
