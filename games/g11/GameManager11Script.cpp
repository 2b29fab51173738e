/*
 * Joins the rules of the snake field to the scene. The field reports what it lays, activates and
 * removes, and the callbacks create, show and destroy the matching objects, which are found by
 * pick-up id. Awake registers the observer and the seed, and Start hands over the area and the
 * fruit count; both must come before StartGame lays the first pair. Tasks with timed waits then
 * move the play state, and the last fruit or the end of the play closes the record.
 */
#include "games/g11/GameManager11Script.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "gameframe/PlayResult.h"
#include "games/g11/DeactivatePickUp11Script.h"
#include "games/g11/Bonus11Script.h"
#include "games/g11/PnlPunteggioFinale11Script.h"
#include "games/g11/Timer11Script.h"
#include "games/g11/TxtPunteggioOttenuto11Script.h"

void GameManager11Script::Awake() {
    // A second manager gives way before it touches the registered instance or its own field.
    if (GameManager11Script* registered = instance.Get(); registered && registered != this) {
        SetEnabled(false);
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    field_.SetPickUpObserver(this);
    // A play the backend gave a seed to draws its pick-ups from that seed alone and is recorded
    // from the snake's first frame on, so that the backend can play it again; without one the
    // field draws as every other part does.
    playLog.Reset();
    recorded_ = false;
    // Seed 0 means no seed: recorded_ stays false and OnPlayStopped then stores nothing.
    if (const uint32_t seed = PlaySeed(); seed != 0) {
        field_.UseSeed(seed);
        field_.SetRecorder(&playLog);
        recorded_ = true;
    }
}

void GameManager11Script::Start() {
    GIOSTRA_ASSERT(timer11 && canvasManager11 && audioManager11, "the play manager is wired to its frame");
    field_.config.minX = minX;
    field_.config.maxX = maxX;
    field_.config.minY = minY;
    field_.config.maxY = maxY;
    field_.config.itemsToTake = itemsToTake;
    ShowItemsLeft(itemsToTake);
    // Timer and state are both held here, and StartSequence releases both together.
    timer11->isPause = true;
    state = GameState::pause;
    if (!coinObjsPrefab.empty()) coinPrefab = coinObjsPrefab[0];
}

void GameManager11Script::StartGame() {
    StartTask(StartSequence());
    InstatiatePichUp(true);
    // The delay counts from this call, so it includes the start wait that StartSequence is still
    // going through.
    CallLater("InstantiateBonus", static_cast<float>(timeToSpawnBonus), [this] { InstantiateBonus(); });
}

FrameTask GameManager11Script::StartSequence() {
    // The countdown runs as a task of its own: its 1 s and 4 s waits end at 5 s, shortly before
    // play begins at 5.2 s.
    StartTask(Countdown());
    co_await WaitSeconds(Frame11::rules.startWait);
    state = GameState::play;
    timer11->isPause = false;
}

FrameTask GameManager11Script::Countdown() {
    co_await WaitSeconds(1.0f);
    audioManager11->PlayAudio(audioManager11->audioG1_05CountdownIniziale);
    canvasManager11->imgCountDown->SetActive(true);
    co_await WaitSeconds(4.0f);
    canvasManager11->imgCountDown->SetActive(false);
}

void GameManager11Script::OnPlayStopped() {
    // A gift box still due after a quick play would land during the final panel, where it could
    // yet be taken and multiply a total the play has already closed.
    CancelCall("InstantiateBonus");
    // An ended log was already stored, so a repeated stop must not store it again.
    if (!recorded_ || playLog.Ended()) return;
    // The end step has to be in the log before its text is taken. The cast drops any fraction of
    // the extra points.
    playLog.End(static_cast<int>(timer11->TimeToAddExtraPoints()));
    StorePlayLog(playLog.Text());
}

void GameManager11Script::GetBonus() { StartTask(BonusPause()); }

FrameTask GameManager11Script::BonusPause() {
    co_await WaitSeconds(0.2f);
    // A play that has begun to end stays ended: the pause neither shows nor resumes it.
    if (IsGameOverStarted()) co_return;
    state = GameState::pause;
    canvasManager11->pnlBonus->SetActive(true);
    co_await WaitSeconds(2.5f);
    canvasManager11->pnlBonus->SetActive(false);
    // The end may have begun during the 2.5 s wait, so it is checked a second time; otherwise the
    // pause would put a finished play back into play.
    if (!IsGameOverStarted()) state = GameState::play;
}

void GameManager11Script::ShowItemsLeft(int left) {
    GIOSTRA_ASSERT(canvasManager11->txtElementiRimanti, "the display shows the fruits to eat");
    canvasManager11->txtElementiRimanti->SetText(std::to_string(left));
}

// The argument is the running total, not an increase: with 30 to take, 29 taken shows 1, and 30
// taken shows 0 and ends the play.
void GameManager11Script::OnItemsTaken(int itemsTaken) {
    const int left = itemsToTake - itemsTaken;
    ShowItemsLeft(left);
    if (left <= 0) GameOver();
}

// Pick-ups.

void GameManager11Script::InstatiatePichUp(bool isCoin) { field_.InstatiatePichUp(isCoin); }
void GameManager11Script::InstantiateBonus() { field_.InstantiateBonus(); }
void GameManager11Script::ClearGeneratedXYValues() { field_.ClearGeneratedXYValues(); }

// Makes a draw of its own and leaves coinPrefab alone; a fruit the field lays gets its template
// from its own fruitType in OnPlaced.
Template GameManager11Script::TypeFruitPrefab() {
    GIOSTRA_ASSERT(coinObjsPrefab.size() == 4, "four fruit templates, one per product");
    return coinObjsPrefab[static_cast<int>(DrawFruitType())];
}

float GameManager11Script::GetUniqueRandomValue(float min, float max, std::vector<float>& list) {
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::GetUniqueRandomValue(min, max, list);
}

void GameManager11Script::StartSpawnPicksUps() { StartTask(SpawnPicksUps()); }

FrameTask GameManager11Script::SpawnPicksUps() {
    co_await WaitSeconds(Random::Range(1.0f, 1.5f));
    // A draw of 0 or 1 lays a bomb, a higher one a fruit set.
    InstatiatePichUp(Random::Range(0, 10) > 1);
    // The next round goes through a named call, which gives CancelSpawnPicksUps something to
    // cancel.
    CallLater("StartSpawnPicksUps", 0, [this] { StartSpawnPicksUps(); });
}

void GameManager11Script::CancelSpawnPicksUps() { CancelCall("StartSpawnPicksUps"); }
void GameManager11Script::CancelInstantiateElemnts() { CancelCall("InstantiateElemnts"); }

FrameTask GameManager11Script::InstantiateElemnts(PickUpId bomb) {
    co_await WaitSeconds(Random::Range(0.1f, 0.7f));
    // The bomb is activated through the field rather than on its object, so that the rules and the
    // scene agree on when it can be touched.
    field_.ActivatePickUp(bomb);
}

void GameManager11Script::OnPairLaid(PickUpId, PickUpId bomb) { StartTask(InstantiateElemnts(bomb)); }

// Null comes back both for an unknown id and for an object that is already destroyed, since the
// list holds weak references; callers have to check.
GameObject* GameManager11Script::PickUpObject(PickUpId id) const {
    for (const Placed& p : objects_)
        if (p.id == id) return p.object.Get();
    return nullptr;
}

void GameManager11Script::OnPlaced(const PickUp11& p) {
    Template templ;
    GameObject* parent = nullptr;
    switch (p.kind) {
        case PickUpKind::Coin:
            GIOSTRA_ASSERT(coinObjsPrefab.size() == 4, "four fruit templates, one per product");
            // The fruit type's number is the index into the list, so the order of the templates
            // must follow FruitType.
            coinPrefab = coinObjsPrefab[static_cast<int>(p.fruitType)];
            templ = coinPrefab;
            parent = trListCoins;
            break;
        case PickUpKind::Obstacle:
            templ = bombPrefab;
            parent = trListBombs;
            break;
        // The gift box has no parent list, which is why the assertion below lets a null parent
        // pass for this kind alone.
        case PickUpKind::Bonus: templ = bonusPrefab; break;
    }
    GIOSTRA_ASSERT(templ && (parent || p.kind == PickUpKind::Bonus), "pick-up templates and parents are set");
    GameObject* object = scene()->Instantiate(templ, parent);
    object->transform().SetPosition(CellToWorld(p.cell));
    if (auto* pickUp = object->GetComponent<DeactivatePickUp11Script>()) {
        pickUp->gameManager11 = this;
        pickUp->pickUpId = p.id;
    }
    if (auto* bonus = object->GetComponent<Bonus11Script>()) bonus->gameManager11 = this;
    // The bomb of a pair waits inactive until the field can let it be touched.
    object->SetActive(p.active);
    // Entries whose objects are gone are dropped at each placement, which keeps the list from
    // growing through the play.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const Placed& q) { return !q.object.Get(); }),
                   objects_.end());
    objects_.push_back({p.id, object});
}

