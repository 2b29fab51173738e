#pragma once
// The start-up notice chain as a decision: given what the sign-in answer offered and which step of
// the chain has just ended, which notice opens next, which one closes, and what follows (the
// team-change popup, a ranking, or the idle home). CanvasManagerHomeScript applies the answer to
// its panels; the rules live here, free of scene objects, so they can be read and tested as one
// table.

/// What the chain decides on: the navigator's start-up flags.
struct StartUpFlags {
    bool isPrimoAccesso = false;
    /// Turns left (numeroGiriRuota > 0).
    bool hasTurns = false;
    /// The plays-available notice was shown in this start-up.
    bool isGiocateDisponibili = false;
    bool showImpegnoBrivo = false;
    bool isCouponScontoDisponibile = false;
    bool showPopupPuntoVendita = false;
    bool showPanelClassificaPersonale = false;
    bool showPanelClassificaSquadra = false;
};

/// The step that has just ended.
enum class StartUpStep {
    /// The first start's loading screen (0.5 s after every panel was activated once).
    FirstStart,
    /// The buttons of the notices and of the team-change popup.
    GiocateDisponibiliDismissed,
    BenvenutoDismissed,
    ImpegnoBrivoDismissed,
    CouponIntroDismissed,
    TeamPopupDismissed,
};

/// The notices of the chain.
enum class StartUpPanel { none, pnlGiocateDisponibili, pnlBenvenuto, pnlImpegnoBrivo, pnlCouponIntro };

/// What follows the notice change.
enum class StartUpThen {
    nothing,
    /// The team-change popup at once.
    teamPopup,
    /// The team-change popup after two seconds.
    teamPopupLater,
    /// The personal ranking is requested (and opens when it answers).
    personalRanking,
    /// The team ranking is requested.
    teamRanking,
    /// The idle home after `idleDelay` seconds.
    idleHome,
};

struct StartUpNotice {
    /// The notice that opens (none: no notice opens).
    StartUpPanel open = StartUpPanel::none;
    /// The notice that closes with the open-close sequence (none: nothing closes).
    StartUpPanel close = StartUpPanel::none;
    StartUpThen then = StartUpThen::nothing;
    /// Seconds before the idle home starts (then == idleHome).
    float idleDelay = 0;
    /// The robot's sound two seconds later.
    bool robotSound = false;
    /// The plays-available notice is the one shown in this start-up.
    bool giocateDisponibiliShown = false;

    bool operator==(const StartUpNotice&) const = default;
};

/// The next move of the start-up chain once `step` has ended.
StartUpNotice NextStartUpNotice(const StartUpFlags& flags, StartUpStep step);
