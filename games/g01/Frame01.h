#pragma once
// The lane runner's copy of the play frame. It differs from the template in:
//   - start: no start sequence and no countdown; the play manager sets 3 lives and state play as
//     the scene starts, and the clock runs from the first frame;
//   - end: the run's distance ends the play (the clock running out only stops it at 00:00.00);
//     the game-over sequence plays the finish sound (no music fade-out, no victory sound), stops
//     the clock, shows the confetti 1.2 s later, the final panel 0.2 s after that, hides the
//     confetti 2 s later and freezes the scene 4 s after that;
//   - points: a penalty that would take the total below 0 is dropped whole; shown "#,##0";
//   - extra points: 100 per second left (factor 1), never below 0;
//   - the total is not capped at 50000 (only kept at 0 or more);
//   - the sponsor images are the game's own holder's (ImgAdvertising01Script): the logo on a
//     sprite in the world and one sponsor image per bonus item, not the frame's display logo.
#include "gameframe/FrameRules.h"

class GameManager01Script;
class Timer01Script;
class CanvasManager01Script;
class PnlPunteggioFinale01Script;
class AudioManager01Script;

struct Frame01 {
    using GameManager = GameManager01Script;
    using Timer = Timer01Script;
    using CanvasManager = CanvasManager01Script;
    using PnlPunteggioFinale = PnlPunteggioFinale01Script;
    using AudioManager = AudioManager01Script;
    // The game-over waits: the finish sound to the confetti (fadeOutWait), the confetti to the
    // final panel (victoryWait); the final panel's own waits are the template's.
    static constexpr FrameRules rules{.extraPointsFactor = 1.0f,
                                      .maximumTotal = 0,
                                      .runsCountdown = false,
                                      .startWait = 0,
                                      .fadeOutWait = 1.2f,
                                      .victoryWait = 0.2f,
                                      .confettiWait = 0};
    /// After the final panel shows, before the confetti goes; then before the scene freezes.
    static constexpr float kConfettiShownWait = 2.0f;
    static constexpr float kFreezeWait = 4.0f;
};
