#include "hub/InventoryObjectsDisplayScript.h"

#include <vector>

#include "engine/core/GameObject.h"

void InventoryRowScript::Start() {
    if (fill && itemTemp) fill(*this, *itemTemp);
}

void InventoryObjectsDisplayScript::CreateDisplay() {
    ++builds_;
    if (container && container->GetComponentInChildren<InventoryRowScript>(true)) {
        // The loading bar's background is part of the container, not a row.
        std::vector<GameObject*> doomed;
        for (const auto& child : container->children())
            if (child->name != "ImgLoadingBarBG") doomed.push_back(child.get());
        for (GameObject* child : doomed) GameObject::Destroy(child);
    }
    for (InventoryObjectsSOScript* list :
         {invT00_TextImage, invT01_PnlGiochi, invT02_PnlLeTueGiocate, invT03_PnlContenutiSpeciali,
          invT041_PnlAssistenzaTitolo, invT04_PnlAssistenzaDomanda, invT05_PnlClassifica, invT06_PnlTutorial})
        AddRows(list);
}

void InventoryObjectsDisplayScript::AddRows(InventoryObjectsSOScript* list) {
    if (!list || !list->content) return;
    auto* templ = list->content->GetComponent<RowTemplateScript>();
    if (!templ || !templ->build) return;
    const Vector3 where = transform().position();
    for (const InventorySlots& slot : list->containerSO) {
        GameObject* row = scene()->Instantiate(templ->build, gameObject());
        if (!row) continue;
        row->transform().localPosition = where;
        row->transform().localRotation = Quaternion(1, 0, 0, 0);
        if (auto* rowScript = row->GetComponent<InventoryRowScript>()) {
            rowScript->typeInventory = list;
            rowScript->itemTemp = slot.item;
            rowScript->inventoryParent = gameObject();
        }
    }
}
