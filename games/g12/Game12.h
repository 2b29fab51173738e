#pragma once
// The fruit-picking game as the game list knows it. Fruits (1500 points) and stones (-500) pop up
// at the terrain's holes and are grabbed by tapping; the twentieth fruit ends the play, and the
// time left adds 600 points a second; the total is capped at 50000.
//
// Highest points per second of play, for the server's plausibility bound: a batch brings at most
// four objects and batches come at least 1.85 s apart (the first 0.5 s after the countdown), so
// taps score at most 4 × 1500 points per 1.85 s, about 3243 points a second. The quickest play
// grabs its twentieth fruit in the fifth batch, 0.5 + 4 × 1.85 = 7.9 s after the clock starts:
// 30000 points and 52.1 s left (31260 extra points), which the cap makes 50000. So no stored total
// exceeds 50000, and a play whose clock ran t seconds scored at most 3243 × t points by taps plus
// 600 × (60 − t) extra; every play also spends the tutorial (up to 8.5 s) and the 6 s countdown
// before its clock starts. The server's bound (games/g12/Bound12.h): 50000 in no less than the
// countdown and the five batches, 13.9 s.
#include "games/GameIds.h"
#include "games/g12/AudioManager12Script.h"
#include "games/g12/CanvasManager12Script.h"
#include "games/g12/GameManager12Script.h"
#include "games/g12/ImgAdvertising12Script.h"
#include "games/g12/PnlPunteggioFinale12Script.h"
#include "games/g12/Timer12Script.h"

class Scene;

struct Game12 {
    using Frame = Frame12;
    static constexpr int id = 12;
    /// The fruit-picking scene (games/g12/Scene12.cpp).
    static void BuildScene(Scene& scene);
    /// `tap12`, with which a bot taps a fruit or a stone (games/g12/DriverCommands12.cpp).
    static void RegisterDriverCommands();
    /// The tutorial is closed: the countdown starts.
    static bool BeginPlay();
};
