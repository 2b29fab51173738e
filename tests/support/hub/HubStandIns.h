#pragma once
// TEST ONLY. Small stand-ins for the home hub's components that the backend client calls: they
// do nothing but record what they were told, so tests can check the request frame's calls on
// the hub (loading overlay, error panel, panels opened, what changed, fillings, scene loads). The
// real components are the hub's own and replace these in the program.
#include <memory>
#include <string>
#include <vector>

#include "backend/HubInterfaces.h"

namespace giostra::test {

/// Records the navigator calls in order ("loading on", "loading off", "error", "open pnlGiochi" …).
class StandInNavigator : public HubNavigator {
public:
    std::vector<std::string> calls;
    bool loadingVisible = false;
    int errorPanels = 0;
    // What the verbs told, under the hub's own names.
    bool isPnlAssistenzaActive = false;
    int numeroGiriRuota = 0;
    bool isPrimoAccesso = false;
    bool showImpegnoBrivo = false;
    bool isCouponScontoDisponibile = false;
    bool showPopupPuntoVendita = false;
    bool showPanelClassificaPersonale = false;
    bool showPanelClassificaSquadra = false;
    /// The turns left after the last roll's TurnSpent (-1: none told).
    int turnsLeftAfterRoll = -1;
    std::string poweredByLoading, poweredByTutorial;

    void ActiveDeactivePnlLoadingAPI(bool status) override;
    void ActivePnlErrorAPI() override;
    void ActivatesSpecificHomeMenuPnl(HomeMenuPanel panel) override;
    void OpenPnlContenutoSpeciale() override { calls.push_back("open pnlContenutoSpeciale"); }
    void PlayPanelOpenSound() override { calls.push_back("sound"); }
    void AssistanceEnabled(bool enabled) override { isPnlAssistenzaActive = enabled; }
    void TurnsChanged(int turns) override { numeroGiriRuota = turns; }
    void WelcomeOffered() override { isPrimoAccesso = true; }
    void BrivoCommitmentOffered() override { showImpegnoBrivo = true; }
    void CouponOffered() override { isCouponScontoDisponibile = true; }
    void TeamChanged() override { showPopupPuntoVendita = true; }
    void RankingAsked(HomeMenuPanel ranking) override;
    void TurnSpent(int turnsLeft) override {
        numeroGiriRuota = turnsLeft;
        turnsLeftAfterRoll = turnsLeft;
    }
    void PoweredBy(const std::string& loading, const std::string& tutorial) override {
        poweredByLoading = loading;
        poweredByTutorial = tutorial;
    }
    void LoadingPoweredBy(const std::string& loading) override { poweredByLoading = loading; }
    void GameRolled() override { calls.push_back("game rolled"); }
    /// How many times `call` was recorded.
    int Count(const std::string& call) const;
};

/// The panel's name as recorded ("pnlGiochi").
std::string PanelName(HomeMenuPanel panel);

/// Records the filler calls; ItemsChanged and EmptyListText keep what they were given like the
/// real ones.
class StandInContentFiller : public HubContentFiller {
public:
    std::vector<std::string> calls;
    /// The items of the last ItemsChanged.
    std::vector<std::shared_ptr<ItemScript>> myItemsList;
    InventoryObjectsSOScript emptyPlays;
    InventoryObjectsSOScript emptyContents;
    /// The items of an empty-state row.
    std::vector<std::shared_ptr<ItemScript>> itemsTemp{std::make_shared<ItemScript>()};

    void ItemsChanged(std::vector<std::shared_ptr<ItemScript>> items) override;
    void EmptyListText(HomeMenuPanel panel, std::string description) override;
    FrameTask LoadPanelAndShowPage() override;
    void HideFlagsImage() override { calls.push_back("HideFlagsImage"); }
    void ModifySO_03PnlHome() override { calls.push_back("ModifySO_03PnlHome"); }
    void ModifySO_puntiTotali() override { calls.push_back("ModifySO_puntiTotali"); }
    void ModifySO_06PnlCaricamentoGioco() override { calls.push_back("ModifySO_06PnlCaricamentoGioco"); }
    void ModifySO_101PnlGiochi() override { calls.push_back("ModifySO_101PnlGiochi"); }
    void ModifySO_1071PnlClassificaSquadre() override {
        calls.push_back("ModifySO_1071PnlClassificaSquadre");
    }
    void ModifySO_1072PnlClassificaPersonale() override {
        calls.push_back("ModifySO_1072PnlClassificaPersonale");
    }
    void ModifySO_103PnlPuntiMargheriteVerdi() override {
        calls.push_back("ModifySO_103PnlPuntiMargheriteVerdi");
    }
    void ModifySO_105PnlContenutiSpeciali() override { calls.push_back("ModifySO_105PnlContenutiSpeciali"); }
    void ModifySO_106PnlAssistenza() override { calls.push_back("ModifySO_106PnlAssistenza"); }
    int Count(const std::string& call) const;
};

/// Records the game ids whose scene was asked for.
class StandInSceneList : public HubSceneList {
public:
    std::vector<int> loaded;
    void LoadGameScene(int gameId) override { loaded.push_back(gameId); }
};

/// Counts the starts of the end-of-play sequence.
class StandInEndOfPlayPanel : public HubEndOfPlayPanel {
public:
    int started = 0;
    FrameTask ActivePnlPunteggioFinaleCoroutine() override;
};

/// A special content panel without children: records what it was told.
class StandInSpecialContentPanel : public HubSpecialContentPanel {
public:
    int arrived = 0;
    /// "groupId|title|description|imageUrl" of each ShowSpecialContent.
    std::vector<std::string> shown;
    void ContentArrived() override { ++arrived; }
    void ShowSpecialContent(int groupId, const std::string& title, const std::string& description,
                            const std::string& imageUrl) override {
        shown.push_back(std::to_string(groupId) + "|" + title + "|" + description + "|" + imageUrl);
    }
};

}  // namespace giostra::test
