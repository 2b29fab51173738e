#pragma once
// The underwater ring game as the game list knows it.
//
// Its outcome follows from physics (the ring's flight, the fish, the bubbles), which need not give
// the same result on another machine, so a play keeps no input log. What its rules can give, for
// the server's plausibility bound: 100 points a pass for ten passes (1 000), 500 for each of the
// three sponsor bubbles, made 3, 7 and 11 s after the play starts (1 500), and 400 extra points
// for each second left on the 60 s clock when the tenth pass comes (the pufferfish only takes
// points away). A play whose tenth pass comes T seconds after its start thus ends with at most
// 1 000 + 500 × (bubbles made by T) + 400 × (60 − T) points (ring09::HighestTotal), never more
// than 25 000 (a tenth pass at once, before any bubble) and, for a play of 11 s or more, never
// more than 22 100.
#include "games/GameIds.h"
#include "games/g09/AudioManager09Script.h"
#include "games/g09/CanvasManager09Script.h"
#include "games/g09/GameManager09Script.h"
#include "games/g09/ImgAdvertising09Script.h"
#include "games/g09/PnlPunteggioFinale09Script.h"
#include "games/g09/Timer09Script.h"

class Scene;

struct Game09 {
    using Frame = Frame09;
    static constexpr int id = 9;
    /// The ring game's scene (games/g09/Scene09.cpp).
    static void BuildScene(Scene& scene);
    /// `tap09 left|right`, a tap on one half of the screen (games/g09/DriverCommands09.cpp).
    static void RegisterDriverCommands();
};
