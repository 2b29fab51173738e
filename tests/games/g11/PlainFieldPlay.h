#pragma once
// A snake play on the plain field, run as the scene runs one, frame by frame on a 60 Hz clock but
// with no scene: the physics step (a due step of the step timer, else a contact check), the
// player's turn toward the gift box or the fruit, the step timer, the bombs made touchable a
// moment after their pair is laid, the gift box 6.8 s into the play, and the end half a second
// after the last fruit has grown. It is recorded as the scene records a play, so its log is a real
// one to replay or damage.
#include <cstdint>
#include <string>

#include "games/g11/SnakeField11.h"

struct RecordedSnakePlay {
    std::string log;
    /// The final panel's total.
    int points = 0;
    int fieldPoints = 0;
    int extraPoints = 0;
    bool multiplied = false;
    int itemsTaken = 0;
    int hits = 0;
};

struct PlainFieldPlayOptions {
    Walls11 walls{16, 28};
    /// The bot goes for the gift box while there is one.
    bool takeBonus = true;
    /// Frames the bot waits before each turn it wants (a slower player, a longer play).
    int turnDelayFrames = 0;
    /// Seconds of the play's clock the bot lets the snake run straight on before it steers.
    double steerAfter = 0;
};

/// Plays a whole play from `seed` (to its last fruit, or gives up after ten minutes of play).
RecordedSnakePlay PlayOnThePlainField(uint32_t seed, const PlainFieldPlayOptions& options = {});
