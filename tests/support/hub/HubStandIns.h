#pragma once
// TEST ONLY. Small stand-ins for the home hub's components that the backend client calls: they
// do nothing but record what they were asked, so tests can check the request frame's calls on
// the hub (loading overlay, error panel, panels opened, fillings, scene loads). The real
// components are the hub's own and replace these in the program.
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

    void ActiveDeactivePnlLoadingAPI(bool status) override;
    void ActivePnlErrorAPI() override;
    void ActivatesSpecificHomeMenuPnl(HomeMenuPanel panel) override;
    void OpenPnlContenutoSpeciale() override { calls.push_back("open pnlContenutoSpeciale"); }
    void PlayPanelOpenSound() override { calls.push_back("sound"); }
    /// How many times `call` was recorded.
    int Count(const std::string& call) const;
};

/// The panel's name as recorded ("pnlGiochi").
std::string PanelName(HomeMenuPanel panel);

/// Records the filler calls; CreateScriptableObject and AddItemsTemp behave like the real ones.
class StandInContentFiller : public HubContentFiller {
public:
    std::vector<std::string> calls;
    InventoryObjectsSOScript emptyPlays;
    InventoryObjectsSOScript emptyContents;
    /// The items of an empty-state row.
    std::vector<std::shared_ptr<ItemScript>> itemsTemp{std::make_shared<ItemScript>()};

    StandInContentFiller();
    void CreateScriptableObject(int numberNewItems) override;
    void AddItemsTemp(InventoryObjectsSOScript* content, std::string description) override;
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

/// A special content panel without children; counts layout rebuilds.
class StandInSpecialContentPanel : public HubSpecialContentPanel {
public:
    int rebuilds = 0;
    void RebuildLayout() override { ++rebuilds; }
};

}  // namespace giostra::test
