#pragma once
// The hub's content filler: copies the display fields that the response processing left on the
// request component into the fixed items and texts of the single panels, refills the shared list
// of fresh items for the list panels, and runs the hub's first filling when the scene starts.
// Fixed items are assets of the home scene (HomeContentAssets): they keep their values across
// hub loads and are overwritten at every filling.
#include <memory>
#include <string>
#include <vector>

#include "backend/HubInterfaces.h"
#include "backend/ItemScript.h"
#include "engine/core/Component.h"

class CanvasManagerHomeScript;
class GameObject;
class Image;
class ReadDataManagerScript;
class Text;

using ItemRef = std::shared_ptr<ItemScript>;

class ScriptableObjectsManagerScript : public Component, public HubContentFiller {
public:
    // Privacy.
    ItemRef txtTitle_00PnlPrivacy, txtDescription_00PnlPrivacy, txtDescription2_00PnlPrivacy;
    Text* txtButton_00PnlPrivacy = nullptr;
    // Commitment.
    ItemRef txtTitle_011PnlImpegnoBrivo, txtDescription_011PnlImpegnoBrivo, image_011PnlImpegnoBrivo,
        txtChiudi_011PnlImpegnoBrivo;
    Text* txtButton_011PnlImpegnoBrivo = nullptr;
    // Coupon.
    ItemRef txtTitle_02PnlCouponIntro, txtDescription_02PnlCouponIntro, txtImage_02PnlCouponIntro,
        txtImage2_02PnlCouponIntro;
    Image* imgTopView_02PnlCouponIntro = nullptr;
    Text* txtFooter_02PnlCouponIntro = nullptr;
    // Home.
    Text* txtNomeUtente_03PnlHome = nullptr;
    Text* txtNumGiriADisposizione_03PnlHome = nullptr;
    Text* txtNomeGiocoDaGiocare_03PnlHome = nullptr;
    Text* txtPuntiTotalizzati_03PnlHome = nullptr;
    Text* txtPosizioneSquadra_03PnlHome = nullptr;
    Text* txtCambioSquadra_03PnlHome = nullptr;
    Text* buttonCambioSquadra_03PnlHome = nullptr;
    Text* numeroGiocatePending_03PnlHome = nullptr;
    Text* txtNomeUtenteMenuLaterale_03PnlHome = nullptr;
    Text* txtSquadraMenuLaterale_03PnlHome = nullptr;
    Image* imgSquadraMenuLaterale_03PnlHome = nullptr;
    Image* imgbandiere_03PnlHome = nullptr;
    /// The last flags image shown.
    SpriteRef spriteBandiereTemp_03PnlHome;
    /// The pending-plays badge.
    GameObject* numeroGiocatePending = nullptr;
    // Loading and tutorial of a game.
    ItemRef txtTitle_06PnlCaricamentoGioco, txtDescription_06PnlCaricamentoGioco,
        txtImage_06PnlCaricamentoGioco;
    int typeImage_06PnlCaricamentoGioco = 0;
    ItemRef txtTitle_07PnlTutorialGioco;
    std::vector<ItemRef> txtDescription_07PnlTutorialGioco, txtImage_07PnlTutorialGioco;
    ItemRef txtImageSponsor_07PnlTutorialGioco;
    // Games.
    ItemRef title_101PnlGiochi, abstract_101PnlGiochi;
    /// One card per game slot.
    std::vector<ItemRef> item_101PnlGiochi;
    // Rankings.
    ItemRef title_1071PnlClassificaSquadre, abstract_1071PnlClassificaSquadre;
    Text* button_1071PnlClassificaSquadre = nullptr;
    std::vector<ItemRef> item_1071PnlClassificaSquadre;
    ItemRef title_1072PnlClassificaPersonale, abstract_1072PnlClassificaPersonale;
    Text* button_1072PnlClassificaPersonale = nullptr;
    std::vector<ItemRef> item_1072PnlClassificaPersonale;
    // The hub's own tutorial (six pages).
    std::vector<ItemRef> txtTitle_100PnlTutorial, txtImage_100PnlTutorial;
    // Special contents.
    ItemRef title_105PnlContenutiSpeciali;
    Text* button_105PnlContenutiSpeciali = nullptr;
    // Assistance (seven entries).
    ItemRef title_106PnlAssistenza;
    Text* button_106PnlAssistenza = nullptr;
    std::vector<ItemRef> txtTitle_106PnlAssistenza, txtDescription_106PnlAssistenza;
    /// The items of an empty-state row.
    std::vector<ItemRef> itemsTemp;
    ReadDataManagerScript* readDataManager = nullptr;
    CanvasManagerHomeScript* canvasManagerHome = nullptr;
    /// The shared list of fresh items the list builders filled.
    std::vector<ItemRef> myItemsList;
    // Item lists of the list panels and the empty-state lists of two of them.
    InventoryObjectsSOScript* invT00_PnlLeTueGiocate = nullptr;
    InventoryObjectsSOScript* invT00_PnlContenutiSpeciali = nullptr;
    InventoryObjectsSOScript* invT02_PnlLeTueGiocate = nullptr;
    InventoryObjectsSOScript* invT1071_PnlClassificaSquadre = nullptr;
    InventoryObjectsSOScript* invT1072_PnlClassificaPersonale = nullptr;
    InventoryObjectsSOScript* invT105_PnlContenutiSpeciali = nullptr;
    InventoryObjectsSOScript* invT106_PnlAssistenza = nullptr;
    /// The games panel's list: it holds only the cards that have a game in the last games answer.
    InventoryObjectsSOScript* invT101_PnlGiochi = nullptr;

