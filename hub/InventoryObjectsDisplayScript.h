#pragma once
// A list panel's builder: clears its container and makes one row per item of its item lists
// from each list's template object. Each row gets its item and writes it into its texts and
// images when it starts.
#include <functional>
#include <memory>

#include "backend/ItemScript.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

class CanvasManagerHomeScript;
class ReadDataManagerScript;

/// Sits on an item list's template object: knows how to build one row like it.
class RowTemplateScript : public Component {
public:
    Template build;
};

/// The part every row shares: its list, its item and the display that built it.
class InventoryRowScript : public Component {
public:
    InventoryObjectsSOScript* typeInventory = nullptr;
    std::shared_ptr<ItemScript> itemTemp;
    GameObject* inventoryParent = nullptr;
    /// Writes the item into the row's texts and images (set by the row's template).
    std::function<void(InventoryRowScript&, const ItemScript&)> fill;

    void Start() override;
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
    /// The podium row of the personal ranking.
    GameObject* contentTemp = nullptr;
    GameObject* pnlContenutoSpeciale = nullptr;
    GameObject* pnlCaricamentoGioco = nullptr;
    ReadDataManagerScript* readDataManager = nullptr;
    CanvasManagerHomeScript* canvasManagerHome = nullptr;

    /// Rebuilds the rows.
    void CreateDisplay();
    /// How many times the rows were rebuilt (tests and tools).
    int buildCount() const { return builds_; }

private:
    void AddRows(InventoryObjectsSOScript* list);
    int builds_ = 0;
};
