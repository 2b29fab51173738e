/*
 * Ends a play on the score panel, by one of two ways. Without the gift box EndOfPlay stores the
 * points and leaves; with it EndOfPlay holds back, and FinalScoreSequence first counts up to the
 * multiplied total, then stores and leaves.
 */
#include "games/g11/PnlPunteggioFinale11Script.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "gameframe/PlayResult.h"
#include "games/g11/Score11.h"

FrameTask PnlPunteggioFinale11Script::FinalScoreSequence() {
    co_await PnlPunteggioFinaleXXScript<Frame11>::FinalScoreSequence();
    SetActive(SoundObject(), false);
    if (!gameManager11->isMultiplier) co_return;

    GIOSTRA_ASSERT(backgroundBonusX5 && lblPuntiExtra && imgTimer, "the multiplier stage's objects are set");
    SetActive(txtScore ? txtScore->gameObject() : nullptr, false);
    SetActive(txtTimerCountDown ? txtTimerCountDown->gameObject() : nullptr, false);
    SetActive(lblPuntiExtra, false);
    SetActive(imgTimer, false);
    SetActive(backgroundBonusX5, true);
    co_await WaitSeconds(0.5f);
    // Read once, before the count starts rewriting the total. With a multiplier of 5, a total of
    // 300 counts up to 1500, or to the cap if that is lower.
    const int t = TotalPoints();
    const int maximum = gameManager11->MaximumScoreAllowed();
    Restart(animMonete);
    SetActive(SoundObject(), true);
    co_await CountPoints(t, MultipliedTotal11(t, valueMultiplier, maximum), 2, [this](int v) { WriteTotal(v); });
    co_await StoreAndLeave();
}

FrameTask PnlPunteggioFinale11Script::EndOfPlay() {
    if (isHasBtn && btnPunteggioFinale) btnPunteggioFinale->SetInteractable(true);
    // After the gift box the multiplier's count ends the play instead.
    if (gameManager11->isMultiplier) co_return;
    co_await StoreAndLeave();
}

// Reads the total when it runs, so it must follow any count. The points are stored before the hub
// is loaded.
FrameTask PnlPunteggioFinale11Script::StoreAndLeave() {
    co_await WaitSeconds(Frame11::rules.storeWait);
    Log("TotalPoints: " + std::to_string(TotalPoints()));
    StorePlayPoints(TotalPoints());
    co_await WaitSeconds(Frame11::rules.loadWait);
    LoadHub();
}
