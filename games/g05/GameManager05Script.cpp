/*
 * Runs the play from the first throw count to the final panel. StartSequence sets the count and
 * switches the settle watcher on; the watcher then calls InstantiateBall, which makes a ball while
 * lives is above 1 and starts the delayed end when it is 1. The count and the indicator marks live
 * in throws_, and SetLives and AddLives copy the count into lives so that both agree.
 */
#include "games/g05/GameManager05Script.h"

#include "engine/anim/Tween.h"
#include "engine/core/Assert.h"
#include "engine/format/Format.h"
#include "games/g05/BallRotate05Script.h"
#include "games/g05/CheckChildMovement05Script.h"
#include "games/g05/PnlPunteggioFinale05Script.h"
#include "games/g05/Timer05Script.h"
#include "host/ObjectStorageScript.h"

using knockdown05::Throws05;

FrameTask GameManager05Script::StartSequence() {
    // At 4 no indicator changes yet; the first ball takes the count to 3 and shows the first throw
    // as to come.
    SetLives(Throws05::kStartLives);
    GIOSTRA_ASSERT(checkChildMovement05, "the play manager has no settle watcher");
    checkChildMovement05->isStartGame = true;
    state = GameState::play;
    timer05->isPause = false;
    co_return;
}

FrameTask GameManager05Script::GameOverSequence() {
    timer05->GameOver();
    pnlPunteggioFinale05->ActivePnlPunteggioFinale();
    co_return;
}

// From a count of 4, three calls make balls (at 4, 3 and 2) and the fourth, at 1, starts the end.
void GameManager05Script::InstantiateBall() {
    const Throws05::NextBall next = throws_.Next();
    if (next.makesBall) {
        GIOSTRA_ASSERT(ballPrefab, "the play manager has no ball template");
        GameObject* ball = scene()->Instantiate(ballPrefab);
        ball->name = "Sphere";
        ball->transform().SetPosition(kBallStart);
        ball->transform().SetRotation(Quaternion(1, 0, 0, 0));
        auto* roll = ball->GetComponent<BallRotate05Script>();
        GIOSTRA_ASSERT(roll, "the ball template has no roll-in");
        roll->gameManager05 = this;
        // Held weakly, so CurrentBall gives null once the ball is destroyed.
        currentBall_ = ball;
    }
    // Must come before the count goes down: after it, the end would start as soon as the last ball
    // was made.
    ApplyMultiplier();
    SetLives(lives - 1);
}

int GameManager05Script::PercentPoints(int amount) const {
    return knockdown05::PercentPoints(amount, ObjectStorageScript::percentPoints);
}

void GameManager05Script::AddToTotalPoints(int amount) {
    // Each can is scaled and rounded by itself before it is added, so the total is a sum of whole
    // values.
    totalPoints += PercentPoints(amount);
    pnlPunteggioFinale05->points = totalPoints;
    ShowPoints();
}

void GameManager05Script::ShowPoints() {
    canvasManager05->txtPoints->SetText(giostra::FormatNumber(totalPoints));
}

void GameManager05Script::SetLives(int _lives) {
    // isHitTarget must still hold the result of the throw just ended, as it chooses that throw's
    // mark.
    throws_.SetLives(_lives, isHitTarget);
    lives = throws_.lives;
    ShowLives();
}

void GameManager05Script::AddLives(int _lives) {
    throws_.AddLives(_lives);
    lives = throws_.lives;
    canvasManager05->txtLives->SetText(std::to_string(lives));
    GIOSTRA_ASSERT(canvasManager05->imgLives.size() == 4, "the display needs four throw indicators");
    canvasManager05->imgLives[3]->gameObject()->SetActive(true);
}

void GameManager05Script::ShowLives() {
    CanvasManager05Script& canvas = *canvasManager05;
    canvas.txtLives->SetText(std::to_string(lives));
    GIOSTRA_ASSERT(canvas.imgLives.size() == 4 && canvas.imgTypeLives.size() == 3,
                   "the display needs four throw indicators and three sprites");
    const auto& sprites = throws_.sprites;
    // An untouched entry is -1 and no index into imgTypeLives, so its image is left alone.
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i] != Throws05::kUntouched) canvas.imgLives[i]->sprite = canvas.imgTypeLives[sprites[i]];
}

void GameManager05Script::ApplyMultiplier() {
    if (lives == 1) StartTask(EndTask());
}

void GameManager05Script::GameOverBeforeAllTheBallsRunOut() {
    StartTask(EndTask());
}

FrameTask GameManager05Script::EndTask() {
    co_await WaitSeconds(kEndDelay);
    GameOver();
}

void GameManager05Script::PnlLancioExtraBersaglio() {
    StartTask(ExtraThrowPanel());
}

// The panel flag clears after 4 s, while the clock stays held for another 0.5 s.
FrameTask GameManager05Script::ExtraThrowPanel() {
    timer05->isPause = true;
    canvasManager05->pnlLancioExtraBersaglio->SetActive(true);
    isPnlActive = true;
    co_await WaitSeconds(kExtraPanelSeconds);
    canvasManager05->pnlLancioExtraBersaglio->SetActive(false);
    isPnlActive = false;
    co_await WaitSeconds(kExtraPanelAfter);
    timer05->isPause = false;
}

void GameManager05Script::EffectCollision(Vector3 positionCollision) {
    GameObject* effect = canvasManager05->effectCollision05;
    GIOSTRA_ASSERT(effect, "the display has no hit effect");
    effect->SetActive(true);
    Transform& t = effect->transform();
    // Keeps the effect's own z, so that it stays at its depth in the scene.
    t.SetPosition(Vector3(positionCollision.x, positionCollision.y, t.position().z));
    // The effect may be destroyed before the delay is over, so the callback holds it weakly.
    WeakRef<GameObject> alive(effect);
    CallLater("EffectCollision", kEffectSeconds, [alive] {
        if (GameObject* e = alive.Get()) e->SetActive(false);
    });
}

void GameManager05Script::TotalPointsLerp(int startNumber, int endNumber, float timeDuration) {
    StartTask(PointsLerp(startNumber, endNumber, timeDuration));
}

FrameTask GameManager05Script::PointsLerp(int startNumber, int endNumber, float timeDuration) {
    co_await RunTween(TweenRate(1, timeDuration), [this, startNumber, endNumber](float t) {
        // Overwrites totalPoints itself, which holds values in between until the count is done.
        totalPoints = CountValue(startNumber, endNumber, t);
        ShowPoints();
    });
}
