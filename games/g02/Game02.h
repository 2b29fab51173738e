#pragma once
// Archery as the game list knows it: one trial shot and three scored shots at targets at 50, 100
// and 150 m, with wind and a trajectory preview (games/g02/Scene02.cpp).
//
// Verified results: the outcome follows from physics (the arrows' flight and contacts), not from
// a seed and the player's inputs alone, so no input log is kept. Plausibility bound for the
// server: a play's total is at most archery::HighestTotal(percent) = 3 × (round(15000 × p ÷ 100)
// + 600) (46 800 at p = 100, the seed's; p = 0 counts as 100), and a play takes at least
// archery::ShortestPlaySeconds() = 29.2 s from the scene's start to the stored total (the stage
// flow's own waits, with taps and flights taken as instant). So its rules give at most
// 46 800 ÷ 29.2 ≈ 1 603 points per second of play at p = 100, and 3 × (150 × p + 600) ÷ 29.2 in
// general.
#include "games/GameIds.h"
#include "games/g02/AudioManager02Script.h"
#include "games/g02/CanvasManager02Script.h"
#include "games/g02/GameManager02Script.h"
#include "games/g02/PnlPunteggioFinale02Script.h"
#include "games/g02/Timer02Script.h"

class Scene;

struct Game02 {
    using Frame = Frame02;
    static constexpr int id = 2;
    /// The archery scene (games/g02/Scene02.cpp).
    static void BuildScene(Scene& scene);
    /// `shoot02` and `aim02`, with which a bot draws, aims and shoots (games/g02/DriverCommands02.cpp).
    static void RegisterDriverCommands();
};
