/*
 * Fills the special content panel in one of two looks chosen by the group id, then lays its column
 * out again. Opening is a separate path: OpenDetail folds and activates the panel, and a short
 * task later hands over to the navigator. The card's own texts and image go to the elements that
 * DetailElements finds on the detail page, not to the fields that ShowSpecialContent writes.
 */
#include "hub/PnlContenutoSpecialeScript.h"

#include "backend/BundleImage.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/ContentPnlContenutoSpecialeScript.h"
#include "hub/VerticalAndCenterLayoutScript.h"

void PnlContenutoSpecialeScript::Awake() {
    if (!panel) panel = gameObject();
}

// Does nothing when no such layout is found. It has to follow the writing of the texts, whose
// length affects the height of the column.
void PnlContenutoSpecialeScript::RebuildLayout() {
    if (auto* layout = gameObject()->GetComponentInChildren<VerticalAndCenterLayoutScript>())
        layout->SpawnerContent();
}

void PnlContenutoSpecialeScript::ContentArrived() {
    PanelObject()->SetActive(true);
}

namespace {
SpriteRef BuiltIn(std::string_view name) {
    return MakeUiSprite(giostra::Resources::LoadSprite(name));
}
}  // namespace

void PnlContenutoSpecialeScript::ShowSpecialContent(int groupId, const std::string& title,
                                                    const std::string& description, const std::string& imageUrl) {
    // Group 1 is a single large picture without texts. Any other group shows title, description
    // and small image over the built-in backgrounds.
    if (groupId == 1) {
        if (txtTitle) txtTitle->SetText({});
        if (txtDescription) txtDescription->SetText({});
        if (imgSmall) imgSmall->sprite = nullptr;
        // The texts and the small image are emptied before this test, whether or not an image is
        // found. The background, the backdrop and the powered-by line change only when there is
        // one.
        if (SpriteRef image = BundleImage(imageUrl)) {
            Log("Modificare dimensioni immagini contenuto speciale");
            if (imgBackground) imgBackground->sprite = image;
            for (Image* emptied : {imgBackdrop, imgSlot}) {
                if (!emptied) continue;
                emptied->sprite = nullptr;
                emptied->color = Color::Clear();
            }
            if (txtPoweredBy) txtPoweredBy->gameObject()->SetActive(false);
            Log("Contenuto Speciale Big");
        }
    } else {
        if (txtTitle) txtTitle->SetText(title);
        if (SpriteRef image = BundleImage(imageUrl); image && imgSmall) imgSmall->sprite = image;
        if (txtDescription) txtDescription->SetText(description);
        if (imgBackground) imgBackground->sprite = BuiltIn("Textures/bg_traccia03");
        if (imgBackdrop) imgBackdrop->sprite = BuiltIn("Textures/bg_bianco");
        if (txtPoweredBy) txtPoweredBy->gameObject()->SetActive(true);
        Log("Contenuto Speciale Small");
    }
    RebuildLayout();
}

// The search runs again on each call and its result is not stored, so it follows later changes to
// the panel's children. An assigned detailPage takes precedence over the child path.
GameObject* PnlContenutoSpecialeScript::DetailPage() const {
    if (detailPage) return detailPage;
    GameObject* first = gameObject()->GetChild(0);
    GameObject* second = first ? first->GetChild(1) : nullptr;
    return second ? second->GetChild(0) : nullptr;
}

// Only direct children are looked at, and those without the component are left out, so a position
// in the result need not match the child index.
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
    // Folded before it is activated, so the panel does not flash at full size during the wait that
    // follows.
    target->transform().localScale = Vector3(0);
    target->SetActive(true);
    // Checked after the activation because the target is this same object by default, and a panel
    // that was closed until now would otherwise fail the test.
    if (gameObject()->activeInHierarchy()) StartTask(OpenDetailSequence());
}

FrameTask PnlContenutoSpecialeScript::OpenDetailSequence() {
    co_await WaitSeconds(0.2f);
    // Looked up after the wait, so a navigator assigned in the meantime is used; the panel's own
    // navigator goes before canvasManagerHome.
    HubNavigator* nav = navigator ? navigator : static_cast<HubNavigator*>(canvasManagerHome);
    if (nav) nav->OpenPnlContenutoSpeciale();
}
