#pragma once
// The archery game's copy of the play frame. It differs from the template in:
//   - start: no start sequence and no countdown; the state is play from the start and stays so,
//     the play has 4 shots (the trial shot and three scored ones), and the stage flow on the
//     camera controller releases the clock (held throughout the trial shot);
//   - the clock is per shot: each shot's summary counts that shot's points and its extra points
//     (ten per second left, never below 0) into the total, and the next shot restarts the clock;
//   - end: GameOver acts only once the last shot is used; it waits 2 s, stores the total (never
//     below 0, with no cap) and loads the hub 0.5 s later; no music fade, victory sound,
//     confetti or count of its own on a final panel: the frame's final panel component stands on
//     the last shot's summary, which already shows the total, and only ends the play.
#include "gameframe/FrameRules.h"

class GameManager02Script;
class Timer02Script;
class CanvasManager02Script;
class PnlPunteggioFinale02Script;
class AudioManager02Script;

struct Frame02 {
    using GameManager = GameManager02Script;
    using Timer = Timer02Script;
    using CanvasManager = CanvasManager02Script;
    using PnlPunteggioFinale = PnlPunteggioFinale02Script;
    using AudioManager = AudioManager02Script;
    static constexpr FrameRules rules{
        .maximumTotal = 0, .runsCountdown = false, .startWait = 0, .storeWait = 2.0f, .loadWait = 0.5f};
};
