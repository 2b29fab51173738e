/*
 * Runs each panel animation as one or more frame tasks that tween scale, position and alpha side
 * by side. The openings, the closing and the flower's zoom first run a one-time set-up, which
 * reads where the panel was placed, and start no task while the panel is hidden in the hierarchy.
 * Tasks of one animation do not wait for each other: they stay in step because they use the same
 * delays and the same nominal times, so a change to one of them has to be matched in the others.
 */
#include "hub/AnimationPnlHomeScript.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/CanvasGroup.h"

namespace {
Vector3 Flat(Vector2 v) {
    return {v.x, v.y, 0};
}
}  // namespace

// Nominal times are not seconds. With the default speed 4, a nominal 1.2 gives a rate of about
// 3.33, so that step lasts 0.3 s, and 0.9 lasts 0.225 s.
float AnimationPnlHomeScript::Rate(float nominal) const {
    return TweenRate(speed, nominal);
}

void AnimationPnlHomeScript::SetAlpha(float a) {
    if (alphaPnl) alphaPnl->alpha = a;
}

void AnimationPnlHomeScript::Start() {
    SetUp();
}

// The start and end of the zoom are where the panel was placed. An animation asked for before
// the panel's first frame (opened in the frame it was first activated) must not tween towards
// positions that were never read, so the set-up then runs at once.
void AnimationPnlHomeScript::SetUp() {
    if (setUp_) return;
    // Set before the work, so that a Start following an early animation does not read the position
    // again while the panel is parked at the right or in the middle of a tween.
    setUp_ = true;
    pnl = gameObject();
    alphaPnl = GetComponent<CanvasGroup>();
    // Read before the horizontal shift below. Read after it, the off-screen place would become the
    // target of the slide.
    const Vector3 world = transform().position();
    posFinalPnl = posInitialPnl = Vector2(world.x, world.y);
    if (!isAlpha1) SetAlpha(0);
    if (isHorizontalMovement) {
        const Vector3 local = transform().localPosition;
        transform().localPosition = Vector3(posRight.x, local.y, 0);
    }
    if (isVerticalBtnMovement && btnPnl) {
        const Vector3 local = btnPnl->transform().localPosition;
        // The button is parked 300 below its placed height: placed at y = -200 it waits at -500
        // and later rises to -200.
        btnStartPos = Vector2(local.x, local.y - 300);
        btnFinalPos = Vector2(local.x, local.y);
        btnPnl->transform().localPosition = Vector3(local.x, btnStartPos.y, 0);
    }
}

void AnimationPnlHomeScript::BtnPnlOpenZoomOut() {
    SetUp();
    pnl->SetActive(true);
    if (!pnl->activeInHierarchy()) return;  // its parent is hidden: nothing to animate
    // All three wait the same delay. Movement and fade end together with the first scale step, and
    // the overshoot settles after them.
    StartTask(OpenScale());
    StartTask(OpenPosition());
    StartTask(OpenAlpha());
}

FrameTask AnimationPnlHomeScript::OpenScale() {
    co_await WaitSeconds(timeDelayOpenPnl);
    co_await TweenLocalScale(pnl, Flat(minScale), Flat(extraScale), Rate(timePositionScaleAlpha));
    co_await TweenLocalScale(pnl, Flat(extraScale), Flat(maxScale), Rate(timeExtraScale));
}

FrameTask AnimationPnlHomeScript::OpenPosition() {
    co_await WaitSeconds(timeDelayOpenPnl);
    // The set-up gives both ends the same value, so this step holds the panel at its placed spot
    // unless the public fields were changed since.
    co_await TweenPosition(pnl, Flat(posInitialPnl), Flat(posFinalPnl), Rate(timePositionScaleAlpha));
}

FrameTask AnimationPnlHomeScript::OpenAlpha() {
    co_await WaitSeconds(timeDelayOpenPnl);
    co_await Tween(0.0f, 1.0f, Rate(timePositionScaleAlpha), [this](float a) { SetAlpha(a); });
}

void AnimationPnlHomeScript::BtnPnlCloseZoomOut() {
    SetUp();
    if (!gameObject()->activeInHierarchy()) return;  // already hidden: nothing to close
    StartTask(CloseSequence());
}

FrameTask AnimationPnlHomeScript::CloseSequence() {
    co_await WaitSeconds(0.5f);
    StartTask(ClosePosition());
    StartTask(CloseAlpha());
}

