/*
 * Opens and closes a match-three play around the board. The timer and the state are held until
 * StartGame runs; its sequence fills the board, waits, and only then lets time and input go. When
 * the play stops, a recorded play's log is closed and stored.
 */
#include "games/g10/GameManager10Script.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "gameframe/PlayResult.h"
#include "games/g10/Grid10Script.h"
#include "games/g10/PnlPunteggioFinale10Script.h"
#include "games/g10/Timer10Script.h"

void GameManager10Script::SetTotalPoints(int value) {
    totalPoints = std::clamp(value, 0, maximumScoreAllowed);
}

void GameManager10Script::Start() {
    if (timerXX) timerXX->isPause = true;
    state = GameState::pause;
}

void GameManager10Script::StartGame() {
    StartTask(StartSequence());
}

FrameTask GameManager10Script::StartSequence() {
    SetLives(3);
    // The fill runs during the wait below. Pieces ignore touches until the state is play, so
    // nobody can swap on a half-filled board.
    if (grid10) grid10->StartFillGrid();
    co_await WaitSeconds(Frame10::rules.startWait);
    state = GameState::play;
    // The log's clock starts with the play, not with the fill.
    if (grid10) grid10->playLog.StartClock(Time::time);
    if (timerXX) timerXX->isPause = false;
    if (canvasManager10 && canvasManager10->pnlStartGame) canvasManager10->pnlStartGame->SetActive(false);
}

void GameManager10Script::OnPlayStopped() {
    // Ended() keeps a second stop from closing and storing the log again.
    if (!grid10 || !grid10->IsRecorded() || grid10->playLog.Ended()) return;
    const int extra = timerXX ? static_cast<int>(timerXX->TimeToAddExtraPoints()) : 0;
    grid10->playLog.End(Time::time, extra);
    StorePlayLog(grid10->playLog.Text());
}

void GameManager10Script::SetImgs() {
    GameObject* image = Random::Range(0, 2) == 1 ? imgWowPrefab : imgFantasticoPrefab;
    if (!image) return;
    image->transform().SetPosition(Vector3(0));
    // Off and on again, so that OnEnable runs even when the image is still showing from an earlier
    // praise.
    image->SetActive(false);
    image->SetActive(true);
}
