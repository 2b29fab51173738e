/*
 * Flies an arrow, brings it to rest and scores it. A contact or a fall leads to Rest and then
 * Score; Score works out the points, has SummarySetup fill the panel and start the counting tasks,
 * and then moves the shared game state on to the next shot. The counting tasks run over many
 * frames and write the running total back to the game manager. A null rb and a set isShoot mark an
 * arrow that is done.
 */
#include "games/g02/Arrow02Script.h"

#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameframe/FrameTweens.h"
#include "games/g02/AudioManager02Script.h"
#include "games/g02/CameraController02Script.h"
#include "games/g02/CanvasManager02Script.h"
#include "games/g02/DroneMoves02.h"
#include "games/g02/GameManager02Script.h"
#include "games/g02/PnlPunteggioFinale02Script.h"
#include "games/g02/PlayerController02Script.h"
#include "games/g02/Rules02.h"
#include "games/g02/Timer02Script.h"
#include "host/ObjectStorageScript.h"

namespace {
void SetText(Text* text, const std::string& value) {
    GIOSTRA_ASSERT(text, "a summary text is wired");
    text->SetText(value);
}
}  // namespace

void Arrow02Script::Awake() {
    // The shooter gives the body its impulse in the frame in which it creates the arrow.
    rb = GetComponent<Rigidbody>();
    capsuleCollider = GetComponent<CapsuleCollider>();
}

void Arrow02Script::Start() {
    // If the arrow came to rest before Start, rb must stay null: Update takes a non-null rb for an
    // arrow still in play.
    if (!isShoot) rb = GetComponent<Rigidbody>();
    capsuleCollider = GetComponent<CapsuleCollider>();
    // Kept in a field because AttachMarker moves the marker to another parent, after which it
    // can't be found as the arrow's child.
    go = gameObject()->GetChild(0);
    GIOSTRA_ASSERT(go && go->childCount() >= 3, "the arrow's first child is its landing marker with three marks");
}

// Ignored once the arrow is at rest, as its body is gone by then. The body is looked up here too
// in case Awake has not found it.
void Arrow02Script::Init(Vector3 velocity, bool _isGosht) {
    if (isShoot) return;
    isGosht = _isGosht;
    if (!rb) rb = GetComponent<Rigidbody>();
    GIOSTRA_ASSERT(rb, "the arrow template has a body");
    rb->AddForce(velocity, ForceMode::Impulse);
}

void Arrow02Script::FixedUpdate() {
    if (!rb || isShoot) return;
    const Vector3 v = rb->velocity();
    // Below a speed of 0.00001 (its square is 1e-10) there is no usable direction to look along,
    // so the last rotation stays.
    if (glm::dot(v, v) < 1e-10f) return;
    transform().SetRotation(math::LookRotation(v));
    Vector3 p = transform().position();
    p.x = 0;
    transform().SetPosition(p);
}

// The marker leaves the arrow here and from then on no longer moves with it. The world position is
// set after the change of parent, so it holds whatever the container's own transform is.
void Arrow02Script::AttachMarker(Vector3 world) {
    GameObject* container = gameManager02->canvasManager02->containerLineRenderer;
    GIOSTRA_ASSERT(container, "the side view's container is wired");
    go->SetParent(container, true);
    go->transform().SetPosition(world);
}

