#pragma once
// The match-three game's copy of the play frame. It differs from the template in:
//   - start: no start sequence before the first frame; the tutorial panel calls StartGame, which
//     sets 3 lives, starts the board's first fill, waits 3 s, sets play, releases the timer and
//     hides the start panel; no countdown;
//   - end: only the level ends the play (last move, points cap, last obstacle, level time out);
//     however many of them happen, the frame runs the game-over sequence once;
//   - points: written by the level display, capped at 50000 (SetPoints caps as well);
//   - extra points: 100 per second left (factor 1), capped at 50000 like the total;
//   - the final panel in use is the one the sponsor template chose.
#include "gameframe/FrameRules.h"

class GameManager10Script;
class Timer10Script;
class CanvasManager10Script;
class PnlPunteggioFinale10Script;
class AudioManager10Script;

/// The points cap of a play.
inline constexpr int kMaximumScoreAllowed10 = 50000;

struct Frame10 {
    using GameManager = GameManager10Script;
    using Timer = Timer10Script;
    using CanvasManager = CanvasManager10Script;
    using PnlPunteggioFinale = PnlPunteggioFinale10Script;
    using AudioManager = AudioManager10Script;
    static constexpr FrameRules rules{.extraPointsFactor = 1.0f,
                                      .maximumTotal = kMaximumScoreAllowed10,
                                      .capExtraPoints = true,
                                      .capPoints = true,
                                      .runsCountdown = false,
                                      .startWait = 3.0f};
};
