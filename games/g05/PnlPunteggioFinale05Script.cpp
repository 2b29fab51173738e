/*
 * Closes the play by one of two paths chosen by isMultiplier: the ×5 stage after the base
 * sequence, or EndOfPlay. Each path stores the total and loads the hub, so the same flag is tested
 * in both to keep them exclusive.
 */
#include "games/g05/PnlPunteggioFinale05Script.h"

#include <algorithm>
#include <climits>

#include "engine/core/Assert.h"

FrameTask PnlPunteggioFinale05Script::FinalScoreSequence() {
    co_await PnlPunteggioFinaleXXScript::FinalScoreSequence();
    if (gameManager05->isMultiplier) co_await MultiplierStage();
}

FrameTask PnlPunteggioFinale05Script::MultiplierStage() {
    GIOSTRA_ASSERT(backgroundBonusX5 && lblPuntiExtra && imgTimer && txtScore && txtTimerCountDown,
                   "the final panel's ×5 stage is not wired");
    for (GameObject* hidden :
         {txtScore->gameObject(), txtTimerCountDown->gameObject(), lblPuntiExtra, imgTimer})
        hidden->SetActive(false);
    backgroundBonusX5->SetActive(true);
    co_await WaitSeconds(kMultiplierWait);
    const int t = TotalPoints();
    // The product is taken in 64 bits because int could overflow: with a multiplier of 5,
    // 500,000,000 gives 2,500,000,000, which the clamp lowers to 2,147,483,647.
    const long long multiplied = static_cast<long long>(t) * valueMultiplier;
    const int end = static_cast<int>(std::clamp<long long>(multiplied, INT_MIN, INT_MAX));
    Restart(animMonete);
    SetActive(SoundObject(), true);
    co_await CountPoints(t, end, 2, [this](int v) { WriteTotal(v); });
    co_await WaitSeconds(Frame05::rules.storeWait);
    StorePlayPoints(TotalPoints());
    co_await WaitSeconds(Frame05::rules.loadWait);
    LoadHub();
}

// The button is enabled before the flag is tested, so it becomes usable on either path.
FrameTask PnlPunteggioFinale05Script::EndOfPlay() {
    if (isHasBtn && btnPunteggioFinale) btnPunteggioFinale->SetInteractable(true);
    // With the multiplier, its stage ends the play instead.
    if (gameManager05->isMultiplier) co_return;
    co_await WaitSeconds(Frame05::rules.storeWait);
    StorePlayPoints(TotalPoints());
    co_await WaitSeconds(Frame05::rules.loadWait);
    LoadHub();
}