void Arrow02Script::Update() {
    GIOSTRA_ASSERT(playerController02 && gameManager02, "the shooter set up the arrow");
    // Also protects what Rest did: without this return the next line would switch the collider of
    // a resting arrow on again.
    if (!rb) return;
    // While the finger is down for the next shot, nothing of the arrows may collide.
    if (capsuleCollider) capsuleCollider->SetEnabled(!playerController02->isDownButton);
    const Vector3 p = transform().position();
    // The edge is tested first: an arrow at z 21 and y 0.1 gets its marker at z 20.1, not at the
    // ground point. This branch repeats each frame, but a detached marker just gets its own x and
    // y back. The ground branch runs once, as its parent test fails afterwards.
    if (p.z >= kMarkerEdgeZ) {
        const Vector3 own = go->transform().position();
        AttachMarker({own.x, own.y, kMarkerEdgeZ});
    } else if (rb->position().y <= 0.2f && go->parent() == gameObject()) {
        AttachMarker({p.x, 0.2f, p.z});
    }
    if (rb->position().y < kFallY) {
        Rest();
        // A fall has no contact to take names or a height from, so placeholders and a height of 1
        // stand in; isFall makes Score give 0 points without asking ScoreShot.
        Score(std::string(archery::kNoContact), std::string(archery::kNoContact), 1, true);
    }
}

void Arrow02Script::OnCollisionEnter(const Contact& contact) {
    // One shot, one score: a second contact in the same step (two rings, a ring and the ground)
    // finds the arrow already at rest.
    if (isShoot || !rb || contact.otherTag != "Obstacle") return;
    if (isGosht) {
        // A preview copy only marks where a shot would stop: it halts there and scores nothing.
        rb->SetVelocity(Vector3(0));
        // The body is kept and isShoot stays false, so HasBody still returns true for a halted
        // preview; IsHalted is what tells it from a flying one.
        rb->isKinematic = true;
        halted_ = true;
        return;
    }
    // Rest has to come before Score, so that isShoot already blocks a further contact while the
    // shot is being counted.
    Rest();
    // An object at the scene's root has no parent: it is no ring of a named target, so a miss.
    const GameObject* object = contact.otherCollider ? contact.otherCollider->gameObject() : contact.other;
    // Scoring goes by scene names: the object's name is the ring and its parent's name the target.
    // Renaming either in the scene changes the points and the distance shown.
    const std::string ring = object ? object->name : std::string();
    const std::string parent = object && object->parent() ? object->parent()->name : std::string();
    const float h = contact.points.empty() ? 1.0f : contact.points.front().point.y;
    Score(parent, ring, h, false);
}

// Ends the flight for good. isShoot closes Init, FixedUpdate and OnCollisionEnter, and the null rb
// closes Update; rb is cleared at once so that nothing uses the destroyed body.
void Arrow02Script::Rest() {
    rb->SetVelocity(Vector3(0));
    rb->isKinematic = true;
    isShoot = true;
    // An arrow at rest is no surface: a later arrow could lie on it touching nothing tagged
    // "Obstacle", and its play would never end; it flies through to the ring behind instead.
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
    GameObject::Destroy(rb);
    rb = nullptr;
}

// Reads the trial flag and the press count first, because the flag is cleared further down while
// the summary tasks still need both values. A trial skips the scoring, so points keeps its 0 and
// the rising text reads "+ 0", yet it spends a life like a counted shot.
void Arrow02Script::Score(const std::string& parent, const std::string& ring, float h, bool isFall) {
    GameManager02Script* gm = gameManager02;
    isTrial_ = gm->isTestArrowLaunch;
    shot_ = gm->NextShotPresses();
    if (!isTrial_) {
        const archery::ShotScore s =
            isFall ? archery::ShotScore{0, "Bianco", false}
                   : archery::ScoreShot(parent, ring, ObjectStorageScript::percentPoints, colorText);
        points = s.points;
        colorText = s.colorText;
        gm->isHitTarget = s.isHitTarget;
    }
    SummarySetup(h, parent, ring);
    gm->StartMovementDroneBig();
    gm->SetLives(gm->lives - 1);
    gm->ResetPositionCameras();
    gm->ChangeWindValue();
    if (!isTrial_) gm->timer02->isPause = true;
    // Cleared after the last use of the flag: from here RestartPositionCamera sees a counted shot
    // coming and lets the clock run again.
    gm->isTestArrowLaunch = false;
    ShowRisingText();
}

