#pragma once
// The tilting maze as the game list knows it. The phone's tilt rolls a ball through one of three
// mazes (games/g04/MazeRules04.h) to the goal: a coin 160 points, a diamond 5000, the goal 10000,
// each under the roll's percentage, and ten extra points per second left of a 60 s clock that
// starts 3 s into the play. Falling into a hole only costs time; only the goal ends the play.
//
// Verified results: the outcome follows the ball's physics (Bullet, on a board the tilt turns),
// which a replay on another machine cannot reproduce to the point, so no input log is kept. The
// highest points its rules can give per second of play (HighestPointsPerSecond04) bound it
// instead: the richest maze (maze 2: 3 coins and 2 diamonds) totals at most 480 + 10000 + 10000
// + 600 = 21080 points at a percentage of 0 or 100, and no play reaches the hub sooner than
// 10.2 s after its scene starts (3 s of start picture, 2 s from the goal to the final panel, 5.2 s
// of final panel), so at most about 2067 points per second; at a percentage P the points scale
// with P / 100 (31320 points, 3071 a second at 150). No total can pass 50000 below a percentage of
// 242, so the server's common cap refuses no honest play at the seed's percentages (100).
#include "games/GameIds.h"
#include "games/g04/AudioManager04Script.h"
#include "games/g04/CanvasManager04Script.h"
#include "games/g04/GameManager04Script.h"
#include "games/g04/ImgAdvertising04Script.h"
#include "games/g04/PnlPunteggioFinale04Script.h"
#include "games/g04/Timer04Script.h"

class Scene;

struct Game04 {
    using Frame = Frame04;
    static constexpr int id = 5;
    /// The maze's scene (games/g04/Scene04.cpp).
    static void BuildScene(Scene& scene);
    /// `maze04`, with which a bot reads the maze, the ball's cell and the goal
    /// (games/g04/DriverCommands04.cpp); the tilt itself is the driver's `tilt`.
    static void RegisterDriverCommands();
};
