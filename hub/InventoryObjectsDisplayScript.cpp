/*
 * Rebuilds a panel's rows from its item lists. CreateDisplay clears the old rows and then goes
 * through the lists in a fixed order, with the ranking just before the tutorial. MakeRow
 * instantiates a list's template and gives the row its item, while AddRows and AddRankingRows add
 * the references that each kind of row needs. The rows write their content later, in their own
 * Start, so what is set here has to be in place by then.
 */
#include "hub/InventoryObjectsDisplayScript.h"

#include <algorithm>
#include <vector>

#include "backend/ReadDataManagerScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/ObjectStorageScript.h"
#include "hub/ContentPnlClassificaScript.h"
#include "hub/ContentPnlContenutiSpecialiScript.h"
#include "hub/ContentPnlGiochiScript.h"
#include "hub/ContentTextImageScript.h"

// ---------------------------------------------------------------- rows

void InventoryRowScript::Start() {
    // Both parts are optional: a row without a fill function, or one made from a slot with no
    // item, starts without writing anything.
    if (fill && itemTemp) fill(*this, *itemTemp);
}

RectTransform* InventoryRowScript::RowRect() const {
    return RectTransform::Of(gameObject());
}

namespace {
// Goes down depth first, and an inactive child cuts off its whole branch. Nested rectangles count
// in addition to the ones around them: a block 100 high that holds a text 40 high adds 140.
void AddHeights(const GameObject* object, float& sum) {
    for (const auto& child : object->children()) {
        if (!child->activeSelf()) continue;
        if (const RectTransform* rect = RectTransform::Of(child.get())) sum += rect->height();
        AddHeights(child.get(), sum);
    }
}
}  // namespace

float InventoryRowScript::DescendantHeights() const {
    float sum = 0;
    AddHeights(gameObject(), sum);
    return sum;
}

FrameTask InventoryRowScript::SizeFit(float extra) {
    // A row is sized after this wait and not in the frame that made it, so code that needs its
    // final height must run later than that.
    co_await WaitSeconds(0.05f);
    // Texts sized by their content report their new height once the pending layouts have run.
    LayoutRebuilder::RebuildDirty(*scene());
    // Added to the field, not assigned, so a value set beforehand counts as a base and a second
    // run adds to the first. With totalHeight at 20, descendants of 140 and an extra of 10, the
    // row becomes 170 high.
    totalHeight += DescendantHeights() + extra;
    if (RectTransform* rect = RowRect()) rect->SetSizeWithCurrentAnchors(Axis::Vertical, totalHeight);
}

// ---------------------------------------------------------------- display

void InventoryObjectsDisplayScript::CreateDisplay() {
    ++builds_;
    // Clearing happens only if a row script is found below the container. Once one is found, the
    // direct children go whether or not they are rows themselves, apart from the one exception
    // below.
    if (container && container->GetComponentInChildren<InventoryRowScript>(true)) {
        // The loading bar's background is part of the container, not a row.
        std::vector<GameObject*> doomed;
        for (const auto& child : container->children())
            if (child->name != "ImgLoadingBarBG") doomed.push_back(child.get());
        // Destroyed in a second pass, so that the child list is not being walked while Destroy may
        // change it.
        for (GameObject* child : doomed) GameObject::Destroy(child);
    }
    // This order is the order in which the rows are made. A panel sets just the lists it uses, as
    // AddRows skips a null one.
    for (InventoryObjectsSOScript* list :
         {invT00_TextImage, invT01_PnlGiochi, invT02_PnlLeTueGiocate, invT03_PnlContenutiSpeciali,
          invT041_PnlAssistenzaTitolo, invT04_PnlAssistenzaDomanda}) {
        AddRows(list);
    }
    AddRankingRows();
    AddRows(invT06_PnlTutorial);
}

// Gives null when the list, its template or the new object is missing, and the callers then go on
// to the next slot. An unset list is passed over silently, while a template object that cannot
// build a row is logged.
GameObject* InventoryObjectsDisplayScript::MakeRow(InventoryObjectsSOScript* list,
                                                   const std::shared_ptr<ItemScript>& item) {
    if (!list || !list->content) return nullptr;
    auto* templ = list->content->GetComponent<RowTemplateScript>();
    if (!templ || !templ->build) {
        LogError("Modello di riga mancante: " + list->content->name);
        return nullptr;
    }
    GameObject* row = scene()->Instantiate(templ->build, gameObject());
    if (!row) return nullptr;
    row->transform().localPosition = Vector3(0);
    row->transform().localRotation = Quaternion(1, 0, 0, 0);
    row->transform().localPosition = transform().position();
    // The row's Start reads itemTemp, so the item must be assigned before the row starts. The item
    // is shared with the list's slot, not copied.
    if (auto* rowScript = row->GetComponent<InventoryRowScript>()) {
        rowScript->typeInventory = list;
        rowScript->itemTemp = item;
        rowScript->inventoryParent = gameObject();
    }
    return row;
}

