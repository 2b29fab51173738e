/*
 * Hides the quiz's parts at the start, then reveals them in timed steps while the clock is held
 * and the answers are locked.
 */
#include "games/g03/PnlGame03Script.h"

#include "engine/core/GameObject.h"
#include "games/g03/GameManager03Script.h"
#include "games/g03/Timer03Script.h"

namespace {
void Show(GameObject* o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

void PnlGame03Script::Start() {
    for (GameObject* o : {pnlLogo03, timer03, pnlQuestion, btnAnswer01_03, btnAnswer02_03, btnAnswer03_03})
        Show(o, false);
    if (gameManager03) {
        gameManager03->BtnInteractable(false);
        if (gameManager03->timer03) gameManager03->timer03->HoldAtStart();
    }
    StartTask(StartSequence());
}

FrameTask PnlGame03Script::StartSequence() {
    co_await WaitSeconds(0.5f);
    Show(pnlLogo03, true);
    Show(pnlQuestion, true);
    co_await WaitSeconds(0.15f);
    Show(timer03, true);
    co_await WaitSeconds(0.07f);
    for (GameObject* button : {btnAnswer01_03, btnAnswer02_03, btnAnswer03_03}) {
        Show(button, true);
        // The wait also follows the third button, so tapping opens 0.35 s after it appears.
        co_await WaitSeconds(0.35f);
    }
    if (gameManager03) {
        // Clock and buttons are released in the same step, so no answer can be tapped while the
        // clock is still held.
        if (gameManager03->timer03) gameManager03->timer03->isPause = false;
        gameManager03->BtnInteractable(true);
    }
}
