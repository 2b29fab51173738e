#pragma once
// A special content card: title, list image and cover image; its buttons open the content's
// detail page, through the backend (CallApi) or from what the card holds (BtnScopriDiPiu).
#include <string>

#include "hub/InventoryObjectsDisplayScript.h"

class Image;
class Text;

class ContentPnlContenutiSpecialiScript : public InventoryRowScript {
public:
    int idContenuti = 0;
    int groupId = 0;
    Text* txtTitoloContenuti = nullptr;
    std::string titoloContenuti;
    std::string poweredBy;
    std::string descrizioneContenuti;
    /// The button's label.
    Text* tastoContenuti = nullptr;
    PnlContenutoSpecialeScript* pnlContenutoSpeciale = nullptr;
    ReadDataManagerScript* readDataManager = nullptr;
    /// Forgotten (null) when the item names no image for it.
    Image* imageCopertura = nullptr;
    Image* imgContenuti = nullptr;

    void Start() override;
    /// Asks the backend for the content and shows it in the detail panel.
    void CallApi();
    /// Opens the detail panel with the card's own title, image and description.
    void BtnScopriDiPiu();
};
