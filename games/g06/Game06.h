#pragma once
// The coin drop game as the game list knows it: three balls dropped through a board of coins
// (green 130, blue 140, yellow 150, red −30, diamond 1000 points, scaled by the roll's
// percentage) into slots that multiply the ball's points by 1, 2, 3 or 5, and ten extra points
// per second left on a 60-second clock that only runs while a ball is placed or falls.
//
// Its outcome follows the ball's physics, which a replay on another machine cannot reproduce to
// the point, so it keeps no input log. Plausibility bound for the server instead: every positive
// coin of the 65-spot board (7 green, 18 yellow, 28 blue, 3 diamonds) taken by balls that all land
// in the ×5 slot, with the whole clock left, gives at most 10,530 × 5 + 600 = 53,250 points at a
// percentage of 0 or 100 (each coin scales with a percentage P: about 52,650 × P / 100 + 600).
// No play reaches the hub sooner than about 24 s after its scene starts (per ball: 0.2 s before
// the fall, at least 0.8 s of fall to a slot, 2 s in the slot, 2.5 s of count; two next-ball presses
// of 0.7 s; 1 s and 5.2 s of final panel), so the rules give at most about 2,200 points per
// second of play (games/g06/Bound06.h, which the server reads). Running totals may go below 0
// (red coins only); what the hub stores never does.
#include "games/GameIds.h"
#include "games/g06/AudioManager06Script.h"
#include "games/g06/CanvasManager06Script.h"
#include "games/g06/GameManager06Script.h"
#include "games/g06/ImgAdvertising06Script.h"
#include "games/g06/PnlPunteggioFinale06Script.h"
#include "games/g06/Timer06Script.h"

class Scene;

struct Game06 {
    using Frame = Frame06;
    static constexpr int id = 4;
    /// The board, its slots, handle and ball, the per-ball panel, on the frame (games/g06/Scene06.cpp).
    static void BuildScene(Scene& scene);
    /// `drop06`, with which a bot places and drops a ball (games/g06/DriverCommands06.cpp).
    static void RegisterDriverCommands();
};
