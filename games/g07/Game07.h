#pragma once
// The bubble game as the game list knows it. A play's points are those of its burst bubbles (waste
// 50, 100 or 500, products 1000, animals −5 … −20, never below 0) until the 30th positive bubble,
// plus 400 extra points for each second left of the 60 s clock, capped at 50000.
//
// Verified results: the outcome follows from physics (bubbles rising, swaying and pushing each
// other in Bullet), not from a seed and the taps alone, so no input log is kept. The highest points
// its rules can give per second of play (kMaxPointsPerSecond07, games/g07/BubbleRules07.h) are
// 1 417: the 30th positive bubble needs 27 waste spawns and the 3 products, and the waste call
// comes first after 0.5 s and then at least every 0.8 s, so no play ends before 21.3 s, when the
// clock (released at 2.5 s) shows 41.2 s left; the most a play can then total is 3 000 for the
// products, 10 700 for 20 bubbles of 500 and 7 of 100, and 16 480 extra points: 30 180
// (kMaxPointsPerPlay07) in 21.3 s. Any longer play gives less per second.
#include "games/GameIds.h"
#include "games/g07/AudioManager07Script.h"
#include "games/g07/CanvasManager07Script.h"
#include "games/g07/GameManager07Script.h"
#include "games/g07/ImgAdvertising07Script.h"
#include "games/g07/PnlPunteggioFinale07Script.h"
#include "games/g07/Timer07Script.h"

class Scene;

struct Game07 {
    using Frame = Frame07;
    static constexpr int id = 7;
    /// The bubble game's scene (games/g07/Scene07.cpp).
    static void BuildScene(Scene& scene);
    /// `tap07`, with which a bot taps a bubble through the camera (games/g07/DriverCommands07.cpp).
    static void RegisterDriverCommands();
};
