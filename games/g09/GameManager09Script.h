#pragma once
// The ring game's play manager: the frame's play manager with the differences of Frame09, the
// points and the pass counter, the sponsor bubbles and the launches of the tuna school and the
// pufferfish.
#include "engine/core/Scene.h"
#include "gameframe/GameManagerXXScript.h"
#include "games/g09/AudioManager09Script.h"
#include "games/g09/CanvasManager09Script.h"
#include "games/g09/Frame09.h"

class Torus09Script;
class PoolerManager09Script;

class GameManager09Script : public GameManagerXXScript<Frame09> {
public:
    /// The sponsor bubble's template.
    Template sponsorPrefab;
    /// The ring.
    Torus09Script* torus08 = nullptr;
    /// Points for a pass, a caught sponsor bubble and a pufferfish touch.
    int pointBasket = 100;
    int pointSponsor = 500;
    int pointEnemy = -50;
    /// The school of tuna and the pufferfish.
    GameObject* pesciTonno = nullptr;
    GameObject* pescePalla = nullptr;
    /// Passes through the target so far.
    int counterBasket = 0;
    ImgAdvertising09Script* imgAdvertising09 = nullptr;
    PoolerManager09Script* poolerManager09 = nullptr;
    Timer09Script*& timer09 = timerXX;
    PnlPunteggioFinale09Script*& pnlPunteggioFinale09 = pnlPunteggioFinaleXX;
    AudioManager09Script*& audioManager09 = audioManagerXX;
    CanvasManager09Script*& canvasManager09 = canvasManagerXX;

    /// Holds the timer, remembers the fish's start positions, shows the counter and runs the start.
    void Start() override;
    /// 7 s after the scene starts: play, the clock, the sponsor timer and the fish's first launches.
    void StartGame();
    /// Adds points (may be negative): nothing once the passes are done, never below 0.
    void AddToTotalPoints(int amount);
    /// One more pass: the chime, the counter, and the game-over sequence at the last one.
    void CounterBasket();
    /// The repeating sponsor timer's call: one bubble, or none and the timer cancelled once three are made.
    void InstantiateSponsorCoroutine();
    /// One sponsor bubble from the left or the right, thrown toward the middle.
    void InstantiateSponsor();
    /// Launches the tuna school from its start at a new height.
    void PesciTonno();
    /// Launches the pufferfish from its start at a new height.
    void PescePalla();
    /// A uniform draw from the first range or (as likely) from the second.
    static float RandomInTwoRanges(float min1, float max1, float min2, float max2);

    /// Sponsor bubbles made so far.
    int NumberOfTimesGenerated() const { return numberOfTimesGenerated; }
    int MaxCounterBasket() const { return maxCounterBasket; }
    /// The scoring rules with this manager's values.
    ring09::Score ScoreRules() const { return {pointBasket, pointSponsor, pointEnemy, maxCounterBasket}; }

protected:
    /// No start sequence: the countdown runs at once, StartGame comes 7 s after the scene starts.
    FrameTask StartSequence() override;
    /// "#,##0".
    void ShowPoints() override;

private:
    void ShowCounter();

    int numberOfTimesGenerated = 0;
    Vector3 pesciTonnoStart{0};
    Vector3 pescePallaStart{0};
    int maxCounterBasket = 10;
};
