#pragma once
// The state of a play, shared by every game's play manager and timer.
#include <cstdint>

/// play: the clock may run and the game takes input; pause: held (start and end of a play);
/// gameOver: the play is over and the timer holds its full time.
enum class GameState : int32_t { play = 0, pause = 1, gameOver = 2 };
