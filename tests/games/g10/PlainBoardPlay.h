#pragma once
// A match-three play on the plain board, run as the board component runs one but with no waits:
// the refill to rest, a move search, the first listed move swapped and resolved, until the level
// ends. It is recorded as the scene records a play, so its log is a real one to replay or damage.
#include <cstdint>
#include <string>

#include "games/g10/Level10Rules.h"

struct RecordedPlay {
    std::string log;
    int points = 0;
    int boardPoints = 0;
    int moves = 0;
};

/// Plays `setup` from `seed`; the play ends with `extra` points for the time left.
RecordedPlay PlayOnThePlainBoard(uint32_t seed, const Level10Setup& setup, int extra);
