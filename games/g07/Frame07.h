#pragma once
// The bubble game's copy of the play frame. It differs from the template in:
//   - start: the play starts at once (state play in the first frame, bubbles spawn from then on)
//     and the clock is released 2.5 s later; no countdown, no lives;
//   - end: only by the last (30th) positive bubble burst; the clock running out only stops it
//     (with the timer's log line) and the play goes on until that bubble;
//   - extra points: 400 per second left (factor 4), never below 0; the total stays capped at 50000;
//   - game-over sequence: after the victory sound the spawn calls stop and every bubble still on
//     screen (animals, wastes, products) bursts without points; 1.5 s (not 1) from the confetti
//     to the final panel;
//   - the points are shown with thousands grouping ("#,##0");
//   - the timer gives the help (rings around the waste bubbles, faster spawns) once, at 40 s left.
#include "gameframe/FrameRules.h"

class GameManager07Script;
class Timer07Script;
class CanvasManager07Script;
class PnlPunteggioFinale07Script;
class AudioManager07Script;
class ImgAdvertising07Script;

struct Frame07 {
    using GameManager = GameManager07Script;
    using Timer = Timer07Script;
    using CanvasManager = CanvasManager07Script;
    using PnlPunteggioFinale = PnlPunteggioFinale07Script;
    using AudioManager = AudioManager07Script;
    using ImgAdvertising = ImgAdvertising07Script;
    static constexpr FrameRules rules{.extraPointsFactor = 4.0f,
                                      .runsCountdown = false,
                                      .startWait = 2.5f,
                                      .confettiWait = 1.5f};
};
