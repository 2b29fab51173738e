#pragma once
// The coin drop game's copy of the play frame. It differs from the template in:
//   - start: no start sequence and no countdown; before its first frame the manager sets 4
//     "lives" and makes the first of three balls; the clock is not held and the state is play
//     from the first frame (it stays play);
//   - lives: one per ball; the ball indicators show ball to come / ball played, and spending the
//     last one stops the obstacles and the clock for good;
//   - the clock is held while a per-ball panel is shown and released by its next-ball button;
//     running out of time does not end the play;
//   - end: no game-over sequence (no fade-out, no victory sound, no confetti): the third ball's
//     per-ball panel opens the final panel 1 s after its count;
//   - points: the running total is written at the end of each ball and may go below 0 (a ball
//     with red coins only takes points × multiplier away); no cap at 50000;
//   - final panel: counts the play's total with no cap, then the extra points (ten per second
//     left, never below 0); the total stored for the hub is never below 0.
#include "gameframe/FrameRules.h"

class GameManager06Script;
class Timer06Script;
class CanvasManager06Script;
class PnlPunteggioFinale06Script;
class AudioManager06Script;
class ImgAdvertising06Script;

struct Frame06 {
    using GameManager = GameManager06Script;
    using Timer = Timer06Script;
    using CanvasManager = CanvasManager06Script;
    using PnlPunteggioFinale = PnlPunteggioFinale06Script;
    using AudioManager = AudioManager06Script;
    using ImgAdvertising = ImgAdvertising06Script;
    static constexpr FrameRules rules{.maximumTotal = 0, .runsCountdown = false, .startWait = 0};
};
