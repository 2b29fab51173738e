/*
 * Runs the tutorial as a timed sequence of two hints and then starts the play. BtnAvanti only
 * counts presses, and Sequence compares that count with 1 for the first hint and 2 for the second.
 * Left alone, the sequence takes 10.5 seconds, of which 4 and 3 are the skippable waits.
 */
#include "games/g10/PnlTutorial10Script.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "games/g10/GameManager10Script.h"

namespace {
void SetActive(Animator* animator, bool active) {
    if (animator) animator->gameObject()->SetActive(active);
}
void Close(Animator* animator) {
    // An animator without a "close" parameter is left as it is.
    if (animator && animator->HasParameter("close")) animator->SetBool("close", true);
}
}  // namespace

void PnlTutorial10Script::Start() {
    StartAnimationPnlTutorial();
}

void PnlTutorial10Script::StartAnimationPnlTutorial() {
    // Stops the running sequence first, so that two do not switch the same hints on and off. The
    // press count is kept.
    if (sequence_) StopTask(sequence_);
    sequence_ = StartTask(Sequence());
}

FrameTask PnlTutorial10Script::Sequence() {
    co_await WaitSeconds(0.5f);
    SetActive(animTestoMosse, true);
    co_await WaitSeconds(0.5f);
    SetActive(animMosse, true);
    double until = Time::time + 4;
    // The count is a running total, so two presses during the first hint also skip the second
    // wait.
    co_await WaitUntil([this, until] { return aKeyPressCount >= 1 || Time::time >= until; });
    Close(animTestoMosse);
    // Gives the closing animation a second to play before its object is switched off.
    co_await WaitSeconds(1);
    SetActive(animTestoMosse, false);
    SetActive(animMosse, false);
    SetActive(animTestoNumeroMosseDisponibili, true);
    co_await WaitSeconds(0.5f);
    SetActive(animNumeroMosseDisponibili, true);
    until = Time::time + 3;
    co_await WaitUntil([this, until] { return aKeyPressCount >= 2 || Time::time >= until; });
    Close(animTestoNumeroMosseDisponibili);
    Close(animNumeroMosseDisponibili);
    co_await WaitSeconds(1);
    BtnAvanti_ChiudiPnlTutorial();
}

void PnlTutorial10Script::BtnAvanti() {
    ++aKeyPressCount;
    Log("A pressed: " + std::to_string(aKeyPressCount));
}

void PnlTutorial10Script::BtnAvanti_ChiudiPnlTutorial() {
    // The close button and the end of the sequence both get here; the play starts once.
    if (started_) return;
    started_ = true;
    if (gameManager10) gameManager10->StartGame();
    gameObject()->SetActive(false);
}