void Arrow02Script::SummarySetup(float h, const std::string& parent, const std::string& ring) {
    GameManager02Script* gm = gameManager02;
    CanvasManager02Script* cm = gm->canvasManager02;
    AudioManager02Script* audio = gm->audioManager02;
    // A name that RingIndex doesn't know counts as a miss, which picks the marker's child, the
    // sounds and, for a trial, nothing but the sounds.
    const bool isRing = archery::RingIndex(ring).has_value();
    if (isTrial_) {
        go->GetChild(0)->SetActive(true);
        if (auto* sprite = go->GetChild(0)->GetComponent<SpriteRenderer>()) sprite->color = {0.5f, 0.5f, 0.5f, 1};
    } else {
        go->GetChild(0)->SetActive(false);
        go->GetChild(1)->SetActive(isRing);
        go->GetChild(2)->SetActive(!isRing);
    }
    // An arrow that stopped above y 0.2 and before the edge still carries its marker, so it is
    // handed over here at the latest, keeping its world position.
    go->SetParent(cm->containerLineRenderer, true);
    if (isRing) {
        audio->PlayAudio(ring == "Giallo" ? audio->audioG1_06BersaglioColpitoCentro
                                          : audio->audioG1_07BersaglioColpitoNonCentro);
        audio->PlayAudio(audio->audioG1_04ArrivoFrecciaTiroCorto);
    } else {
        audio->PlayAudio(audio->audioG1_08BersaglioMancato);
        audio->PlayAudio(audio->audioG1_10ArrivoFrecciaErba);
    }
    audio->isSoundArrivoFreccia = false;
    GIOSTRA_ASSERT(cm->imgIndicatorePuntoColpito, "the summary's hit marker is wired");
    RectTransform::Of(cm->imgIndicatorePuntoColpito->gameObject())->SetAnchoredY(archery::MarkerHeight(ring, h));
    // A known target gives its own distance; otherwise the distance the camera measured while
    // following the arrow is shown.
    const auto distance = archery::TargetDistanceText(parent);
    SetText(cm->txtDistanceTarget,
            distance ? *distance : archery::MetresText(gm->cameraController->distanceArrowTravelled));
    SetText(cm->txtScore, giostra::FormatNumber(points));
    SetText(cm->txtTimerCountDown, giostra::FormatTimeSpan(gm->timer02->timeToStart));
    StartTask(SummaryCount());
}

// Writes every step into totalPoints, so the game manager's total is a moving value until the
// count ends; txtPoints gets just the final one.
FrameTask Arrow02Script::TotalCountUp(int a, int b, float d) {
    GameManager02Script* gm = gameManager02;
    CanvasManager02Script* cm = gm->canvasManager02;
    co_await CountPoints(a, b, d, [gm, cm](int value) {
        // No cap; never below 0, since the backend refuses a negative result.
        gm->totalPoints = std::max(0, value);
        cm->txtTotalPoints->SetText(giostra::FormatNumber(gm->totalPoints));
    });
    cm->txtPoints->SetText(giostra::FormatNumber(gm->totalPoints));
}

FrameTask Arrow02Script::ExtraCountDown(int a, int b, float d) {
    GameManager02Script* gm = gameManager02;
    CanvasManager02Script* cm = gm->canvasManager02;
    co_await CountPoints(a, b, d, [gm, cm](int value) {
        gm->timer02->SetTimeToAddExtraPoints(static_cast<float>(value));
        cm->txtTimerCountDown->SetText(giostra::FormatTimeSpan(value));
    });
    // A summary whose next-shot button was already pressed (the trial's zeroed bonus lets it be
    // pressed before its counts end) must not wake the button up again behind the next shot,
    // where it would let the player skip that shot's count.
    if (gm->NextShotPresses() == shot_) cm->btnProssimoTiro->SetInteractable(true);
}

