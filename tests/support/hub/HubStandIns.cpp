/*
 * Records hub calls as short strings, in call order, so that a test can compare the sequence or
 * count one entry. The navigator and the content filler each keep their own list, and PanelName
 * supplies the panel part of an entry. The two coroutines finish without waiting for a frame.
 */
#include "tests/support/hub/HubStandIns.h"

#include <algorithm>

namespace giostra::test {

std::string PanelName(HomeMenuPanel panel) {
    switch (panel) {
        case HomeMenuPanel::pnlGiochi:
            return "pnlGiochi";
        case HomeMenuPanel::pnlClassificaSquadre:
            return "pnlClassificaSquadre";
        case HomeMenuPanel::pnlClassificaPersonale:
            return "pnlClassificaPersonale";
        case HomeMenuPanel::pnlLeTueGiocate:
            return "pnlLeTueGiocate";
        case HomeMenuPanel::pnlContenutiSpeciali:
            return "pnlContenutiSpeciali";
        case HomeMenuPanel::pnlAssistenza:
            return "pnlAssistenza";
        case HomeMenuPanel::pnlPuntiMargheriteVerdi:
            return "pnlPuntiMargheriteVerdi";
    }
    // Reached only by a value outside the cases above; the switch has no default.
    return "?";
}

void StandInNavigator::ActiveDeactivePnlLoadingAPI(bool status) {
    loadingVisible = status;
    calls.push_back(status ? "loading on" : "loading off");
}

void StandInNavigator::ActivePnlErrorAPI() {
    ++errorPanels;
    calls.push_back("error");
}

void StandInNavigator::ActivatesSpecificHomeMenuPnl(HomeMenuPanel panel) {
    calls.push_back("open " + PanelName(panel));
}

int StandInNavigator::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Only the two ranking panels set a flag; any other panel changes nothing, and no entry goes into
// calls.
void StandInNavigator::RankingAsked(HomeMenuPanel ranking) {
    if (ranking == HomeMenuPanel::pnlClassificaPersonale) showPanelClassificaPersonale = true;
    if (ranking == HomeMenuPanel::pnlClassificaSquadre) showPanelClassificaSquadra = true;
}

void StandInContentFiller::ItemsChanged(std::vector<std::shared_ptr<ItemScript>> items) {
    // The size is recorded before the move below takes the items away.
    calls.push_back("ItemsChanged " + std::to_string(items.size()));
    myItemsList = std::move(items);
}

void StandInContentFiller::EmptyListText(HomeMenuPanel panel, std::string description) {
    calls.push_back("EmptyListText " + PanelName(panel));
    InventoryObjectsSOScript& content = panel == HomeMenuPanel::pnlLeTueGiocate ? emptyPlays : emptyContents;
    // Only the first entry survives from earlier fillings. With one item in itemsTemp, a container
    // of three entries is cut to one and ends with two.
    if (content.containerSO.size() > 1) content.containerSO.resize(1);
    for (const auto& item : itemsTemp) content.containerSO.emplace_back(item);
    if (!itemsTemp.empty()) itemsTemp.front()->title = std::move(description);
}

FrameTask StandInContentFiller::LoadPanelAndShowPage() {
    calls.push_back("LoadPanelAndShowPage");
    co_return;
}

int StandInContentFiller::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

FrameTask StandInEndOfPlayPanel::ActivePnlPunteggioFinaleCoroutine() {
    ++started;
    co_return;
}

}  // namespace giostra::test