// Completes what OnPlaced began for a pick-up laid inactive: its object already exists and only
// has to be shown.
void GameManager11Script::OnActivated(const PickUp11& p) {
    if (GameObject* object = PickUpObject(p.id)) object->SetActive(true);
}

void GameManager11Script::OnRemoved(const PickUp11& p, Removal why) {
    GameObject* object = PickUpObject(p.id);
    // The object may be gone before the field reports the removal; then there is nothing left to
    // destroy.
    if (!object) return;
    if (why == Removal::Eaten) {
        // The eaten fruit goes at once and is taken apart 2 s later.
        if (auto* pickUp = object->GetComponent<DeactivatePickUp11Script>()) pickUp->Deactivate();
        GameObject::Destroy(object, 2);
    } else {
        GameObject::Destroy(object);
    }
}

void GameManager11Script::HitObstacleSetTxtPunteggio(Vector3 where, int points, bool isTarget) {
    GIOSTRA_ASSERT(txtPunteggioOttenutoPrefab, "the score popup template is set");
    GameObject* popup = scene()->Instantiate(txtPunteggioOttenutoPrefab);
    popup->transform().SetPosition(where + Vector3(0, 0, -0.2f));
    // The popup is switched off while its values are set, so that the activation below happens
    // with the final points and colour choice in place.
    popup->SetActive(false);
    auto* txt = popup->GetComponent<TxtPunteggioOttenuto11Script>();
    GIOSTRA_ASSERT(txt, "the popup template carries its script");
    txt->points = points;
    txt->isTarget = isTarget;
    popup->SetActive(true);
    CancelSpawnPicksUps();
    CancelInstantiateElemnts();
}
