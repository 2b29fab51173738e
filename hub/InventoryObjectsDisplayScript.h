#pragma once
// A list panel's builder: clears its container and makes one row per item of its item lists
// from each list's template object. Each row gets its item (and the references its kind needs)
// and writes the item into its texts and images when it starts.
#include <functional>
#include <memory>

#include "backend/ItemScript.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "hub/FontAsset.h"

class ContentPnlClassificaScript;
class HubNavigator;
class HubSceneList;
class PnlContenutoSpecialeScript;
class ReadDataManagerScript;
class RectTransform;

/// Sits on an item list's template object: knows how to build one row like it.
class RowTemplateScript : public Component {
public:
    Template build;
};

/// An item list that belongs to the scene rather than to the process's content assets.
class PersistentItemList : public Component {
public:
    InventoryObjectsSOScript list;
};

/// The part every row shares: its list, its item, the display that built it, the three fonts
/// and the height its size fit adds up.
class InventoryRowScript : public Component {
public:
    InventoryObjectsSOScript* typeInventory = nullptr;
    std::shared_ptr<ItemScript> itemTemp;
    GameObject* inventoryParent = nullptr;
    FontAsset robotoRegular = FontAsset::RobotoRegular();
    FontAsset robotoBold = FontAsset::RobotoBold();
    FontAsset marvin = FontAsset::Marvin();
    float totalHeight = 0;
    /// A row made without a row kind of its own writes its item with this (set by its template).
    std::function<void(InventoryRowScript&, const ItemScript&)> fill;

    void Start() override;
    /// The row's own rectangle (null off a canvas).
    RectTransform* RowRect() const;

protected:
    /// Waits 0.05 s for the texts to settle, adds the heights of the row's visible descendants
    /// (and `extra`) to totalHeight and makes the row that high.
    FrameTask SizeFit(float extra = 0);
    /// The heights of every active rectangle below the row (the row's own excluded).
    float DescendantHeights() const;
};

class InventoryObjectsDisplayScript : public Component {
public:
    /// The object whose children are the rows.
    GameObject* container = nullptr;
    InventoryObjectsSOScript* invT00_TextImage = nullptr;
    InventoryObjectsSOScript* invT01_PnlGiochi = nullptr;
    InventoryObjectsSOScript* invT02_PnlLeTueGiocate = nullptr;
    InventoryObjectsSOScript* invT03_PnlContenutiSpeciali = nullptr;
    InventoryObjectsSOScript* invT041_PnlAssistenzaTitolo = nullptr;
    InventoryObjectsSOScript* invT04_PnlAssistenzaDomanda = nullptr;
    InventoryObjectsSOScript* invT05_PnlClassifica = nullptr;
    InventoryObjectsSOScript* invT051_PnlClassificaPPrimi3Posti = nullptr;
    InventoryObjectsSOScript* invT06_PnlTutorial = nullptr;
    bool isPnlClassificaPersonale = false;
    bool isPnlClassificaSquadre = false;
    /// The podium row of the personal ranking (the last one built).
    GameObject* contentTemp = nullptr;
    // Handed to the rows.
    PnlContenutoSpecialeScript* pnlContenutoSpeciale = nullptr;
    GameObject* pnlCaricamentoGioco = nullptr;
    ReadDataManagerScript* readDataManager = nullptr;
    HubSceneList* sceneManager = nullptr;
    HubNavigator* canvasManagerHome = nullptr;

    /// Rebuilds the rows.
    void CreateDisplay();
    /// How many times the rows were rebuilt (tests and tools).
    int buildCount() const { return builds_; }

private:
    GameObject* MakeRow(InventoryObjectsSOScript* list, const std::shared_ptr<ItemScript>& item);
    void AddRows(InventoryObjectsSOScript* list);
    void AddRankingRows();
    void MarkSignedInUser(ContentPnlClassificaScript* row, size_t index) const;
    int builds_ = 0;
};
