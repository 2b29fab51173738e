/*
 * Fills a special content card and opens its detail page in one of two ways. Start copies what the
 * buttons need out of the item into the card's own fields, so both work from the card afterwards.
 * CallApi asks the backend for the content by its two ids, while BtnScopriDiPiu writes the card's
 * title, image and description straight into the page's elements.
 */
#include "hub/ContentPnlContenutiSpecialiScript.h"

#include "backend/BundleImage.h"
#include "backend/ReadDataManagerScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/ContentPnlContenutoSpecialeScript.h"
#include "hub/PnlContenutoSpecialeScript.h"
#include "hub/RowText.h"
#include "hub/VerticalAndCenterLayoutScript.h"

namespace {
// Loads the image at `path` into `image`, or forgets the reference when the item names none.
void LoadCardImage(Image*& image, const std::string& path) {
    // The pointer is taken by reference, so an empty path clears the card's own field. The image
    // object is not touched, and later code that tests the field, such as BtnScopriDiPiu, skips
    // the picture.
    if (path.empty()) {
        image = nullptr;
        return;
    }
    Log("Carico: " + path);
    if (image) image->sprite = BundleImage(path);
}
}  // namespace

void ContentPnlContenutiSpecialiScript::Start() {
    if (!itemTemp) return;
    const ItemScript& item = *itemTemp;
    idContenuti = item.idContenuti;
    groupId = item.groupId;
    if (txtTitoloContenuti) txtTitoloContenuti->SetText(row_text::Literal(item.titoloContenuti));
    robotoBold.ApplyTo(txtTitoloContenuti, 62);
    titoloContenuti = item.titoloContenuti;
    poweredBy = item.poweredBy;
    descrizioneContenuti = item.descrizioneContenuti;
    LoadCardImage(imgContenuti, item.imageContenuti);
    LoadCardImage(imageCopertura, item.imageCoperturaContenuti);
    if (tastoContenuti) tastoContenuti->SetText(row_text::Literal(item.buttonContenuti));
    StartTask(SizeFit());
}

void ContentPnlContenutiSpecialiScript::CallApi() {
    // At zero scale the panel takes no visible space, without being deactivated.
    if (pnlContenutoSpeciale) pnlContenutoSpeciale->PanelObject()->transform().localScale = Vector3(0);
    // The task is started on the request component, not on the card, and this method goes on
    // without waiting for it: the credit line below is written before any reply is handled.
    if (readDataManager)
        readDataManager->StartTask(
            readDataManager->GameGetEditorialContentIdApiCoroutine(idContenuti, groupId));
    else
        LogError("Componente delle richieste non assegnato: contenuto speciale " +
                 std::to_string(idContenuti));
    if (pnlContenutoSpeciale && pnlContenutoSpeciale->txtPoweredBy)
        pnlContenutoSpeciale->txtPoweredBy->SetText(row_text::Literal(poweredBy));
    Log("PoweredBy Contenuto Speciale:" + poweredBy);
}

void ContentPnlContenutiSpecialiScript::BtnScopriDiPiu() {
    if (!pnlContenutoSpeciale) return;
    pnlContenutoSpeciale->OpenDetail();
    // Elements are matched by position: 0 takes the title, 1 the image, 2 the description. A page
    // with fewer elements, or one lacking the expected widget, is filled as far as it goes.
    const std::vector<ContentPnlContenutoSpecialeScript*> elements = pnlContenutoSpeciale->DetailElements();
    if (elements.size() > 0 && elements[0]->text)
        elements[0]->text->SetText(row_text::Literal(titoloContenuti));
    if (elements.size() > 1 && elements[1]->image && imgContenuti)
        elements[1]->image->sprite = imgContenuti->sprite;
    if (elements.size() > 2 && elements[2]->text)
        elements[2]->text->SetText(row_text::Literal(descrizioneContenuti));
    // Comes last because the new texts can change the heights the column is stacked from.
    if (GameObject* page = pnlContenutoSpeciale->DetailPage())
        if (auto* layout = page->GetComponentInChildren<VerticalAndCenterLayoutScript>(true))
            layout->SpawnerContent();
}
