#pragma once
// The underwater ring game's copy of the play frame. It differs from the template in:
//   - start: no start sequence; the countdown ("3", "2", "1", "Vai !" at 2.0, 3.2, 4.4, 5.6 s)
//     runs at once, and 7 s after the scene starts StartGame sets play and releases the clock;
//   - no lives;
//   - end: only the tenth pass through the target ends the play; the clock running out only stops
//     the clock (the timer logs "ExtraPoints-Time: " and the extra points) and the play goes on;
//   - points: AddToTotalPoints instead of SetPoints (nothing once the passes are done, never below
//     0), shown with "#,##0";
//   - extra points: 400 per second left (factor 4), never below 0;
//   - the victory sound is audioG1_05Vittoria (the audio manager's audioG1_01Vittoria points at it).
#include "gameframe/FrameRules.h"
#include "games/g09/Rules09.h"

class GameManager09Script;
class Timer09Script;
class CanvasManager09Script;
class PnlPunteggioFinale09Script;
class AudioManager09Script;
class ImgAdvertising09Script;

struct Frame09 {
    using GameManager = GameManager09Script;
    using Timer = Timer09Script;
    using CanvasManager = CanvasManager09Script;
    using PnlPunteggioFinale = PnlPunteggioFinale09Script;
    using AudioManager = AudioManager09Script;
    using ImgAdvertising = ImgAdvertising09Script;
    static constexpr FrameRules rules{.extraPointsFactor = ring09::kExtraPointsFactor, .runsCountdown = true};
};
