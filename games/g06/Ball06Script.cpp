/*
 * Drives one ball from its wait at the top through the fall to its slot. ActiveBall hands it to
 * physics after a short delay; from then on Update feeds the stuck-ball watch and acts on its
 * answer, while trigger contacts go through the coin table to TakePoint, which pays out through
 * the manager. Start must have found the body before a release, because the coroutine writes to it
 * directly. The fall ends when Land is called, which makes IsFalling false.
 */
#include "games/g06/Ball06Script.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "games/g06/GameManager06Script.h"
#include "games/g06/PoolerManager06Script.h"
#include "games/g06/TxtPunteggioOttenuto06Script.h"
#include "host/ObjectStorageScript.h"

void Ball06Script::Awake() {
    instance = this;
}

void Ball06Script::Start() {
    rb = GetComponent<Rigidbody>();
    GIOSTRA_ASSERT(rb, "the ball has a Rigidbody");
    Components();
}

void Ball06Script::Components() {
    rb->useGravity = false;
    rb->isKinematic = true;
}

void Ball06Script::ActiveBall() {
    StartTask(ActiveBallCoroutine());
}

FrameTask Ball06Script::ActiveBallCoroutine() {
    co_await WaitSeconds(0.2f);
    rb->useGravity = true;
    rb->isKinematic = false;
    // A repeated release leaves the watch alone; otherwise its stall time would start over.
    if (!released_) {
        released_ = true;
        watch_.Reset();
    }
}

void Ball06Script::Update() {
    Vector3 position = transform().position();
    // At rest on the board: a little push to one side or the other.
    if (position.y > kNudgeLow && position.y < kNudgeHigh && rb && rb->velocity().y == 0) {
        const Vector3 side = Random::Range(0, 2) == 0 ? Vector3(-1, 0, 0) : Vector3(1, 0, 0);
        rb->AddForce(side * kNudgeImpulse, ForceMode::Impulse);
    }
    if (isLerpPosX && target) {
        // Covers a share of the gap each frame: at 0.02 s that is 6 %, so a gap of 1 shrinks by
        // 0.06. The clamp to 1 keeps a long frame from overshooting the handle.
        position.x += (target->position().x - position.x) * std::clamp(3 * Time::deltaTime, 0.0f, 1.0f);
        position.x = std::clamp(position.x, -kPlaceLimit, kPlaceLimit);
        transform().SetPosition(position);
    }
    // The watch must not run before the release or after the landing, or a waiting ball would
    // count as stalled.
    if (!IsFalling()) return;
    switch (watch_.Step(Time::deltaTime, position.y, OnBoard())) {
        case StuckBallWatch06::Action::Nudge: {
            const float side = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
            rb->AddForce(Vector3(side, 1, 0) * kHardNudgeImpulse, ForceMode::Impulse);
            break;
        }
        case StuckBallWatch06::Action::Land:
            GIOSTRA_ASSERT(gameManager06, "the ball knows its manager");
            // The watch answers Land once until it is reset, so the manager is not asked again on
            // the following frames.
            gameManager06->LandInNearestSlot(*this);
            break;
        case StuckBallWatch06::Action::None:
            break;
    }
}

bool Ball06Script::OnBoard() const {
    const Vector3 p = transform().position();
    // The edges count as on the board, and depth is not tested.
    return p.x >= boardMin.x && p.x <= boardMax.x && p.y >= boardMin.y && p.y <= boardMax.y;
}

void Ball06Script::OnTriggerEnter(const Contact& contact) {
    if (!contact.other) return;
    const CoinRule06* coin = FindCoinRule06(contact.other->name);
    if (!coin) return;
    TakePoint(*contact.other, coin->points, coin->colour);
}

int Ball06Script::PercentPoints(int amount) const {
    return PercentPoints06(amount, ObjectStorageScript::percentPoints);
}

void Ball06Script::TakePoint(GameObject& other, int point, Color color) {
    GIOSTRA_ASSERT(gameManager06 && gameManager06->audioManager06 && gameManager06->poolerManager06,
                   "the ball knows its manager, sounds and point texts");
    // A coin is worth something once: it goes as it is taken.
    if (!other.activeSelf()) return;
    GameManager06Script& manager = *gameManager06;
    const int points = PercentPoints(point);
    manager.AddToPoints(points);
    // The activeSelf test above relies on this: a second contact with the same coin returns before
    // more points are added.
    other.SetActive(false);
    AudioManager06Script& audio = *manager.audioManager06;
    const CoinRule06* coin = FindCoinRule06(other.name);
    // TakePoint is public and may be given an object outside the table, which then gets the
    // ordinary coin sound.
    switch (coin ? coin->sound : CoinSound06::Collisioni) {
        case CoinSound06::Collisioni:
            audio.PlayAudioList(audio.audioG1_01Collisioni);
            break;
        case CoinSound06::Diamante:
            audio.PlayAudioList(audio.audioG1_03Diamante);
            break;
        case CoinSound06::CoinRosso:
            audio.PlayAudioList(audio.audioG1_04CoinRosso);
            break;
    }
    PoolerManager06Script& pool = *manager.poolerManager06;
    GameObject* text = pool.SpawnerTxtPunteggioOttenuto(pool.prefabTxtPunteggioOttenuto, pool.listTxtPunteggioOttenuto,
                                                         other.transform().position() + Vector3(0, 0.25f, -0.2f));
    if (auto* shown = text->GetComponent<TxtPunteggioOttenuto06Script>()) shown->Show(points, color);
}
