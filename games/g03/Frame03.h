#pragma once
// The quiz's copy of the play frame. It differs from the template in:
//   - extra points: 100 per second left (factor 1), kept by the timer as `playTime`;
//   - the final total is not clamped (the largest reachable total, 44000 + 6000, stays below 50000);
//   - its own start (PnlGame03Script: no countdown, the clock starts after 1.77 s) and end
//     (GameManager03Script: 0.5 s after the right answer, no fade-out, victory sound or confetti);
//   - the display has only the timer; `state` stays `play` for the whole play.
#include "gameframe/FrameRules.h"

class GameManager03Script;
class Timer03Script;
class CanvasManager03Script;
class PnlPunteggioFinale03Script;
class AudioManager03Script;

struct Frame03 {
    using GameManager = GameManager03Script;
    using Timer = Timer03Script;
    using CanvasManager = CanvasManager03Script;
    using PnlPunteggioFinale = PnlPunteggioFinale03Script;
    using AudioManager = AudioManager03Script;
    static constexpr FrameRules rules{.extraPointsFactor = 1.0f, .maximumTotal = 0, .runsCountdown = false};
};
