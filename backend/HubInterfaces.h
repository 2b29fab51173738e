#pragma once
// What the request component needs from the home hub: the navigator's overlays, flags and a few
// scene objects, the content filler, the scene list, the end-of-play panel and the special content
// panel. The hub's components implement these (CanvasManagerHomeScript is a HubNavigator, and so
// on), so the backend client is built and tested without the whole hub.
#include <memory>
#include <string>
#include <vector>

#include "backend/ItemScript.h"
#include "engine/core/FrameTask.h"

class GameObject;
class Text;
class Image;
class RectTransform;

/// The side-menu screens the request component opens after a successful call.
enum class HomeMenuPanel {
    pnlGiochi,
    pnlClassificaSquadre,
    pnlClassificaPersonale,
    pnlLeTueGiocate,
    pnlContenutiSpeciali,
    pnlAssistenza,
    pnlPuntiMargheriteVerdi,
};

/// The hub navigator as the request component sees it.
class HubNavigator {
public:
    virtual ~HubNavigator() = default;

    // Flags the response processing writes.
    bool isPnlAssistenzaActive = false;
    int numeroGiriRuota = 0;
    bool isPrimoAccesso = false;
    bool showImpegnoBrivo = false;
    bool isCouponScontoDisponibile = false;
    bool showPopupPuntoVendita = false;
    bool showPanelClassificaPersonale = false;
    bool showPanelClassificaSquadra = false;

    // Scene objects the roll processing touches (scene configuration; any may be missing).
    GameObject* btnGiocaAnimationHome = nullptr;
    GameObject* butterflyAnimHome = nullptr;
    GameObject* flowerAnimHome = nullptr;
    Text* txtPoweredByCaricamentoGioco = nullptr;
    Text* txtPoweredByTutorialGioco = nullptr;

    /// Shows (true) or hides (false) the full-screen loading panel.
    virtual void ActiveDeactivePnlLoadingAPI(bool status) = 0;
    /// Shows the error panel.
    virtual void ActivePnlErrorAPI() = 0;
    /// Opens one of the side-menu screens.
    virtual void ActivatesSpecificHomeMenuPnl(HomeMenuPanel panel) = 0;
    /// Brings the special content panel to the front, records it as the last opened panel, makes it
    /// fully opaque and opens it with its zoom animation.
    virtual void OpenPnlContenutoSpeciale() = 0;
    /// Plays the hub's panel-opening sound.
    virtual void PlayPanelOpenSound() = 0;
};

/// The hub's content filler (ScriptableObjectsManagerScript) as the request component sees it.
class HubContentFiller {
public:
    virtual ~HubContentFiller() = default;

    /// The shared list of fresh items the list builders fill.
    std::vector<std::shared_ptr<ItemScript>> myItemsList;
    /// Empty-state lists of the your-plays and special-contents panels (scene configuration).
    InventoryObjectsSOScript* invT00_PnlLeTueGiocate = nullptr;
    InventoryObjectsSOScript* invT00_PnlContenutiSpeciali = nullptr;

    /// Replaces `myItemsList` with `numberNewItems` fresh items and refills the row lists.
    virtual void CreateScriptableObject(int numberNewItems) = 0;
    /// Fills an empty-state list with the empty-list text.
    virtual void AddItemsTemp(InventoryObjectsSOScript* content, std::string description) = 0;
    /// The hub's first filling (started as a task on the request component).
    virtual FrameTask LoadPanelAndShowPage() = 0;
    /// Hides the home panel's flags image (imgbandiere_03PnlHome) until the home filling shows it again.
    virtual void HideFlagsImage() = 0;
    virtual void ModifySO_03PnlHome() = 0;
    virtual void ModifySO_puntiTotali() = 0;
    virtual void ModifySO_06PnlCaricamentoGioco() = 0;
    virtual void ModifySO_101PnlGiochi() = 0;
    virtual void ModifySO_1071PnlClassificaSquadre() = 0;
    virtual void ModifySO_1072PnlClassificaPersonale() = 0;
    virtual void ModifySO_103PnlPuntiMargheriteVerdi() = 0;
    virtual void ModifySO_105PnlContenutiSpeciali() = 0;
    virtual void ModifySO_106PnlAssistenza() = 0;
};

/// The hub's scene list (SceneManagerScript): entry n is the scene of game id n.
class HubSceneList {
public:
    virtual ~HubSceneList() = default;
    /// Loads the scene of a game id.
    virtual void LoadGameScene(int gameId) = 0;
};

/// The hub's end-of-play panel (PnlFineGiocoHomeScript).
class HubEndOfPlayPanel {
public:
    virtual ~HubEndOfPlayPanel() = default;
    /// Counts the credited points up with the rank and totals of the result answer.
    virtual FrameTask ActivePnlPunteggioFinaleCoroutine() = 0;
};

/// The special content detail panel (PnlContenutoSpecialeScript) and the children it fills.
class HubSpecialContentPanel {
public:
    virtual ~HubSpecialContentPanel() = default;
    GameObject* panel = nullptr;
    Text* txtTitle = nullptr;
    Text* txtDescription = nullptr;
    Image* imgSmall = nullptr;
    Image* imgBackground = nullptr;
    Image* imgBackdrop = nullptr;
    Image* imgSlot = nullptr;
    Text* txtPoweredBy = nullptr;
    /// Rebuilds the panel's vertical layout.
    virtual void RebuildLayout() = 0;
};
