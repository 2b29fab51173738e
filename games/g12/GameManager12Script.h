#pragma once
// The fruit-picking play manager: the frame's play manager with the differences of Frame12, the
// fruits still to grab and the game's own countdown picture.
#include "engine/core/Scene.h"
#include "gameframe/GameManagerXXScript.h"
#include "games/g12/AudioManager12Script.h"
#include "games/g12/CanvasManager12Script.h"
#include "games/g12/Frame12.h"
#include "games/g12/FruitRules12.h"

class PoolerManager12Script;
class SpawnerManager12Script;

class GameManager12Script : public GameManagerXXScript<Frame12> {
public:
    /// Fruits to grab (20) and still to grab.
    Harvest12 harvest;
    int& itemsInitials = harvest.itemsInitials;
    /// The floating points text's template (the pooler holds the one in use).
    Template txtPunteggioOttenutoPrefab;
    int& itemsRemaings = harvest.itemsRemaings;
    AudioManager12Script*& audioManager12 = audioManagerXX;
    Timer12Script*& timer12 = timerXX;
    PnlPunteggioFinale12Script*& pnlPunteggioFinale12 = pnlPunteggioFinaleXX;
    CanvasManager12Script*& canvasManager12 = canvasManagerXX;
    PoolerManager12Script* poolerManager12 = nullptr;
    SpawnerManager12Script* spawnerManager12 = nullptr;

    int MaximumScoreAllowed() const { return maximumScoreAllowed; }
    int TotalPoints() const { return totalPoints; }
    /// Clamped to 0 … MaximumScoreAllowed.
    void SetTotalPoints(int value);

    /// Holds the timer and counts the fruits to grab; the play starts when the tutorial calls StartGame.
    void Start() override;
    /// 3 lives and the countdown: 6 s later the play, the clock and the spawner start.
    void StartGame();
    /// A grabbed object: a fruit counts toward the end (the twentieth ends the play and stops the
    /// spawner); the fruit's or the stone's sound plays.
    void ItemsTaken(bool isCorrectItemTake);

protected:
    FrameTask StartSequence() override;
    void OnPlayStopped() override;
    /// Shows the fruits still to grab.
    void ShowItemsRemaining();

private:
    /// The countdown picture: 2 s, then the picture and its sound for 4 s, then the play.
    FrameTask Countdown() override;
    int maximumScoreAllowed = kMaximumScoreAllowed12;
};
