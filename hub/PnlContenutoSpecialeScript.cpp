#include "hub/PnlContenutoSpecialeScript.h"

#include "engine/core/GameObject.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/ContentPnlContenutoSpecialeScript.h"
#include "hub/VerticalAndCenterLayoutScript.h"

void PnlContenutoSpecialeScript::Awake() {
    if (!panel) panel = gameObject();
}

void PnlContenutoSpecialeScript::RebuildLayout() {
    if (auto* layout = gameObject()->GetComponentInChildren<VerticalAndCenterLayoutScript>())
        layout->SpawnerContent();
}

GameObject* PnlContenutoSpecialeScript::DetailPage() const {
    if (detailPage) return detailPage;
    GameObject* first = gameObject()->GetChild(0);
    GameObject* second = first ? first->GetChild(1) : nullptr;
    return second ? second->GetChild(0) : nullptr;
}

std::vector<ContentPnlContenutoSpecialeScript*> PnlContenutoSpecialeScript::DetailElements() const {
    std::vector<ContentPnlContenutoSpecialeScript*> elements;
    if (GameObject* page = DetailPage())
        for (const auto& child : page->children())
            if (auto* element = child->GetComponent<ContentPnlContenutoSpecialeScript>())
                elements.push_back(element);
    return elements;
}

void PnlContenutoSpecialeScript::OpenDetail() {
    GameObject* target = PanelObject();
    target->transform().localScale = Vector3(0);
    target->SetActive(true);
    if (gameObject()->activeInHierarchy()) StartTask(OpenDetailSequence());
}

FrameTask PnlContenutoSpecialeScript::OpenDetailSequence() {
    co_await WaitSeconds(0.2f);
    HubNavigator* nav = navigator ? navigator : static_cast<HubNavigator*>(canvasManagerHome);
    if (nav) nav->OpenPnlContenutoSpeciale();
}
