#pragma once
// The snake game as the game list knows it.
//
// Verified results: a play's outcome follows from the random draws (where fruits, bombs and the
// gift box land) and the order in which the step timer, the turns and the pick-up timers reach the
// field. A play the backend gave a seed to draws from that seed alone and is recorded
// (PlayLog11.h), and the server replays it (Replay11.h). A play with no seed (rolled before plays
// had one) is held to a plausibility bound instead: the highest points the rules can give per
// second of play (the play's clock, which runs only in state play):
//   - points come from fruits only (10 each, 30 in a play, so at most 300; the scene's hits cost
//     5), then 300 extra points per second left of the 60 s clock, the total capped at 50000;
//   - without the gift box: the 30 fruits take at least 30 steps of 0.1 s, so a play lasts at
//     least 3 s and gives at most (300 + 300 × 57) ÷ 3 = 5800 points per second;
//   - with it: the gift box is laid 12 s after the tutorial, 6.8 s into the play, and ×5 lifts the
//     total to the 50000 cap at best, so at most 50000 ÷ 6.8 ≈ 7353 points per second.
// The bound is therefore 7353 points per second of play (and never more than 50000 a play):
// games/g11/Bound11.h, which the server reads.
#include "games/GameIds.h"
#include "games/g11/AudioManager11Script.h"
#include "games/g11/CanvasManager11Script.h"
#include "games/g11/GameManager11Script.h"
#include "games/g11/ImgAdvertising11Script.h"
#include "games/g11/PnlPunteggioFinale11Script.h"
#include "games/g11/Timer11Script.h"

class Scene;

struct Game11 {
    using Frame = Frame11;
    static constexpr int id = 11;
    /// The snake scene (games/g11/Scene11.cpp).
    static void BuildScene(Scene& scene);
    /// `field11`, with which a bot sees the field (games/g11/DriverCommands11.cpp).
    static void RegisterDriverCommands();
    /// The tutorial is closed: the start sequence runs.
    static bool BeginPlay();
};
