#pragma once
// The can knockdown's copy of the play frame. It differs from the template in:
//   - start: no start sequence to wait for and no countdown; `state` is `play` and the clock runs
//     from the first frame (only the extra-throw panel holds it, for 4.5 s);
//   - end: the rules end the play (the last throw settled, or the counter empty), 2 s later;
//     GameOver stops the clock and shows the final panel at once: no fade-out, victory sound or
//     confetti, and the clock reaching 0 ends nothing;
//   - points: each fallen can's value scaled by the play's percentage, with no cap;
//   - extra points: ten per second left (factor 0.1), never below 0;
//   - the final panel: its total has no cap (the stored total is never below 0), 1.2 s after the
//     extra points start, and a ×5 stage when the multiplier can has fallen.
#include "gameframe/FrameRules.h"

class GameManager05Script;
class Timer05Script;
class CanvasManager05Script;
class PnlPunteggioFinale05Script;
class AudioManager05Script;

struct Frame05 {
    using GameManager = GameManager05Script;
    using Timer = Timer05Script;
    using CanvasManager = CanvasManager05Script;
    using PnlPunteggioFinale = PnlPunteggioFinale05Script;
    using AudioManager = AudioManager05Script;
    static constexpr FrameRules rules{.extraPointsFactor = 0.1f,
                                      .maximumTotal = 0,
                                      .runsCountdown = false,
                                      .startWait = 0,
                                      .extraWait = 1.2f};
};