FrameTask AnimationPnlHomeScript::ClosePosition() {
    // Equal ends make this tween a plain hold. It lasts as long as the hold in CloseAlpha, so
    // movement and fade start together.
    co_await TweenPosition(pnl, Flat(posFinalPnl), Flat(posFinalPnl), Rate(timeExtraScale));
    co_await TweenPosition(pnl, Flat(posFinalPnl), Flat(posInitialPnl), Rate(timePositionScaleAlpha));
}

FrameTask AnimationPnlHomeScript::CloseAlpha() {
    co_await Tween(1.0f, 1.0f, Rate(timeExtraScale), [this](float a) { SetAlpha(a); });
    co_await Tween(1.0f, 0.0f, Rate(timePositionScaleAlpha), [this](float a) { SetAlpha(a); });
    // Comes last, once the fade is over. With the defaults that is 0.5 + 0.225 + 0.3, about 1.03 s
    // after the close was asked for.
    pnl->SetActive(false);
}

void AnimationPnlHomeScript::ScalePnlSpecial(GameObject* panel, Vector2 a, Vector2 b, float time) {
    // The task belongs to this component, so its own object has to be active even when another
    // panel is scaled.
    if (!panel || !gameObject()->activeInHierarchy()) return;
    StartTask(TweenLocalScale(panel, Flat(a), Flat(b), Rate(time)));
}

void AnimationPnlHomeScript::BtnOpenPnlHorizontalType00() {
    OpenHorizontal(pnlPrevious);
}

void AnimationPnlHomeScript::BtnOpenPnlHorizontalType00Home(GameObject* previous) {
    OpenHorizontal(previous);
}

void AnimationPnlHomeScript::OpenHorizontal(GameObject* previous) {
    SetUp();
    pnl->SetActive(true);
    if (!pnl->activeInHierarchy()) return;
    // The previous panel starts shrinking at once, while the new one first waits
    // timeStartMovementHorizontalPnl.
    StartTask(HorizontalOpen(previous));
    StartTask(HorizontalPrevious(previous));
}

FrameTask AnimationPnlHomeScript::HorizontalOpen(GameObject* previousPanel) {
    // The previous panel may be destroyed during the waits below, so it is looked up again before
    // use.
    WeakRef<GameObject> previous(previousPanel);
    SetAlpha(1);
    pnl->transform().localScale = Vector3(1);
    co_await WaitSeconds(timeStartMovementHorizontalPnl);
    const Vector3 local = pnl->transform().localPosition;
    // Moved in local space but tweened in world space: the start is read back as a world position
    // after this shift.
    pnl->transform().localPosition = Vector3(posRight.x, local.y, 0);
    co_await TweenPosition(pnl, pnl->transform().position(), Flat(posInitialPnl), Rate(timeHorizontal));
    if (isVerticalBtnMovement && btnPnl) {
        const Vector3 from = btnPnl->transform().localPosition;
        co_await TweenLocalPosition(btnPnl, from, Vector3(from.x, btnFinalPos.y, 0), Rate(timeButton));
    }
    // The previous panel is hidden only after the slide and the button's rise, then gets its full
    // scale back for its next opening. A horizontal one is parked at the right again.
    if (GameObject* p = previous.Get()) {
        p->SetActive(false);
        p->transform().localScale = Vector3(1);
        auto* anim = p->GetComponent<AnimationPnlHomeScript>();
        if (anim && anim->isHorizontalMovement) {
            const Vector3 pl = p->transform().localPosition;
            p->transform().localPosition = Vector3(1200, pl.y, 0);
        }
    }
}

FrameTask AnimationPnlHomeScript::HorizontalPrevious(GameObject* previousPanel) {
    if (alphaPnlPrevious) alphaPnlPrevious->alpha = 1;
    if (!previousPanel) co_return;
    co_await TweenLocalScale(previousPanel, Flat(maxScale), Flat(middleScale), Rate(timePositionScaleAlpha));
}

void AnimationPnlHomeScript::BtnFlowerAnimHome() {
    SetUp();
    if (!gameObject()->activeInHierarchy()) return;
    StartTask(FlowerClose());
}

FrameTask AnimationPnlHomeScript::FlowerClose() {
    // The same scale StartBtnFlower gives the flower, so the zoom starts without a jump. The peak
    // is 0.05 larger.
    const Vector3 shown(1.183941f, 1.183941f, 0);
    const Vector3 peak(1.233941f, 1.233941f, 0);
    co_await TweenLocalScale(pnl, shown, peak, Rate(timeExtraScale));
    // The flower ends at scale zero but stays active, so whoever shows it again has to restore its
    // scale.
    co_await TweenLocalScale(pnl, peak, Vector3(0), Rate(timePositionScaleAlpha));
}
