#pragma once
// Results of scored plays that the backend has not yet confirmed, kept in the local data folder so
// that a failed submission (no network, server down) is sent again on the next hub start instead
// of losing the play's points. The backend's setResult is safe to repeat for the same play; a
// result it refuses (an unknown play, other points already recorded, points out of range) would be
// refused again at every start, so it is forgotten.
#include <string>
#include <vector>

struct PendingResult {
    int id = 0;
    int points = 0;
    /// What a replayable game recorded of the play, resent with it; empty for the other games
    /// and in a file written before results carried one (such a result still sends).
    std::string playLog;
};

namespace pending_results {

/// The unsent results, oldest first (empty when there are none or the file is unreadable).
std::vector<PendingResult> Load();
/// Keeps a result until the backend confirms it (replaces an older entry of the same play).
void Keep(PendingResult result);
/// Forgets the result of a play (the backend has answered it).
void Drop(int id);
/// Whether the backend's status refuses a result for good: a 4xx other than the token's (401,
/// 403: the session, not the result, was refused), a time-out (408) or a rate limit (429).
bool IsDefinitiveRefusal(int status);
/// How a submission of play `id` ended (HTTP status, 0 with no answer): forgets the result once
/// the backend has recorded (2xx) or refused it for good (logged), keeps it for a resend otherwise.
void Settle(int id, int status);

}  // namespace pending_results
