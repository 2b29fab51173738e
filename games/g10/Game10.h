#pragma once
// Match-three as the game list knows it. A play's points are the level's score, capped at 50000
// with the extra points for the time left.
#include "games/GameIds.h"
#include "games/g10/AudioManager10Script.h"
#include "games/g10/CanvasManager10Script.h"
#include "games/g10/GameManager10Script.h"
#include "games/g10/PnlPunteggioFinale10Script.h"
#include "games/g10/Timer10Script.h"

class Scene;

struct Game10 {
    using Frame = Frame10;
    static constexpr int id = 10;
    /// The match-three scene with its moves level (games/g10/Scene10.cpp).
    static void BuildScene(Scene& scene);
    /// `swipe10`, with which a bot makes a move (games/g10/DriverCommands10.cpp).
    static void RegisterDriverCommands();
    /// The tutorial is closed: the play starts with the board's first fill.
    static bool BeginPlay();
};
