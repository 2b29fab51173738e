#include "gameframe/PnlExitGameScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "gameframe/PlayResult.h"

namespace {
// The closing zoom of the hub's panels with their default timing: 0.5 s, a hold of 0.225 s at
// full opacity, a 0.3 s fade, then the panel is hidden.
constexpr float kCloseDelay = 0.5f;
constexpr float kCloseHold = 0.9f / 4;
constexpr float kCloseFade = 1.2f / 4;
}  // namespace

void PnlExitGameScript::Start() {
    SetButtonsInteractable(false);
}

void PnlExitGameScript::SetButtonsInteractable(bool value) {
    if (btnEsci) btnEsci->SetInteractable(value);
    if (btnNonEsci) btnNonEsci->SetInteractable(value);
}

FrameTask PnlExitGameScript::Guard() {
    SetButtonsInteractable(false);
    isBtnStartGamePressed = true;
    co_await WaitSeconds(0.2f);
    isBtnStartGamePressed = false;
}

void PnlExitGameScript::BtnExitGame() {
    // "Open" is the animated panel being shown: after "no" it is hidden again and the exit button
    // works anew (the root stays active).
    if (pnlAnimation && pnlAnimation->activeInHierarchy()) return;
    StartTask(Open());
}

FrameTask PnlExitGameScript::Open() {
    StartTask(Guard());
    if (pnlAnimation) {
        pnlAnimation->SetActive(true);
        if (auto* group = pnlAnimation->GetComponent<CanvasGroup>()) group->alpha = 1;
        pnlAnimation->transform().localScale = Vector3(1);
    }
    if (pnlExitGame) {
        pnlExitGame->SetActive(false);
        pnlExitGame->SetActive(true);
    }
    PlayAudio(audioH_00AperturaPannello);
    co_await WaitSeconds(0.7f);
    PlayAudio(audioH_01AperturaTasto);
    if (btnEsci) btnEsci->gameObject()->SetActive(true);
    co_await WaitSeconds(1.0f);
    co_await WaitSeconds(0.35f);
    Time::timeScale = 0;
    SetButtonsInteractable(true);
}

void PnlExitGameScript::BtnYes() {
    Time::timeScale = 1;
    StartTask(Yes());
}

void PnlExitGameScript::BtnNo() {
    Time::timeScale = 1;
    StartTask(No());
}

void PnlExitGameScript::FoldButton() {
    if (!btnEsci) return;
    if (auto* animator = btnEsci->GetComponent<Animator>()) {
        animator->SetBool("BtnOpen", false);
        animator->SetBool("BtnClose", true);
    }
}

FrameTask PnlExitGameScript::Yes() {
    StartTask(Guard());
    PlayAudio(audioH_02ChiusuraTasto);
    FoldButton();
    co_await WaitSeconds(0.5f);
    StartTask(ClosePanel());
    co_await WaitSeconds(1.5f);
    Time::timeScale = 1;
    // Straight to the hub: the play's end-of-play steps do not run, the store keeps its values.
    LoadHub();
}

FrameTask PnlExitGameScript::No() {
    StartTask(Guard());
    PlayAudio(audioH_02ChiusuraTasto);
    FoldButton();
    co_await WaitSeconds(0.5f);
    StartTask(ClosePanel());
}

FrameTask PnlExitGameScript::ClosePanel() {
    if (!pnlAnimation) co_return;
    co_await WaitSeconds(kCloseDelay);
    CanvasGroup* group = pnlAnimation->GetComponent<CanvasGroup>();
    for (TweenProgress hold(1 / kCloseHold); hold.Step(Time::deltaTime);) co_await NextFrame();
    for (TweenProgress fade(1 / kCloseFade); fade.Step(Time::deltaTime);) {
        if (group) group->alpha = 1 - fade.t();
        co_await NextFrame();
    }
    pnlAnimation->SetActive(false);
}
