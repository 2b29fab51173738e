/*
 * Shows one ball's result and adds it to the total, which lives here from ball to ball; the
 * manager receives a copy after each count. Opening the panel holds the clock and starts Count,
 * which waits, counts and then chooses by the manager's `lives` how the play goes on. The manager
 * must therefore have set the multiplier before the panel opens and spent the ball's life before
 * the count ends.
 */
#include "games/g06/PnlPunteggioIndividuale06Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/format/Format.h"
#include "gameframe/FrameTweens.h"
#include "games/g06/CoinDropRules06.h"
#include "games/g06/GameManager06Script.h"
#include "games/g06/PnlPunteggioFinale06Script.h"
#include "games/g06/Timer06Script.h"

void PnlPunteggioIndividuale06Script::Start() {
    GIOSTRA_ASSERT(pnlPunteggioIndivuiduale && btnPunteggioIndividuale && txtScore && txtMoltiplicatore &&
                       txtTotalPoints && animMonete && audio_ConteggioRisultato && gameManager06,
                   "PnlPunteggioIndividuale06Script needs its objects");
}

void PnlPunteggioIndividuale06Script::ActivePnlPunteggioFinale() {
    GameManager06Script& manager = *gameManager06;
    manager.timer06->isPause = true;
    pnlPunteggioIndivuiduale->SetActive(true);
    // A copy, so the manager can reset its own points for the next ball.
    points = manager.points;
    txtScore->SetText(giostra::FormatNumber(points));
    txtMoltiplicatore->SetText("x" + std::to_string(multiplier));
    StartTask(Count());
    manager.isPnlActive = true;
}

FrameTask PnlPunteggioIndividuale06Script::Count() {
    audio_ConteggioRisultato->gameObject()->SetActive(false);
    co_await WaitSeconds(2.0f);
    const int from = totalPoints;
    // A total of 400 with 270 points in the ×3 slot becomes 400 + 810 = 1210; −60 points in the ×5
    // slot take 300 away.
    const int to = PlayScore06::AfterBall(from, points, multiplier);
    if (to != from) {
        // The object may still be active from the last ball, and only a fresh activation starts
        // the animation.
        animMonete->SetActive(false);
        animMonete->SetActive(true);
    }
    audio_ConteggioRisultato->gameObject()->SetActive(true);
    // Awaited, so `totalPoints` has its final value when the manager gets it.
    co_await CountPoints(from, to, 2, [this](int value) {
        totalPoints = value;
        txtTotalPoints->SetText(giostra::FormatNumber(value));
    });
    GameManager06Script& manager = *gameManager06;
    manager.AddToTotalPoints(totalPoints);
    // 2 and 1 lives are left after the first and second balls, 0 after the third.
    if (manager.lives > 0) {
        btnPunteggioIndividuale->gameObject()->SetActive(true);
        co_return;
    }
    co_await WaitSeconds(1.0f);
    Hide();
    manager.pnlPunteggioFinale06->ActivePnlPunteggioFinale();
}

void PnlPunteggioIndividuale06Script::Hide() {
    pnlPunteggioIndivuiduale->SetActive(false);
    btnPunteggioIndividuale->gameObject()->SetActive(false);
}
