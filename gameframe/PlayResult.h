#pragma once
#include <cstdint>
#include <string>
// The end of every play: the total goes into the session store, then the home hub is loaded.
// Kept out of the templates so that only one file of the frame depends on the session store.

/// Build index of the home hub scene.
inline constexpr int kHubBuildIndex = 1;

/// Writes the play's final total into the session store (`puntiPartitaAttuale`).
void StorePlayPoints(int total);
/// The seed the backend chose for the play in progress (0: none, or a trial; the play is not
/// replayable).
uint32_t PlaySeed();
/// Writes the play's record into the session store (`playLog`), for the backend to replay.
void StorePlayLog(std::string log);
/// Loads the home hub (at the end of this frame).
void LoadHub();
