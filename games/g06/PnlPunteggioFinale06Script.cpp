/*
 * Plays the closing count in two stages, first the play's points and then the extra points, both
 * into `totalPoints`. The counts run as separate tasks while the sequence waits fixed times from
 * the frame's rules. EndOfPlay then shows the result on the manager's display, stores it and loads
 * the hub, in that order.
 */
#include "games/g06/PnlPunteggioFinale06Script.h"

#include "engine/core/Assert.h"
#include "games/g06/CoinDropRules06.h"

void PnlPunteggioFinale06Script::WriteRunningTotal(int value) {
    totalPoints = value;
    SetText(txtTotalPoints, giostra::FormatNumber(value));
}

FrameTask PnlPunteggioFinale06Script::FinalScoreSequence() {
    GIOSTRA_ASSERT(timer06 && gameManager06, "PnlPunteggioFinale06Script needs its clock and manager");
    co_await WaitSeconds(Frame06::rules.panelWait);

    // The play's total into the panel's total.
    const int p = points;
    int t = totalPoints;
    if (p != 0) SetActive(animMonete, true);
    // The two counts mirror each other: with 300 points and a total of 0, the total climbs to 300
    // as the score falls to 0. With −60 the total goes down to −60.
    StartTask(CountPoints(t, t + p, 2, [this](int v) { WriteRunningTotal(v); }));
    StartTask(CountPoints(p, 0, 2, [this](int v) {
        points = v;
        SetText(txtScore, giostra::FormatNumber(v));
    }));
    if (p != 0) {
        SetActive(SoundObject(), true);
        co_await WaitSeconds(Frame06::rules.pointsWait);
    } else {
        co_await NextFrame();
    }

    // The extra points for the time left; their count-down carries the play to its end.
    t = totalPoints;
    // The cast drops a fraction, so only whole points are added.
    const int e = static_cast<int>(timer06->TimeToAddExtraPoints());
    if (e != 0) {
        Restart(animMonete);
        Restart(SoundObject());
    }
    StartTask(CountPoints(t, t + e, 2, [this](int v) { WriteRunningTotal(v); }));
    StartTask(ExtraPointsCountDown(e));
    co_await WaitSeconds(Frame06::rules.extraWait);
    SetActive(SoundObject(), false);
}

FrameTask PnlPunteggioFinale06Script::EndOfPlay() {
    if (isHasBtn && btnPunteggioFinale) btnPunteggioFinale->SetInteractable(true);
    // This sets the manager's total, now with the extra points in it, and does not add to it.
    gameManager06->AddToTotalPoints(totalPoints);
    co_await WaitSeconds(Frame06::rules.storeWait);
    // The backend refuses a negative result: the play would be lost.
    StorePlayPoints(PlayScore06::Stored(totalPoints, 0));
    co_await WaitSeconds(Frame06::rules.loadWait);
    LoadHub();
}