    void Start() override;

    /// Replaces `myItemsList` with `numberNewItems` fresh items and refills the row lists.
    void CreateScriptableObject(int numberNewItems);
    /// Fills an empty-state list with the empty-list text.
    void AddItemsTemp(InventoryObjectsSOScript* content, std::string description);
    /// The filled items replace `myItemsList`; the row lists are refilled with them.
    void ItemsChanged(std::vector<ItemRef> items) override;
    void EmptyListText(HomeMenuPanel panel, std::string description) override;
    FrameTask LoadPanelAndShowPage() override;
    /// Hides the home panel's flags image until the home filling shows it again.
    void HideFlagsImage() override;

    void ModifySO_00PnlPrivacy();
    void ModifySO_011PnlImpegnoBrivo();
    void ModifySO_02PnlCouponIntro();
    void ModifySO_03PnlHome() override;
    void ModifySO_puntiTotali() override;
    void ModifySO_06PnlCaricamentoGioco() override;
    void ModifySO_07PnlTutorialGioco() {}
    void ModifySO_09PnlFineGioco() {}
    void ModifySO_101PnlGiochi() override;
    void ModifySO_1071PnlClassificaSquadre() override;
    void ModifySO_1072PnlClassificaPersonale() override;
    void ModifySO_100PnlTutorial();
    void ModifySO_103PnlPuntiMargheriteVerdi() override;
    void ModifySO_105PnlContenutiSpeciali() override;
    void ModifySO_106PnlAssistenza() override;

private:
    void AddItemsToPnlLeTueGiocate();
    void AddItemsToPnlClassificaUtenti();
    void AddItemsToPnlClassificaSquadre();
    void AddItemsToPnlContenutiSpeciali();
    void AddItemsToPnlAssistenza();
    void RefillAllRows();
    void RefillRows(InventoryObjectsSOScript* rows, InventoryObjectsSOScript* emptyState);
    void RebuildDisplayUnder(GameObject* panel);
};

/// The fixed items and item lists of the home scene: they live for the process, like assets.
struct HomeContentAssets {
    ItemRef txtTitle_00PnlPrivacy, txtDescription_00PnlPrivacy, txtDescription2_00PnlPrivacy;
    ItemRef txtTitle_011PnlImpegnoBrivo, txtDescription_011PnlImpegnoBrivo, image_011PnlImpegnoBrivo,
        txtChiudi_011PnlImpegnoBrivo;
    ItemRef txtTitle_02PnlCouponIntro, txtDescription_02PnlCouponIntro, txtImage_02PnlCouponIntro,
        txtImage2_02PnlCouponIntro;
    ItemRef txtTitle_06PnlCaricamentoGioco, txtDescription_06PnlCaricamentoGioco,
        txtImage_06PnlCaricamentoGioco;
    ItemRef txtTitle_07PnlTutorialGioco, txtImageSponsor_07PnlTutorialGioco;
    std::vector<ItemRef> txtDescription_07PnlTutorialGioco, txtImage_07PnlTutorialGioco;
    ItemRef title_101PnlGiochi, abstract_101PnlGiochi;
    std::vector<ItemRef> item_101PnlGiochi;
    ItemRef title_1071PnlClassificaSquadre, abstract_1071PnlClassificaSquadre;
    std::vector<ItemRef> item_1071PnlClassificaSquadre;
    ItemRef title_1072PnlClassificaPersonale, abstract_1072PnlClassificaPersonale;
    std::vector<ItemRef> item_1072PnlClassificaPersonale;
    std::vector<ItemRef> txtTitle_100PnlTutorial, txtImage_100PnlTutorial;
    ItemRef title_105PnlContenutiSpeciali;
    ItemRef title_106PnlAssistenza;
    std::vector<ItemRef> txtTitle_106PnlAssistenza, txtDescription_106PnlAssistenza;
    std::vector<ItemRef> itemsTemp;
    // Item lists (their template objects belong to the scene and are set by its builder).
    InventoryObjectsSOScript invT02_PnlLeTueGiocate, invT00_PnlLeTueGiocate, invT1071_PnlClassificaSquadre,
        invT1072_PnlClassificaPersonale, invT105_PnlContenutiSpeciali, invT00_PnlContenutiSpeciali,
        invT106_PnlAssistenza;
    // Lists of the single panels' text-and-image blocks and of the games panel.
    InventoryObjectsSOScript invT00_PnlBenvenuto, invT00_PnlCouponIntro, invT00_PnlCaricamentoGioco,
        invT00_PnlTutorialGioco, invT101_PnlGiochi, invT06_PnlTutorial[6];

    /// The process's assets (made with their scene-configured values on first use).
    static HomeContentAssets& Get();
    /// Back to the scene-configured values (test resets).
    static void Reset();
};
