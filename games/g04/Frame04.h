#pragma once
// The tilting maze's copy of the play frame. It differs from the template in:
//   - start: no countdown and no lives; before its first frame the manager draws the maze, shows
//     the start picture, silences the audio manager and holds the clock, with the state at play
//     from the first frame (it is never changed); 3 s later the first ball comes, the picture
//     goes, the sounds come back and the clock runs;
//   - end: only the goal ends the play, 2 s after the ball reaches it; running out of time stops
//     the clock at 00:00.00 (extra points 0) and the play goes on; the exit panel is the other
//     way out;
//   - game-over: the clock stops and the final panel opens at once (no fade-out, no victory
//     sound or wait, no confetti: the goal has played its own victory sound);
//   - points: a coin 160, a diamond 5000, the goal 10000, each under the roll's percentage; shown
//     with thousands grouping ("#,##0");
//   - final panel: the template's sequence with no cap on the total (never below 0).
#include "gameframe/FrameRules.h"

class GameManager04Script;
class Timer04Script;
class CanvasManager04Script;
class PnlPunteggioFinale04Script;
class AudioManager04Script;
class ImgAdvertising04Script;

struct Frame04 {
    using GameManager = GameManager04Script;
    using Timer = Timer04Script;
    using CanvasManager = CanvasManager04Script;
    using PnlPunteggioFinale = PnlPunteggioFinale04Script;
    using AudioManager = AudioManager04Script;
    using ImgAdvertising = ImgAdvertising04Script;
    static constexpr FrameRules rules{.maximumTotal = 0, .runsCountdown = false, .startWait = 3.0f};
};
