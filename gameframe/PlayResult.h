#pragma once
// The end of every play: the total goes into the session store, then the home hub is loaded.
// Kept out of the templates so that only one file of the frame depends on the session store.

/// Build index of the home hub scene.
inline constexpr int kHubBuildIndex = 1;

/// Writes the play's final total into the session store (`puntiPartitaAttuale`).
void StorePlayPoints(int total);
/// Loads the home hub (at the end of this frame).
void LoadHub();
