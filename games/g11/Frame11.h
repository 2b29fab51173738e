#pragma once
// The snake game's copy of the play frame. It differs from the template in:
//   - start: no start sequence before the first frame; the tutorial panel calls StartGame, which
//     lays the first fruit and bomb, asks for the gift box 12 s later and runs the start
//     sequence: an image countdown (1 s, then 4 s of the countdown image and sound) and play at
//     5.2 s, with no text countdown and no lives;
//   - the gift box: eating it pauses the play for 2.5 s (from 0.2 s after it) and turns on the
//     final multiplier;
//   - end: the 30th fruit grown ends the play; the timer running out only stops the timer;
//   - points: capped at 50000 as well as floored at 0;
//   - extra points: 300 per second left (factor 3), capped at 50000 like the total;
//   - the final panel: the extra-points step waits 1.2 s; after the gift box a ×5 stage follows
//     the extra points (the total counts up fivefold, capped), and that count ends the play.
#include "gameframe/FrameRules.h"
#include "games/g11/Score11.h"

class GameManager11Script;
class Timer11Script;
class CanvasManager11Script;
class PnlPunteggioFinale11Script;
class AudioManager11Script;
class ImgAdvertising11Script;

struct Frame11 {
    using GameManager = GameManager11Script;
    using Timer = Timer11Script;
    using CanvasManager = CanvasManager11Script;
    using PnlPunteggioFinale = PnlPunteggioFinale11Script;
    using AudioManager = AudioManager11Script;
    using ImgAdvertising = ImgAdvertising11Script;
    static constexpr FrameRules rules{.extraPointsFactor = kExtraPointsFactor11,
                                      .maximumTotal = kMaximumScoreAllowed11,
                                      .capExtraPoints = true,
                                      .capPoints = true,
                                      .runsCountdown = false,
                                      .startWait = 5.2f,
                                      .extraWait = 1.2f};
};
