#include "hub/StartUpNotices.h"

namespace {

using P = StartUpPanel;
using T = StartUpThen;

StartUpNotice IdleHome(P close, float delay) {
    return {.close = close, .then = T::idleHome, .idleDelay = delay};
}

// After a notice that does not lead to another: the team-change popup if one is due, else the
// idle home.
StartUpNotice PopupOrIdleHome(const StartUpFlags& f, P close) {
    if (f.showPopupPuntoVendita) return {.close = close, .then = T::teamPopupLater};
    return IdleHome(close, 1.5f);
}

StartUpNotice FirstNotice(const StartUpFlags& f) {
    // The welcome comes first; plays available only for a returning user.
    if (f.isPrimoAccesso) return {.open = P::pnlBenvenuto};
    if (f.hasTurns) return {.open = P::pnlGiocateDisponibili, .giocateDisponibiliShown = true};
    if (f.isGiocateDisponibili) return {};  // already shown in this start-up: nothing new opens
    if (f.showImpegnoBrivo) return {.open = P::pnlImpegnoBrivo};
    if (f.isCouponScontoDisponibile) return {.open = P::pnlCouponIntro};
    // No notice: the popup at once, or straight to the idle home.
    if (f.showPopupPuntoVendita) return {.then = T::teamPopup};
    return IdleHome(P::none, 0);
}

}  // namespace

StartUpNotice NextStartUpNotice(const StartUpFlags& f, StartUpStep step) {
    switch (step) {
        case StartUpStep::FirstStart:
            return FirstNotice(f);
        case StartUpStep::GiocateDisponibiliDismissed:
            // A first-access user reaches the coupon only through the plays-available notice.
            if (f.isPrimoAccesso ? f.isGiocateDisponibili : f.isCouponScontoDisponibile)
                return {.open = P::pnlCouponIntro, .close = P::pnlGiocateDisponibili};
            return PopupOrIdleHome(f, P::pnlGiocateDisponibili);
        case StartUpStep::BenvenutoDismissed:
            if (f.isCouponScontoDisponibile)
                // Without a first access the coupon takes the commitment's place.
                return {.open = P::pnlCouponIntro, .close = f.isPrimoAccesso ? P::pnlBenvenuto : P::pnlImpegnoBrivo};
            return PopupOrIdleHome(f, P::pnlBenvenuto);
        case StartUpStep::ImpegnoBrivoDismissed:
            if (f.isCouponScontoDisponibile)
                return {.open = P::pnlCouponIntro, .close = P::pnlImpegnoBrivo, .robotSound = true};
            if (f.showPopupPuntoVendita) return {.close = P::pnlImpegnoBrivo, .then = T::teamPopupLater};
            // A ranking asked for by the host opens over the commitment notice.
            if (f.showPanelClassificaPersonale) return {.then = T::personalRanking};
            if (f.showPanelClassificaSquadra) return {.then = T::teamRanking};
            return IdleHome(P::pnlImpegnoBrivo, 1.5f);
        case StartUpStep::CouponIntroDismissed:
            if (f.showPopupPuntoVendita) return {.close = P::pnlCouponIntro, .then = T::teamPopupLater};
            if (f.showPanelClassificaPersonale) return {.close = P::pnlCouponIntro, .then = T::personalRanking};
            if (f.showPanelClassificaSquadra) return {.close = P::pnlCouponIntro, .then = T::teamRanking};
            return IdleHome(P::pnlCouponIntro, 1.5f);
        case StartUpStep::TeamPopupDismissed:
            if (f.showPanelClassificaPersonale) return {.then = T::personalRanking};
            if (f.showPanelClassificaSquadra) return {.then = T::teamRanking};
            return IdleHome(P::none, 0);
    }
    return {};
}
