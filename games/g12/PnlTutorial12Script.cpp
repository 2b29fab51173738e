/*
 * Plays the two tutorial hints as one timed task, fruits first and stones second, and then starts
 * the play. The forward button merely raises a counter that the task's waits look at, while the
 * close button goes straight to the closing method. That method is also the task's last step, so
 * both routes start the game the same way. With no presses the sequence lasts 8.5 s.
 */
#include "games/g12/PnlTutorial12Script.h"

#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "games/g12/GameManager12Script.h"

namespace {
void Show(Animator* animator, bool shown) {
    animator->gameObject()->SetActive(shown);
}
void Close(Animator* animator) {
    animator->SetBool("close", true);
}
}  // namespace

void PnlTutorial12Script::SetAnimators(Animator* frutti, Animator* testoFrutti, Animator* ostacoli,
                                       Animator* testoOstacoli) {
    animFrutti = frutti;
    animTestoFrutti = testoFrutti;
    animOstacoli = ostacoli;
    animTestoOstacoli = testoOstacoli;
}

void PnlTutorial12Script::Start() {
    GIOSTRA_ASSERT(gameManager12 && animFrutti && animTestoFrutti && animOstacoli && animTestoOstacoli,
                   "PnlTutorial12Script: a reference is not set");
    for (Animator* animator : {animFrutti, animTestoFrutti, animOstacoli, animTestoOstacoli}) Show(animator, false);
    StartTask(Sequence());
}

FrameTask PnlTutorial12Script::Sequence() {
    co_await WaitSeconds(0.5f);
    Show(animTestoFrutti, true);
    co_await WaitSeconds(0.5f);
    Show(animFrutti, true);
    double until = Time::time + kHintWait;
    // The press count is never reset, so this hint waits for a total of 1 and the next for a total
    // of 2. Two presses during the first hint therefore end the second wait at once.
    co_await WaitUntil([this, until] { return aKeyPressCount >= 1 || Time::time >= until; });
    Close(animTestoFrutti);
    // Gives the closing animation a second on screen before the object is hidden.
    co_await WaitSeconds(1);
    Show(animTestoFrutti, false);
    Show(animFrutti, false);
    Show(animTestoOstacoli, true);
    co_await WaitSeconds(0.5f);
    Show(animOstacoli, true);
    until = Time::time + kHintWait;
    co_await WaitUntil([this, until] { return aKeyPressCount >= 2 || Time::time >= until; });
    Close(animTestoOstacoli);
    Close(animOstacoli);
    co_await WaitSeconds(1);
    // Hiding the panel ends this task: the play starts once.
    BtnAvanti_ChiudiPnlTutorial();
}

void PnlTutorial12Script::BtnAvanti() {
    ++aKeyPressCount;
    Log("A pressed: " + std::to_string(aKeyPressCount));
}

void PnlTutorial12Script::BtnAvanti_ChiudiPnlTutorial() {
    gameManager12->StartGame();
    // Also stops a sequence still in progress, so closing early does not start the game a second
    // time.
    gameObject()->SetActive(false);
}
