#pragma once
// The bubble game's play manager: the frame's play manager with the differences of Frame07, the
// count of burst bubbles with the end by the last positive one, and the help at 40 seconds left.
#include "engine/core/Scene.h"
#include "gameframe/GameManagerXXScript.h"
#include "games/g07/AudioManager07Script.h"
#include "games/g07/BubbleRules07.h"
#include "games/g07/CanvasManager07Script.h"
#include "games/g07/Frame07.h"

class ImgAdvertising07Script;
class SpawnerBubbles07Script;

class GameManager07Script : public GameManagerXXScript<Frame07>, public BubbleTally07 {
public:
    /// Not used: the burst effects come from the spawner's pool.
    Template ps_BubbleBurstPrefab;
    ImgAdvertising07Script* imgAdvertising07 = nullptr;
    SpawnerBubbles07Script* spawnerBubbles07 = nullptr;
    Timer07Script*& timer07 = timerXX;
    PnlPunteggioFinale07Script*& pnlPunteggioFinale07 = pnlPunteggioFinaleXX;
    AudioManager07Script*& audioManager07 = audioManagerXX;
    CanvasManager07Script*& canvasManager07 = canvasManagerXX;

    /// Shows the counters, holds the clock and starts the play at once.
    void Start() override;
    /// Adds a burst bubble's points (never below 0), shown as "#,##0"; nothing once the last
    /// positive bubble has been burst.
    void AddToTotalPoints(int amount);
    /// Counts a burst bubble (points ≤ 0 as an animal) and ends the play at the last positive one.
    void CounterBubbleWaste(int point);
    /// Toggles the help rings of the waste bubbles in the pool and speeds the spawns up.
    void ActiveHelpGame();

protected:
    /// State play and the spawner at once; the clock 2.5 s later.
    FrameTask StartSequence() override;
    /// The template's sequence with the spawner stopped and the bubbles on screen burst.
    FrameTask GameOverSequence() override;
    /// The points with thousands grouping ("#,##0").
    void ShowPoints() override;

private:
    void ShowCounters();
};
