// The start-up chain's decisions, one row per step of each chain the scene tests walk
// (StartUpChainTests.cpp: first notice, the notices that follow, the ranking or the idle home at
// the end), plus the branches only a combination of offers reaches.
#include <gtest/gtest.h>

#include "hub/StartUpNotices.h"

namespace {

using P = StartUpPanel;
using S = StartUpStep;
using T = StartUpThen;

// One decision: the flags as they stand when the step is asked, and the answer wanted. The chain
// name just labels a failure. Rows that share a name are separate calls, and nothing is carried
// from one to the next.
struct Row {
    const char* chain;
    StartUpFlags flags;
    StartUpStep step;
    StartUpNotice expected;
};

// The table plays the navigator's part: where a step changes a flag, the row for the next step is
// given the changed flags by hand.
TEST(StartUpNotices, EachChainStepLeadsToItsNextNotice) {
    const StartUpFlags turns{.hasTurns = true};
    // The state after the plays notice has opened. The first-start row expects
    // giocateDisponibiliShown, and the dismissal row then starts with isGiocateDisponibili already
    // true.
    const StartUpFlags turnsShown{.hasTurns = true, .isGiocateDisponibili = true};
    // Turns are set as well, so the first-start row also proves that the welcome goes before the
    // plays notice.
    const StartUpFlags welcome{.isPrimoAccesso = true, .hasTurns = true};
    const StartUpFlags commitment{.showImpegnoBrivo = true};
    // With turns the plays notice opens first and the coupon waits for its dismissal. In
    // couponNoTurns the coupon opens at once.
    const StartUpFlags coupon{.hasTurns = true, .isCouponScontoDisponibile = true};
    const StartUpFlags couponShown{.hasTurns = true, .isGiocateDisponibili = true, .isCouponScontoDisponibile = true};
    const StartUpFlags couponNoTurns{.isCouponScontoDisponibile = true};
    // The team change opens no panel of its own through the open field. The answer hands over with
    // teamPopup instead.
    const StartUpFlags team{.showPopupPuntoVendita = true};
    // A ranking flag leaves the first notice as it was and takes effect at the dismissal, where it
    // replaces the idle home.
    const StartUpFlags commitmentPersonal{.showImpegnoBrivo = true, .showPanelClassificaPersonale = true};
    const StartUpFlags couponTeamRanking{.isCouponScontoDisponibile = true, .showPanelClassificaSquadra = true};
    // A field left out of an expected notice keeps its default and is still compared, so leaving
    // it out is a claim too. For example, dismissing the commitment towards the personal ranking
    // names no panel to close, while dismissing the coupon towards the team ranking closes
    // pnlCouponIntro. The idle delay is 1.5 after a dismissed panel, but 0 when nothing was shown
    // or after the team popup.
    const Row rows[] = {
        {"no flag, no turns", {}, S::FirstStart, {.then = T::idleHome, .idleDelay = 0}},
        {"plays available", turns, S::FirstStart, {.open = P::pnlGiocateDisponibili, .giocateDisponibiliShown = true}},
        {"plays available", turnsShown, S::GiocateDisponibiliDismissed,
         {.close = P::pnlGiocateDisponibili, .then = T::idleHome, .idleDelay = 1.5f}},
        {"first access", welcome, S::FirstStart, {.open = P::pnlBenvenuto}},
        {"first access", welcome, S::BenvenutoDismissed,
         {.close = P::pnlBenvenuto, .then = T::idleHome, .idleDelay = 1.5f}},
        {"commitment", commitment, S::FirstStart, {.open = P::pnlImpegnoBrivo}},
        {"commitment", commitment, S::ImpegnoBrivoDismissed,
         {.close = P::pnlImpegnoBrivo, .then = T::idleHome, .idleDelay = 1.5f}},
        {"coupon", coupon, S::FirstStart, {.open = P::pnlGiocateDisponibili, .giocateDisponibiliShown = true}},
        {"coupon", couponShown, S::GiocateDisponibiliDismissed,
         {.open = P::pnlCouponIntro, .close = P::pnlGiocateDisponibili}},
        {"coupon", couponShown, S::CouponIntroDismissed,
         {.close = P::pnlCouponIntro, .then = T::idleHome, .idleDelay = 1.5f}},
        {"coupon without turns", couponNoTurns, S::FirstStart, {.open = P::pnlCouponIntro}},
        {"coupon without turns", couponNoTurns, S::CouponIntroDismissed,
         {.close = P::pnlCouponIntro, .then = T::idleHome, .idleDelay = 1.5f}},
        {"team change", team, S::FirstStart, {.then = T::teamPopup}},
        // The navigator lowers the popup's flag before asking.
        {"team change", {}, S::TeamPopupDismissed, {.then = T::idleHome, .idleDelay = 0}},
        {"commitment, host asked for the personal ranking", commitmentPersonal, S::FirstStart,
         {.open = P::pnlImpegnoBrivo}},
        {"commitment, host asked for the personal ranking", commitmentPersonal, S::ImpegnoBrivoDismissed,
         {.then = T::personalRanking}},
        {"coupon, host asked for the team ranking", couponTeamRanking, S::FirstStart, {.open = P::pnlCouponIntro}},
        {"coupon, host asked for the team ranking", couponTeamRanking, S::CouponIntroDismissed,
         {.close = P::pnlCouponIntro, .then = T::teamRanking}},
        // Combinations of offers.
        {"commitment then coupon", {.showImpegnoBrivo = true, .isCouponScontoDisponibile = true},
         S::ImpegnoBrivoDismissed, {.open = P::pnlCouponIntro, .close = P::pnlImpegnoBrivo, .robotSound = true}},
        {"first access then coupon", {.isPrimoAccesso = true, .isCouponScontoDisponibile = true},
         S::BenvenutoDismissed, {.open = P::pnlCouponIntro, .close = P::pnlBenvenuto}},
        {"first access with plays shown, then coupon",
         {.isPrimoAccesso = true, .isGiocateDisponibili = true, .isCouponScontoDisponibile = true},
         S::GiocateDisponibiliDismissed, {.open = P::pnlCouponIntro, .close = P::pnlGiocateDisponibili}},
        {"plays then team change", {.hasTurns = true, .isGiocateDisponibili = true, .showPopupPuntoVendita = true},
         S::GiocateDisponibiliDismissed, {.close = P::pnlGiocateDisponibili, .then = T::teamPopupLater}},
        {"commitment before the team change", {.showImpegnoBrivo = true, .showPopupPuntoVendita = true},
         S::FirstStart, {.open = P::pnlImpegnoBrivo}},
        {"team change, then the personal ranking", {.showPanelClassificaPersonale = true}, S::TeamPopupDismissed,
         {.then = T::personalRanking}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.chain);
        // The answer depends on these two arguments as far as the table is concerned, so rows can
        // be added or reordered without any set-up.
        const StartUpNotice got = NextStartUpNotice(row.flags, row.step);
        // These checks do not stop at the first mismatch, so one run shows each field in which a
        // row differs.
        EXPECT_EQ(got.open, row.expected.open);
        EXPECT_EQ(got.close, row.expected.close);
        EXPECT_EQ(got.then, row.expected.then);
        EXPECT_FLOAT_EQ(got.idleDelay, row.expected.idleDelay);
        // One row asks for the sound: the coupon that follows the commitment. Checking it on each
        // row keeps the sound from spreading to the coupon's other openings.
        EXPECT_EQ(got.robotSound, row.expected.robotSound);
        // Expected in the two rows that open the plays notice at the first start. The caller needs
        // it to know that the plays flag must be raised before the next step.
        EXPECT_EQ(got.giocateDisponibiliShown, row.expected.giocateDisponibiliShown);
    }
}

}  // namespace
