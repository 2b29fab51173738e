/*
 * Runs the play from ball to ball, with `lives` deciding whether another one is made. A ball that
 * reaches a slot leads to InstantiateBall, which hands the slot's multiplier to the per-ball
 * panel, spends a life and prepares the next ball at once. The panel then counts the score, passes
 * the new total back through AddToTotalPoints, and either offers the next-ball button or goes on
 * to the final panel.
 */
#include "games/g06/GameManager06Script.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/format/Format.h"
#include "games/g06/Ball06Script.h"
#include "games/g06/Bonus06Script.h"
#include "games/g06/CoinDropRules06.h"
#include "games/g06/PnlPunteggioFinale06Script.h"
#include "games/g06/PnlPunteggioIndividuale06Script.h"
#include "games/g06/Timer06Script.h"
#include "games/g06/TouchScreen06Script.h"

void GameManager06Script::Start() {
    GIOSTRA_ASSERT(timer06 && canvasManager06 && audioManager06, "GameManager06Script needs its frame");
    GIOSTRA_ASSERT(touchScreen06Script && pnlPunteggioIndividuale06 && positionInstantiateBall && ballPrefab,
                   "GameManager06Script needs its handle, per-ball panel and ball");
    // No start sequence: the clock runs and the play is on from the first frame.
    state = GameState::play;
    // InstantiateBall spends a life before it makes a ball: 4 becomes 3 for the first ball, 2 for
    // the second, 1 for the third, and the third landing brings 0. Starting at 3 would give only
    // two balls.
    lives = 4;
    InstantiateBall(0);
    touchScreen06Script->OpenHandle();
    isStartRotate = true;
}

void GameManager06Script::InstantiateBall(int amount) {
    // Stored before the checks on `lives`, because the last ball's panel needs its multiplier too
    // although no ball follows.
    pnlPunteggioIndividuale06->multiplier = amount;
    isActivatBonusRender = false;
    // A further call after the last ball must not take `lives` below 0.
    if (lives <= 0) return;
    // The frame's indicators: the ball just spent shows as played.
    SetLives(lives - 1);
    if (lives <= 0) {
        // The last ball is spent: the board stops and the clock stops for good.
        isStartRotate = false;
        timer06->isGameOver = true;
        return;
    }
    MakeBall();
}

void GameManager06Script::MakeBall() {
    GameObject* ball = scene()->Instantiate(ballPrefab);
    ball->transform().SetPosition(positionInstantiateBall->position());
    ball->transform().SetRotation(Quaternion(1, 0, 0, 0));
    auto* ball06 = ball->GetComponent<Ball06Script>();
    GIOSTRA_ASSERT(ball06, "the ball template carries a Ball06Script");
    // Ball and handle are linked both ways: the ball follows the handle's transform, and the
    // handle knows which ball it holds. Both links must be renewed for each ball, as the handle
    // object is reused.
    ball06->target = &touchScreen06Script->transform();
    ball06->gameManager06 = this;
    touchScreen06Script->ball = ball;
    touchScreen06Script->ball06Script = ball06;
    touchScreen06Script->gameObject()->SetActive(true);
    isActivePnlTouchScreen = true;
    Transform& handle = touchScreen06Script->transform();
    Vector3 at = handle.position();
    // The handle is still where the last ball was let go; only x returns to the middle, height and
    // depth stay.
    at.x = 0;
    handle.SetPosition(at);
    touchScreen06Script->OpenHandle();
    touchScreen06Script->ShowChildSprite(false);
}

void GameManager06Script::BtnProssimoLancio() {
    StartTask(ProssimoLancio());
}

FrameTask GameManager06Script::ProssimoLancio() {
    // The next ball starts from zero. The panel is not affected, since it took its own copy of the
    // points when it opened.
    points = 0;
    isPnlActive = false;
    PnlPunteggioIndividuale06Script& panel = *pnlPunteggioIndividuale06;
    GIOSTRA_ASSERT(panel.btnPunteggioIndividuale, "the per-ball panel has its next-ball button");
    if (auto* animator = panel.btnPunteggioIndividuale->GetComponent<Animator>())
        animator->SetBool("BtnClose", true);
    audioManager06->PlayAudio(audioManager06->audioG1_05ChiusuraTasto);
    // Touches are allowed again from the press on, but the clock stays held until the button has
    // had 0.7 s to close.
    co_await WaitSeconds(0.7f);
    timer06->isPause = false;
    panel.Hide();
}

void GameManager06Script::AddToTotalPoints(int amount) {
    totalPoints = amount;
    ShowPoints();
}

void GameManager06Script::ShowPoints() {
    GIOSTRA_ASSERT(canvasManager06 && canvasManager06->txtPoints, "the display has its txtPoints");
    canvasManager06->txtPoints->SetText(giostra::FormatNumber(totalPoints));
}

FrameTask GameManager06Script::GameOverSequence() {
    isStartRotate = false;
    timer06->isGameOver = true;
    pnlPunteggioFinale06->ActivePnlPunteggioFinale();
    // Nothing is awaited here, so this statement is what makes the function a coroutine.
    co_return;
}

int GameManager06Script::AddToPoints(int amount) {
    // Amounts may be negative: 130 followed by −30 leaves 100.
    points += amount;
    return points;
}

void GameManager06Script::AddToTotalPointsSomma(int multiplier) {
    pnlPunteggioIndividuale06->multiplier = multiplier;
}

void GameManager06Script::LandInNearestSlot(Ball06Script& ball) {
    std::vector<float> centres;
    // The centres keep the order of `slots`, so the index found in one is valid in the other. With
    // no slots there is no index to use, and the assertion stops it.
    for (Bonus06Script* slot : slots) centres.push_back(slot->transform().position().x);
    const int nearest = NearestSlot06(centres, ball.transform().position().x);
    GIOSTRA_ASSERT(nearest >= 0, "GameManager06Script knows its slots");
    slots[nearest]->TakeBall(ball);
}