// Makes one row per slot in list order; a slot whose row cannot be made does not stop the others.
// The kind of a row is told by the component found on it, so a row with none of those below keeps
// just what MakeRow gave it.
void InventoryObjectsDisplayScript::AddRows(InventoryObjectsSOScript* list) {
    if (!list) return;
    for (const InventorySlots& slot : list->containerSO) {
        GameObject* row = MakeRow(list, slot.item);
        if (!row) continue;
        // Tied to this one list: a row of another list does not get these references here, even if
        // its template carries the same component.
        if (list == invT00_TextImage) {
            if (auto* block = row->GetComponent<ContentTextImageScript>()) {
                block->pnlCaricamentoGioco = pnlCaricamentoGioco;
                block->readDataManager = readDataManager;
            }
        }
        if (auto* card = row->GetComponent<ContentPnlGiochiScript>()) {
            card->sceneManager = sceneManager;
            card->readDataManager = readDataManager;
            card->canvasManagerHome = canvasManagerHome;
        }
        if (auto* card = row->GetComponent<ContentPnlContenutiSpecialiScript>()) {
            card->pnlContenutoSpeciale = pnlContenutoSpeciale;
            card->readDataManager = readDataManager;
        }
    }
}

// In the personal ranking the first three slots share one podium row and the later ones get a row
// each. Five slots thus give the podium and two plain rows (indexes 3 and 4), or five plain rows
// when there is no podium.
void InventoryObjectsDisplayScript::AddRankingRows() {
    InventoryObjectsSOScript* list = invT05_PnlClassifica;
    if (!list) return;
    const auto& slots = list->containerSO;
    ContentPnlClassificaScript* podium = nullptr;
    if (isPnlClassificaPersonale && !slots.empty()) {
        // The podium comes from the template of its own list but takes its item from the ranking's
        // first slot, which is why an empty ranking builds none.
        if (GameObject* row = MakeRow(invT051_PnlClassificaPPrimi3Posti, slots.front().item)) {
            contentTemp = row;
            podium = row->GetComponent<ContentPnlClassificaScript>();
        } else {
            LogError("Podio della classifica personale non assegnato: i primi tre sono righe semplici");
        }
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::shared_ptr<ItemScript>& item = slots[i].item;
        ContentPnlClassificaScript* row = nullptr;
        if (podium && i < 3) {
            row = podium;
            // The podium passes through this loop once for each of its places, so it ends with the
            // item and position of the last one: with three or more slots, the third item and
            // position 2. The places themselves are filled after the loop.
            row->itemTemp = item;
        } else if (GameObject* made = MakeRow(list, item)) {
            row = made->GetComponent<ContentPnlClassificaScript>();
        }
        if (!row) continue;
        row->readDataManager = readDataManager;
        // Zero-based, and set for the first three places only; later rows keep the value they were
        // made with.
        if (i < 3) row->numberPositionUser = static_cast<int>(i);
        if (isPnlClassificaPersonale && i >= 3) MarkSignedInUser(row, i);
        if (isPnlClassificaSquadre) {
            // Backgrounds 0 to 2 belong to the first three places and 3 to all later ones, so i =
            // 7 picks 3. If the row has fewer backgrounds than that, its sprite is left alone.
            const size_t which = std::min<size_t>(i, 3);
            if (row->imgBackground && which < row->spriteBackground.size())
                row->imgBackground->sprite = row->spriteBackground[which];
            // The position text is shown from the fourth place on and hidden for the first three.
            if (row->txtPosizioneRegioneClassificaS)
                row->txtPosizioneRegioneClassificaS->gameObject()->SetActive(i >= 3);
        }
    }
    if (podium) {
        // Every place that has a user shows it, also when fewer than three came back; the rest stay empty.
        for (size_t place = 0; place < 3; ++place) {
            if (place < slots.size() && slots[place].item)
                podium->FillPodiumPlace(static_cast<int>(place), *slots[place].item);
            else
                podium->ClearPodiumPlace(static_cast<int>(place));
        }
    }
}

// The row's index is also used as the index into the ranking answer, so the item list must be in
// the same order as that answer. An index past the end of the answer, or a missing sign-in, leaves
// the row unmarked.
void InventoryObjectsDisplayScript::MarkSignedInUser(ContentPnlClassificaScript* row, size_t index) const {
    const auto& signIn = ObjectStorageScript::responseUsersAuthApi;
    if (!signIn || !readDataManager) return;
    const auto& ranking = readDataManager->responseGameGetUsersRankingApi.ranking;
    if (index >= ranking.size() || ranking[index].user.id != signIn->user.id) return;
    if (row->imgBackgroundClassificaP && !row->spriteBackgroundClassificaP.empty())
        row->imgBackgroundClassificaP->sprite = row->spriteBackgroundClassificaP.front();
}
