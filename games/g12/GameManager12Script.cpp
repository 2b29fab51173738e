/*
 * Takes a play from the waiting tutorial to the last fruit. Start holds the clock and sets the
 * pause state; StartGame launches StartSequence, which sets the lives and hands over to Countdown.
 * Countdown then starts the spawner, the play state and the clock together. After that, grabs
 * arrive through ItemsTaken, and the harvest's count decides when the play ends.
 */
#include "games/g12/GameManager12Script.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "games/g12/PnlPunteggioFinale12Script.h"
#include "games/g12/SpawnerManager12Script.h"
#include "games/g12/Timer12Script.h"

void GameManager12Script::SetTotalPoints(int value) {
    totalPoints = std::clamp(value, 0, maximumScoreAllowed);
    ShowPoints();
}

void GameManager12Script::Start() {
    GIOSTRA_ASSERT(timer12 && canvasManager12 && audioManager12 && spawnerManager12,
                   "GameManager12Script: a reference is not set");
    GIOSTRA_ASSERT(canvasManager12->imgCountDown && canvasManager12->txtTimeToStartDisplay &&
                       canvasManager12->txtElementiRimanti,
                   "CanvasManager12Script: the countdown picture or a text is not set");
    timer12->isPause = true;
    state = GameState::pause;
    // Brings the remaining count in line with itemsInitials, which may have been changed since
    // construction, before it is shown.
    harvest.Recount();
    ShowItemsRemaining();
}

void GameManager12Script::StartGame() {
    StartTask(StartSequence());
}

FrameTask GameManager12Script::StartSequence() {
    SetLives(3);
    // The countdown runs as its own task, so this sequence finishes after one frame without
    // waiting for it.
    StartTask(Countdown());
    co_await NextFrame();
}

FrameTask GameManager12Script::Countdown() {
    co_await WaitSeconds(2.0f);
    audioManager12->PlayAudio(audioManager12->audioG1_05CountdownIniziale);
    canvasManager12->imgCountDown->gameObject()->SetActive(true);
    co_await WaitSeconds(4.0f);
    canvasManager12->imgCountDown->gameObject()->SetActive(false);
    canvasManager12->txtTimeToStartDisplay->gameObject()->SetActive(false);
    spawnerManager12->SpawnObjects();
    state = GameState::play;
    timer12->isPause = false;
}

void GameManager12Script::ItemsTaken(bool isCorrectItemTake) {
    if (isCorrectItemTake) {
        // True for the fruit that brings the count to 0; later fruits return false and cannot end
        // the play again from here.
        const bool last = harvest.TakeFruit();
        ShowItemsRemaining();
        if (last) {
            GameOver();
            spawnerManager12->StopCoroutine();
        }
    }
    audioManager12->PlayAudioList(isCorrectItemTake ? audioManager12->audioG1_03Prendere_frutti
                                                    : audioManager12->audioG1_02Errore_pietra);
}

void GameManager12Script::OnPlayStopped() {
    // An end from elsewhere (a scene event) stops the objects from popping up all the same.
    spawnerManager12->StopCoroutine();
}

void GameManager12Script::ShowItemsRemaining() {
    canvasManager12->txtElementiRimanti->SetText(std::to_string(itemsRemaings));
}
