/*
 * Plays the three hints in turn and then starts the game. Sequence awaits one Hint after another,
 * while the forward button only raises a counter that the waiting hint watches. The end of the
 * sequence and the close button share one closing method.
 */
#include "games/g11/PnlTutorial11Script.h"

#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "games/g11/GameManager11Script.h"

namespace {
void SetActive(Animator* animator, bool active) {
    GIOSTRA_ASSERT(animator, "the tutorial's six elements are set");
    animator->gameObject()->SetActive(active);
}
}  // namespace

// All six elements are hidden first, so that each hint can bring up its own pair.
void PnlTutorial11Script::Start() {
    for (Animator* a : {animSerpenteMela, animTestoMela, animSerpenteBomba, animTestoBomba, animSerpenteBonus,
                        animTestoBonus})
        SetActive(a, false);
    StartAnimationPnlTutorial();
}

// A sequence still running is stopped, or two would show and hide the same elements.
void PnlTutorial11Script::StartAnimationPnlTutorial() {
    if (sequence_) StopTask(sequence_);
    sequence_ = StartTask(Sequence());
}

// The number of presses is a running total, not a count for this hint: the calls ask for 1, 2 and
// 3. Two presses during the first hint therefore also end the second as soon as its wait begins.
FrameTask PnlTutorial11Script::Hint(Animator* caption, Animator* snake, int presses, float longest, float closeWait) {
    SetActive(caption, true);
    co_await WaitSeconds(0.5f);
    SetActive(snake, true);
    const double until = Time::time + longest;
    co_await WaitUntil([this, presses, until] { return aKeyPressCount >= presses || Time::time >= until; });
    caption->SetBool("close", true);
    // Leaves the caption time to play its closing before it is hidden.
    co_await WaitSeconds(closeWait);
    SetActive(caption, false);
    SetActive(snake, false);
}

// Without a press the hints take 4.3, 4.5 and 4.6 s, so the play starts 13.9 s after the sequence
// begins.
FrameTask PnlTutorial11Script::Sequence() {
    co_await WaitSeconds(0.5f);
    co_await Hint(animTestoMela, animSerpenteMela, 1, 2.8f, 1.0f);
    co_await Hint(animTestoBomba, animSerpenteBomba, 2, 3.0f, 1.0f);
    co_await Hint(animTestoBonus, animSerpenteBonus, 3, 3.0f, 1.1f);
    BtnAvanti_ChiudiPnlTutorial();
}

void PnlTutorial11Script::BtnAvanti() {
    ++aKeyPressCount;
    Log("A pressed: " + std::to_string(aKeyPressCount));
}

void PnlTutorial11Script::BtnAvanti_ChiudiPnlTutorial() {
    GIOSTRA_ASSERT(gameManager11, "the tutorial starts the play manager");
    // Deactivating the panel ends its sequence too, so the play starts once.
    gameManager11->StartGame();
    gameObject()->SetActive(false);
}
