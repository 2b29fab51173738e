#pragma once
// The can knockdown as the game list knows it. A play's total is the fallen cans' values (scaled
// by the play's percentage) plus ten points per second left on the 60-second clock, times five
// when the ×5 can has fallen; nothing caps it.
//
// Verified results: the outcome follows from Bullet's contacts, whose floating-point results may
// differ between machines, so no input log is kept; the server's plausibility bound is the highest
// total the rules can give (knockdown05::HighestTotal over knockdown05::kCanPoints): with the seed's
// 100 % it is (3000 + 600) × 5 = 18000, and it takes at least 9 s from the scene's start to the
// hub (1.1 s of roll-in, the flight, 2 s to the final panel, 5.9 s of counting with the ×5 stage),
// so at most 2000 points per second of play. At a percentage p the bound is (30 × p + 600) × 5
// (games/g05/Bound05.h, which the server reads).
#include "games/GameIds.h"
#include "games/g05/AudioManager05Script.h"
#include "games/g05/CanvasManager05Script.h"
#include "games/g05/GameManager05Script.h"
#include "games/g05/PnlPunteggioFinale05Script.h"
#include "games/g05/Timer05Script.h"

class Scene;

struct Game05 {
    using Frame = Frame05;
    static constexpr int id = 3;
    /// The stall, its cans and the play frame (games/g05/Scene05.cpp).
    static void BuildScene(Scene& scene);
    /// `flick05`, with which a bot throws the ball (games/g05/DriverCommands05.cpp).
    static void RegisterDriverCommands();
    /// The player's first throw waits for the first ball to roll in (about 1.1 s); true once it may
    /// be thrown. The roll-in's end releases the clock, as the end of every throw does.
    static bool BeginPlay();
};
