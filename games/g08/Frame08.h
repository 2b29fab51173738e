#pragma once
// The word game's copy of the play frame. It differs from the template in:
//   - start: 3 lives, 10000 points shown at once and the board of the word built, play 0.5 s
//     later; no countdown;
//   - end: only the right word ends the play; the clock running out just stops it (0 extra
//     points), the play goes on;
//   - extra points: 50 per second left (factor 0.5);
//   - lives go down by one per right word.
#include "gameframe/FrameRules.h"

class GameManager08Script;
class Timer08Script;
class CanvasManager08Script;
class PnlPunteggioFinale08Script;
class AudioManager08Script;

struct Frame08 {
    using GameManager = GameManager08Script;
    using Timer = Timer08Script;
    using CanvasManager = CanvasManager08Script;
    using PnlPunteggioFinale = PnlPunteggioFinale08Script;
    using AudioManager = AudioManager08Script;
    static constexpr FrameRules rules{.extraPointsFactor = 0.5f, .runsCountdown = false, .startWait = 0.5f};
};
