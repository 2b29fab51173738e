#pragma once
// What the request component tells the home hub. Data flows one way: the backend client fills its
// own records (ReadDataManagerScript's display fields, the session store, fresh list items) and
// then tells the hub, through the verbs below, what changed or what to show; the hub acts on its
// own objects. Nothing here is a field: the backend never writes a hub flag or a scene object, so
// the hub's components are free to keep their state as they like, and the backend client is built
// and tested against small stand-ins instead of the whole hub.
#include <memory>
#include <string>
#include <vector>

#include "backend/ItemScript.h"
#include "engine/core/FrameTask.h"

/// The side-menu screens the request component opens after a successful call.
enum class HomeMenuPanel {
    pnlGiochi,
    pnlClassificaSquadre,
    pnlClassificaPersonale,
    pnlLeTueGiocate,
    pnlContenutiSpeciali,
    pnlAssistenza,
    pnlPuntiMargheriteVerdi,
};

/// The hub navigator as the request component sees it.
class HubNavigator {
public:
    virtual ~HubNavigator() = default;

    /// Shows (true) or hides (false) the full-screen loading panel.
    virtual void ActiveDeactivePnlLoadingAPI(bool status) = 0;
    /// Shows the error panel.
    virtual void ActivePnlErrorAPI() = 0;
    /// Opens one of the side-menu screens.
    virtual void ActivatesSpecificHomeMenuPnl(HomeMenuPanel panel) = 0;
    /// Brings the special content panel to the front, records it as the last opened panel, makes it
    /// fully opaque and opens it with its zoom animation.
    virtual void OpenPnlContenutoSpeciale() = 0;
    /// Plays the hub's panel-opening sound.
    virtual void PlayPanelOpenSound() = 0;

    // ---- what a sign-in or home answer changed ----
    /// Whether the side menu offers the assistance page.
    virtual void AssistanceEnabled(bool enabled) = 0;
    /// The turns the user has left, as the backend counts them.
    virtual void TurnsChanged(int turns) = 0;
    /// The answer carries a first-access (welcome and privacy) notice.
    virtual void WelcomeOffered() = 0;
    /// The answer carries the Brivo commitment notice.
    virtual void BrivoCommitmentOffered() = 0;
    /// The answer carries a discount coupon.
    virtual void CouponOffered() = 0;
    /// The user was moved to a new team (told on the session's first home only): its popup is due.
    virtual void TeamChanged() = 0;
    /// The host asked to open the hub on a ranking (pnlClassificaPersonale or pnlClassificaSquadre).
    virtual void RankingAsked(HomeMenuPanel ranking) = 0;

    // ---- what a roll or a games answer changed ----
    /// A roll spent one turn; `turnsLeft` remain.
    virtual void TurnSpent(int turnsLeft) = 0;
    /// The powered-by lines of the game loading panel and of the tutorial panel.
    virtual void PoweredBy(const std::string& loading, const std::string& tutorial) = 0;
    /// The powered-by line of the game loading panel only (the tutorial panel keeps its own).
    virtual void LoadingPoweredBy(const std::string& loading) = 0;
    /// The rolled game's panels are filled: the play button closes, the flower takes the butterfly's
    /// place.
    virtual void GameRolled() = 0;
};

/// The hub's content filler (ScriptableObjectsManagerScript) as the request component sees it.
class HubContentFiller {
public:
    virtual ~HubContentFiller() = default;

    /// The list builders' items, filled: they replace the shared list and the row lists show them.
    virtual void ItemsChanged(std::vector<std::shared_ptr<ItemScript>> items) = 0;
    /// An empty list panel (pnlLeTueGiocate or pnlContenutiSpeciali) shows `description`.
    virtual void EmptyListText(HomeMenuPanel panel, std::string description) = 0;
    /// The hub's first filling (started as a task on the request component).
    virtual FrameTask LoadPanelAndShowPage() = 0;
    /// Hides the home panel's flags image (imgbandiere_03PnlHome) until the home filling shows it again.
    virtual void HideFlagsImage() = 0;
    virtual void ModifySO_03PnlHome() = 0;
    virtual void ModifySO_puntiTotali() = 0;
    virtual void ModifySO_06PnlCaricamentoGioco() = 0;
    virtual void ModifySO_101PnlGiochi() = 0;
    virtual void ModifySO_1071PnlClassificaSquadre() = 0;
    virtual void ModifySO_1072PnlClassificaPersonale() = 0;
    virtual void ModifySO_103PnlPuntiMargheriteVerdi() = 0;
    virtual void ModifySO_105PnlContenutiSpeciali() = 0;
    virtual void ModifySO_106PnlAssistenza() = 0;
};

/// The hub's scene list (SceneManagerScript): entry n is the scene of game id n.
class HubSceneList {
public:
    virtual ~HubSceneList() = default;
    /// Loads the scene of a game id.
    virtual void LoadGameScene(int gameId) = 0;
};

/// The hub's end-of-play panel (PnlFineGiocoHomeScript).
class HubEndOfPlayPanel {
public:
    virtual ~HubEndOfPlayPanel() = default;
    /// Counts the credited points up with the rank and totals of the result answer.
    virtual FrameTask ActivePnlPunteggioFinaleCoroutine() = 0;
};

/// The special content detail panel (PnlContenutoSpecialeScript).
class HubSpecialContentPanel {
public:
    virtual ~HubSpecialContentPanel() = default;
    /// A detail answer has arrived: the panel object becomes active while its content is prepared.
    virtual void ContentArrived() = 0;
    /// Shows one special content: group 1 is a full-page image (`imageUrl` only), any other group a
    /// title, a description and a small image; the panel's column is laid out again afterwards.
    virtual void ShowSpecialContent(int groupId, const std::string& title, const std::string& description,
                                    const std::string& imageUrl) = 0;
};
