#pragma once
// Automation driver commands of the can knockdown scene.
#include <string>

// Game05::RegisterDriverCommands registers "flick05 SECONDS X Y": it waits (up to 20 s) for a
// ball ready to throw, puts a finger on it, moves it to (X, Y) as fractions of the screen (0 0 is
// the lower left: the aim), holds it there and lifts it SECONDS after it went down, as a player's
// flick.

/// The flick itself: a finger down on the current ball, moved to `aim` (fractions of the screen)
/// on the next frame and lifted `seconds` after it went down (at least one frame). With
/// `waitForBall` it first waits for a ball ready to throw; without, it flicks at the current ball
/// as it is (rolling in, say). Returns "ok" or an "error: …" line.
std::string FlickBall05(float seconds, float aimX, float aimY, bool waitForBall);
