#pragma once
// The word game as the game list knows it. The play's outcome depends on when the player drops
// each tile, so no input log is kept; instead the highest points the rules can give: 10000 at
// the start, 12000 for the right word and at most 50 extra points per second left of the 60 s
// clock, so no play hands back more than 25000. The earliest verdict comes 0.5 s after the scene
// starts, plus one drag per letter, plus 1.85 s for a one-letter word (0.2 + 0.5 + 0.3 s of the
// check's waits, 0.15 s for its slot, 0.5 + 0.2 s): 25000 points in no less than 2.35 s of play,
// about 10600 points per second at the very most (a six-letter word: 25000 in 3.1 s).
#include "games/GameIds.h"
#include "games/g08/Bound08.h"
#include "games/g08/AudioManager08Script.h"
#include "games/g08/CanvasManager08Script.h"
#include "games/g08/GameManager08Script.h"
#include "games/g08/PnlPunteggioFinale08Script.h"
#include "games/g08/Timer08Script.h"

class Scene;

struct Game08 {
    using Frame = Frame08;
    static constexpr int id = kWordGameId;
    /// The word game's scene (games/g08/Scene08.cpp).
    static void BuildScene(Scene& scene);
    /// `drag08`, with which a bot drags a tile onto a slot (games/g08/DriverCommands08.cpp).
    static void RegisterDriverCommands();
};
