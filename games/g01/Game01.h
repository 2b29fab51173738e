#pragma once
// The lane runner as the game list knows it.
//
// Verified results: a play's outcome does not follow from a seed and the player's inputs alone
// (strikes depend on the frame times, the physics steps and the sword's homing), so no input log
// is kept. Highest points, P being the play's percentage (as 100 when the backend sends 0):
//   - per second of play: an item at most every spawn round of 0.7 s, the best worth 1250, and a
//     bonus item (2500) in place of a round at most every 9 s: (1250 / 0.7 + 1250 / 9) × P/100,
//     about 1925 × P/100 points a second;
//   - per play: at most 20 yellow, 20 blue and 28 green items and 3 bonus items can score,
//     73500 × P/100 points, whatever the timing;
//   - extra points: 100 a second left of the 60 s clock plus at most 0.1 s per strike; the
//     shortest play (all in turbo, 800 units at 30) lasts 26.7 s, so at most 3724.
// The highest total is thus 73500 × P/100 + 3724 (77224 at 100 %), above the frame's usual 50000.
// These figures are games/g01/Bound01.h's, which the server reads.
#include "games/GameIds.h"
#include "games/g01/AudioManager01Script.h"
#include "games/g01/CanvasManager01Script.h"
#include "games/g01/GameManager01Script.h"
#include "games/g01/PnlPunteggioFinale01Script.h"
#include "games/g01/Timer01Script.h"

class Scene;

struct Game01 {
    using Frame = Frame01;
    static constexpr int id = 1;
    /// The lane runner's scene (games/g01/Scene01.cpp).
    static void BuildScene(Scene& scene);
    /// `swipe01`, with which a bot changes lanes (games/g01/DriverCommands01.cpp).
    static void RegisterDriverCommands();
};
