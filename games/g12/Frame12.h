#pragma once
// The fruit-picking game's copy of the play frame. It differs from the template in:
//   - start: no start sequence before the first frame; the tutorial panel calls StartGame, which
//     sets 3 lives and runs the game's own countdown: 2 s, then the countdown picture and its
//     sound for 4 s, then state play, the released clock and the spawner (6 s in all); the
//     template's "3", "2", "1", "Vai !" texts do not run;
//   - end: only the twentieth fruit ends the play; when the clock runs out it stops, and the play
//     goes on until that fruit;
//   - points: capped at 50000 (SetPoints caps as well as floors);
//   - extra points: 600 per second left (factor 6), capped at 50000 like the total;
//   - the game-over sequence also stops the spawner.
#include "gameframe/FrameRules.h"

class GameManager12Script;
class Timer12Script;
class CanvasManager12Script;
class PnlPunteggioFinale12Script;
class AudioManager12Script;
class ImgAdvertising12Script;

/// The points cap of a play.
inline constexpr int kMaximumScoreAllowed12 = 50000;

struct Frame12 {
    using GameManager = GameManager12Script;
    using Timer = Timer12Script;
    using CanvasManager = CanvasManager12Script;
    using PnlPunteggioFinale = PnlPunteggioFinale12Script;
    using AudioManager = AudioManager12Script;
    using ImgAdvertising = ImgAdvertising12Script;
    static constexpr FrameRules rules{.extraPointsFactor = 6.0f,
                                      .maximumTotal = kMaximumScoreAllowed12,
                                      .capExtraPoints = true,
                                      .capPoints = true,
                                      .runsCountdown = false};
};
