#pragma once
// Results of scored plays that the backend has not yet confirmed, kept in the local data folder so
// that a failed submission (no network, server down) is sent again on the next hub start instead
// of losing the play's points. The backend's setResult is safe to repeat for the same play.
#include <vector>

struct PendingResult {
    int id = 0;
    int points = 0;
};

namespace pending_results {

/// The unsent results, oldest first (empty when there are none or the file is unreadable).
std::vector<PendingResult> Load();
/// Keeps a result until the backend confirms it (replaces an older entry of the same play).
void Keep(PendingResult result);
/// Forgets the result of a play (the backend has answered it).
void Drop(int id);

}  // namespace pending_results
