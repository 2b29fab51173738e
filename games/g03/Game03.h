#pragma once
// The quiz as the game list knows it. A play's points follow from the taps needed to find the
// right answer (44000, 20000 or 10000, scaled by the play's percentage) plus 100 extra points for
// each second left of the 60 s clock.
#include "games/GameIds.h"
#include "games/g03/AudioManager03Script.h"
#include "games/g03/CanvasManager03Script.h"
#include "games/g03/GameManager03Script.h"
#include "games/g03/PnlPunteggioFinale03Script.h"
#include "games/g03/Timer03Script.h"

class Scene;

struct Game03 {
    using Frame = Frame03;
    static constexpr int id = kQuizGameId;
    /// The quiz scene (games/g03/Scene03.cpp).
    static void BuildScene(Scene& scene);
    /// The quiz needs no command of its own: a bot taps the answers by their paths.
    static void RegisterDriverCommands() {}
};
