/*
 * Runs a play from the first spawn to the final panel. A burst calls AddToTotalPoints and then
 * CounterBubbleWaste, whose count starts the end at the last positive bubble. The start and end
 * sequences are tasks that wait between their steps, so the game goes on during the waits.
 */
#include "games/g07/GameManager07Script.h"

#include "engine/core/Assert.h"
#include "engine/format/Format.h"
#include "games/g07/PnlPunteggioFinale07Script.h"
#include "games/g07/SpawnerBubbles07Script.h"
#include "games/g07/Timer07Script.h"

void GameManager07Script::Start() {
    GIOSTRA_ASSERT(timer07 && canvasManager07 && spawnerBubbles07 && audioManager07 && pnlPunteggioFinale07,
                   "the bubble game's play manager is not wired");
    ShowCounters();
    GameManagerXXScript::Start();
}

FrameTask GameManager07Script::StartSequence() {
    state = GameState::play;
    spawnerBubbles07->StartSpawnerBubble();
    co_await WaitSeconds(Frame07::rules.startWait);
    timer07->isPause = false;
}

void GameManager07Script::AddToTotalPoints(int amount) {
    // The spawner is stopped only after the fade-out wait, so bubbles can still burst once the end
    // has begun; they are counted but score nothing.
    if (!BurstScores()) return;
    SetPoints(amount);
}

void GameManager07Script::ShowPoints() {
    GIOSTRA_ASSERT(canvasManager07 && canvasManager07->txtPoints, "the bubble game shows no points");
    canvasManager07->txtPoints->SetText(giostra::FormatNumber(totalPoints));
}

void GameManager07Script::CounterBubbleWaste(int point) {
    const bool ends = CountBurst(point);
    // Drawn before GameOver, so the text already shows the count that ended the play.
    ShowCounters();
    if (ends) GameOver();
}

void GameManager07Script::ShowCounters() {
    if (canvasManager07->txtCounterWaste) canvasManager07->txtCounterWaste->SetText(CounterText());
    if (canvasManager07->txtCounterAnimal)
        canvasManager07->txtCounterAnimal->SetText(std::to_string(counterAnimal));
}

void GameManager07Script::ActiveHelpGame() {
    spawnerBubbles07->ActiveHelpGame();
    spawnerBubbles07->ChangeVelocitySpawner();
}

FrameTask GameManager07Script::GameOverSequence() {
    audioManager07->StartFadeOutSottofondo();
    co_await WaitSeconds(Frame07::rules.fadeOutWait);

    audioManager07->PlayAudio(audioManager07->audioG1_03Vittoria);
    state = GameState::pause;
    timer07->GameOver();
    timer07->LogExtraPoints();
    // The spawner stops before the remaining bubbles are burst, so that no new one rises into the
    // cleared screen.
    spawnerBubbles07->GameOver();
    co_await WaitSeconds(Frame07::rules.victoryWait);

    spawnerBubbles07->BurstAllWithoutPoints();
    if (canvasManager07->pnlConfetti) canvasManager07->pnlConfetti->SetActive(true);
    co_await WaitSeconds(Frame07::rules.confettiWait);

    pnlPunteggioFinale07->ActivePnlPunteggioFinale();
}
