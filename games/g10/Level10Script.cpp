/*
 * Feeds moves, piece clears and clock ticks to the level's rules, shows the results on the HUD and
 * brings the play to its end. In the three level kinds, OnMove or Update passes the LevelEnd from
 * the rules to End, which picks GameWin or GameLose. Both stop the board and start
 * WaitForGridFill, which reports the result to the HUD once refilling is over. waitingForGrid_
 * lets one such wait start, while didWin can still turn to a win until the wait finishes.
 */
#include "games/g10/Level10Script.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "games/g10/GameManager10Script.h"
#include "games/g10/Grid10Script.h"
#include "games/g10/HUD10Script.h"

void Level10Script::GameWin() {
    if (grid) grid->GameOver();
    // Set outside the guard, so a win that comes while a loss still waits for the refill turns the
    // result into a win.
    didWin = true;
    if (!waitingForGrid_) {
        waitingForGrid_ = true;
        StartTask(WaitForGridFill());
    }
}

void Level10Script::GameLose() {
    if (grid) grid->GameOver();
    // A level already decided (the points cap reached) stays won.
    if (!waitingForGrid_) {
        didWin = false;
        waitingForGrid_ = true;
        StartTask(WaitForGridFill());
    }
}

void Level10Script::OnMove() {
    Log("You Moved");
}

LevelEnd Level10Script::CountClear(GamePiece10Script* piece) {
    const LevelEnd end = rules.OnPieceCleared(piece->Type(), piece->score);
    if (hud) hud->SetScore(rules.currentScore);
    if (grid) grid->isScalingAnimationPlaying = false;
    Log("Moved");
    return end;
}

// The LevelEnd is dropped: in a level that keeps this version, a clear adds to the score but does
// not end the play by itself.
void Level10Script::OnPieceCleared(GamePiece10Script* piece) {
    CountClear(piece);
}

void Level10Script::End(LevelEnd end) {
    if (end == LevelEnd::Win) GameWin();
    if (end == LevelEnd::Lose) GameLose();
}

// didWin and the score are read after the loop, so points from the last refill are in the score
// shown. A null grid skips the wait.
FrameTask Level10Script::WaitForGridFill() {
    while (grid && grid->IsFilling()) co_await NextFrame();
    if (!hud) co_return;
    if (didWin)
        hud->OnGameWin(rules.currentScore);
    else
        hud->OnGameLose(rules.currentScore);
}

void LevelMoves10Script::Start() {
    if (!hud) return;
    hud->SetLevelType(LevelType::Moves);
    hud->SetScore(rules.currentScore);
    hud->SetTarget(rules.targetScore);
    hud->SetRemaining(rules.numMoves);
}

void LevelMoves10Script::OnMove() {
    const LevelEnd end = rules.OnMove();
    if (hud) hud->SetRemaining(rules.MovesLeft());
    End(end);
    // Each move restarts the checks, so they cover the three seconds after the latest move and two
    // WinCheck tasks do not overlap.
    if (winCheck_) StopTask(winCheck_);
    winCheck_ = StartTask(WinCheck());
}

FrameTask LevelMoves10Script::WinCheck() {
    for (int i = 0; i < 3; ++i) {
        co_await WaitSeconds(1);
        PointsCapTest();
    }
    // An empty handle tells the next OnMove that there is nothing to stop.
    winCheck_ = {};
}

void LevelMoves10Script::PointsCapTest() {
    GameManager10Script* manager = grid ? grid->gameManager10 : nullptr;
    if (!manager) return;
    // isWinForMaxPoints latches, so CapWin starts once although this test runs up to three times
    // per move.
    if (!isWinForMaxPoints && manager->totalPoints >= manager->MaximumScoreAllowed()) {
        StartTask(CapWin());
        isWinForMaxPoints = true;
    }
    Log("OnMove: " + std::to_string(manager->totalPoints));
}

FrameTask LevelMoves10Script::CapWin() {
    if (grid) grid->GameOver();
    didWin = true;
    GameObject* panel = nullptr;
    if (grid && grid->gameManager10 && grid->gameManager10->canvasManager10)
        panel = grid->gameManager10->canvasManager10->pnlPunteggioMassimo;
    if (panel) panel->SetActive(true);
    // The panel stays up for three seconds in all: two before GameWin and one after it.
    co_await WaitSeconds(2);
    GameWin();
    co_await WaitSeconds(1);
    if (panel) panel->SetActive(false);
}

void LevelObstacles10Script::Start() {
    // Counted before the HUD test, because the rules need the number even without a HUD and
    // SetTarget below shows it.
    if (grid && grid->Board()) rules.CountObstacles(*grid->Board());
    if (!hud) return;
    hud->SetLevelType(LevelType::Obstacle);
    hud->SetScore(rules.currentScore);
    hud->SetTarget(rules.numObstaclesLeft);
    hud->SetRemaining(rules.numMoves);
}

void LevelObstacles10Script::OnMove() {
    const LevelEnd end = rules.OnMove();
    if (hud) hud->SetRemaining(rules.MovesLeft());
    End(end);
}

void LevelObstacles10Script::OnPieceCleared(GamePiece10Script* piece) {
    const LevelEnd end = CountClear(piece);
    const bool obstacle = std::find(rules.obstacleTypes.begin(), rules.obstacleTypes.end(), piece->Type()) !=
                          rules.obstacleTypes.end();
    if (obstacle && hud) hud->SetTarget(rules.numObstaclesLeft);
    if (end == LevelEnd::Win) {
        if (hud) hud->SetScore(rules.currentScore);
        GameWin();
    }
}

void LevelTimer10Script::Start() {
    if (!hud) return;
    hud->SetLevelType(LevelType::Timer);
    hud->SetScore(rules.currentScore);
    hud->SetTarget(rules.targetScore);
    // A limit of 125 seconds is passed as 2 minutes and 5 seconds.
    hud->SetRemaining(MinutesSeconds(rules.timeInSeconds / 60, rules.timeInSeconds % 60));
}

void LevelTimer10Script::Update() {
    Grid10Script* board = grid10 ? grid10 : grid;
    GameManager10Script* manager = board ? board->gameManager10 : nullptr;
    // The clock runs only in the play state, and once timeOut is set there are no more ticks or
    // End calls.
    if (!manager || manager->state != GameState::play || rules.timeOut) return;
    const LevelEnd end = rules.Tick(Time::deltaTime);
    if (hud) hud->SetRemaining(rules.RemainingTimeText());
    End(end);
}
