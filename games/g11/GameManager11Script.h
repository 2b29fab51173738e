#pragma once
// The snake game's play manager: the frame's play manager with the differences of Frame11, and
// the pick-ups: it owns the field (the game's rules, SnakeField11), lays fruits, bombs and the
// gift box through it, turns what the field lays and removes into objects, shows the score
// popups and ends the play on the last fruit.
#include <map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"
#include "gameframe/GameManagerXXScript.h"
#include "games/g11/AudioManager11Script.h"
#include "games/g11/CanvasManager11Script.h"
#include "games/g11/Frame11.h"
#include "games/g11/PlayLog11.h"
#include "games/g11/SnakeField11.h"

class GameManager11Script : public GameManagerXXScript<Frame11>, public PickUpObserver11 {
public:
    /// The gift box was eaten: the final panel multiplies the total.
    bool isMultiplier = false;
    /// Seconds from StartGame to the gift box.
    int timeToSpawnBonus = kTimeToSpawnBonus11;
    /// The template of the next fruit (drawn from coinObjsPrefab for every new one).
    Template coinPrefab;
    Template bombPrefab;
    Template bonusPrefab;
    Template txtPunteggioOttenutoPrefab;
    /// One fruit template per FruitType, filled by the sponsor template.
    std::vector<Template> coinObjsPrefab;
    GameObject* trListBombs = nullptr;
    GameObject* trListCoins = nullptr;
    /// Points for a fruit.
    int pointsCoin = kPointsCoin11;
    /// Points added on a hit (a negative value costs points).
    int pointsDamage = 1;
    /// Fruits that end the play.
    int itemsToTake = 30;
    AudioManager11Script*& audioManager11 = audioManagerXX;
    Timer11Script*& timer11 = timerXX;
    PnlPunteggioFinale11Script*& pnlPunteggioFinale11 = pnlPunteggioFinaleXX;
    CanvasManager11Script*& canvasManager11 = canvasManagerXX;

    /// The one play manager of the running scene (a second one destroys its own object).
    static inline WeakRef<GameManager11Script> instance;

    int MaximumScoreAllowed() const { return maximumScoreAllowed; }
    /// Clamped to 0 … MaximumScoreAllowed.
    void SetTotalPoints(int value) { totalPoints = std::clamp(value, 0, maximumScoreAllowed); }

    void Awake() override;
    /// Shows the fruits to eat and holds the play; the tutorial panel starts it.
    void Start() override;

    /// The start sequence, the first fruit and bomb, and the gift box `timeToSpawnBonus` s later.
    void StartGame();
    /// The gift-box pause: 0.2 s later the play pauses for 2.5 s.
    void GetBonus();

    // Pick-ups.
    /// A fruit set (clears the field's fruits and bombs, lays a fruit and a bomb) or one bomb.
    void InstatiatePichUp(bool isCoin);
    /// The gift box, at a free place.
    void InstantiateBonus();
    /// A fruit template drawn for the next fruit.
    Template TypeFruitPrefab();
    float GetUniqueRandomValue(float min, float max, std::vector<float>& list);
    void ClearGeneratedXYValues();
    /// A fruit or bomb every 1 … 1.5 s, by itself again and again (nothing in the game starts it).
    void StartSpawnPicksUps();
    void CancelSpawnPicksUps();
    void CancelInstantiateElemnts();
    /// A score popup of `points` at `where` (white for a fruit, red for a hit).
    void HitObstacleSetTxtPunteggio(Vector3 where, int points, bool isTarget);

    /// The game's rules: the snake, the pick-ups and their contacts.
    SnakeField11& Field() { return field_; }
    const SnakeField11& Field() const { return field_; }
    /// The object standing for a pick-up of the field, or null.
    GameObject* PickUpObject(PickUpId id) const;
    /// What the play did to the field, for the backend to replay (PlayLog11.h); kept only for a
    /// play the backend gave a seed to.
    PlayLog11 playLog;
    bool IsRecorded() const { return recorded_; }

    // What the field tells.
    void OnPlaced(const PickUp11& p) override;
    void OnActivated(const PickUp11& p) override;
    void OnRemoved(const PickUp11& p, Removal why) override;
    void OnPairLaid(PickUpId fruit, PickUpId bomb) override;
    void OnItemsTaken(int itemsTaken) override;

protected:
    FrameTask StartSequence() override;
    /// Lays nothing more, and hands the record of the play to the session store.
    void OnPlayStopped() override;
    /// The image countdown beside the start sequence.
    FrameTask Countdown() override;
    FrameTask BonusPause();
    /// The pair's bomb waits a moment before it can be touched.
    FrameTask InstantiateElemnts(PickUpId bomb);
    FrameTask SpawnPicksUps();

private:
    void ShowItemsLeft(int left);
    int maximumScoreAllowed = kMaximumScoreAllowed11;
    /// The area pick-ups are placed in (world units).
    float minX = -0.9f;
    float maxX = 0.9f;
    float minY = -1.2f;
    float maxY = 1.55f;
    SnakeField11 field_;
    bool recorded_ = false;
    struct Placed {
        PickUpId id;
        WeakRef<GameObject> object;
    };
    std::vector<Placed> objects_;
};