// Runs the summary in order: a 4 s wait, the arrow's points, the time bonus, then the end-of-game
// check. The counts are started as separate tasks, so this one goes on while they run.
FrameTask Arrow02Script::SummaryCount() {
    GameManager02Script* gm = gameManager02;
    CanvasManager02Script* cm = gm->canvasManager02;
    AudioSource* counting = gm->audioManager02->audioP2_02ConteggioRisultato;
    GIOSTRA_ASSERT(counting && cm->animMonete, "the counting sound and the coins are wired");
    if (isTrial_) StartTask(ExtraCountDown(gm->ExtraPointsNow(), 0, 0));
    co_await WaitSeconds(4);

    int t = gm->totalPoints;
    // A copy is needed, since the count below drives points itself down to 0. With a total of 300
    // and 50 points, the total climbs to 350 while txtScore falls from 50 to 0.
    const int p = points;
    if (p != 0) cm->animMonete->SetActive(true);
    StartTask(TotalCountUp(t, t + p, 2));
    StartTask(CountPoints(p, 0, 2, [this, cm](int value) {
        points = value;
        cm->txtScore->SetText(giostra::FormatNumber(value));
    }));
    if (p != 0) {
        counting->gameObject()->SetActive(true);
        co_await WaitSeconds(1.2f);
    } else {
        co_await NextFrame();
    }

    // Read again, because the points count has been changing the total since the first read.
    t = gm->totalPoints;
    const int e = gm->ExtraPointsNow();
    if (e != 0) {
        // Off and on again restarts the coins and the sound, which are still active if the arrow's
        // points were counted just before.
        cm->animMonete->SetActive(false);
        cm->animMonete->SetActive(true);
        counting->gameObject()->SetActive(false);
        counting->gameObject()->SetActive(true);
    }
    StartTask(TotalCountUp(t, t + e, 2));
    StartTask(ExtraCountDown(e, 0, 2));
    gm->GameOverAfterShot();
    co_await WaitSeconds(1);
    counting->gameObject()->SetActive(false);
}

void Arrow02Script::ShowRisingText() {
    Text* text = gameManager02->canvasManager02->txtPunteggioOttenuto;
    GIOSTRA_ASSERT(text, "the rising score text is wired");
    // An unknown colour name leaves the text in the colour it had. The object must be active
    // before the tasks start, as Rise stops at once on an inactive text.
    if (const auto color = archery::RingColor(colorText)) text->color = *color;
    text->SetText("+ " + std::to_string(points));
    text->gameObject()->SetActive(true);
    StartTask(Fade(text));
    StartTask(Rise(text, transform().localPosition));
}

FrameTask Arrow02Script::Fade(Text* text) {
    auto* rect = RectTransform::Of(text->gameObject());
    Transform* rest = gameManager02->canvasManager02->initialPositionPunteggioText;
    float elapsed = 0;
    while (elapsed < 2) {
        text->color.a = 1 - archery::EaseInOut(elapsed / 2);
        rect->SetAnchoredY(2 * math::Clamp01(elapsed / 2));
        elapsed += Time::deltaTime;
        co_await NextFrame();
    }
    text->gameObject()->SetActive(false);
    // Puts the text back at its resting place for the next shot, after hiding it so that the jump
    // isn't seen.
    if (rest) text->transform().localPosition = rest->localPosition;
}

FrameTask Arrow02Script::Rise(Text* text, Vector3 a) {
    // Climbs 400 units from the arrow's local x and y: y 3 goes to 403. With speed 2 the progress
    // rate below is 0.5.
    const Vector3 from(a.x, a.y, 0), to(a.x, a.y + 400, 0);
    TweenProgress progress(speed / 4);
    // The fade hides the text at its end: the rise must not move it once it rests again.
    while (text->gameObject()->activeSelf() && progress.Step(Time::deltaTime)) {
        text->transform().localPosition = from + (to - from) * progress.t();
        co_await NextFrame();
    }
}
