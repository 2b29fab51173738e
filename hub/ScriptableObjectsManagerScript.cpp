/*
 * Moves the values held by the request component into the hub's panels, either directly into
 * labels or into items that the panels' slot lists are built from. Items are shared handles, so
 * the code changes an existing item's fields instead of replacing it, which keeps the slots made
 * from it connected. Fixed panels are filled by the ModifySO methods. Row lists are rebuilt from
 * myItemsList, which CreateScriptableObject and ItemsChanged replace as a whole. HomeContentAssets
 * supplies the default contents and builds them on first use.
 */
#include "hub/ScriptableObjectsManagerScript.h"

#include <cstdint>

#include "backend/BundleImage.h"
#include "backend/ReadDataManagerScript.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/InventoryObjectsDisplayScript.h"
#include "hub/RowText.h"

using row_text::SetText;

namespace {

// Upper case as the Italian device culture writes it: ASCII and the accented Latin-1 letters.
std::string UpperCase(const std::string& s) {
    // Works on UTF-8 bytes and keeps the length: "città" ends in 0xC3 0xA0 and becomes "CITTÀ"
    // with 0xC3 0x80. Bytes of other multi-byte characters pass through unchanged.
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < s.size()) {
            // U+00E0 … U+00FE (except ÷) are two bytes 0xC3 0xA0 … 0xBE; upper case is 0x20 lower.
            const auto next = static_cast<unsigned char>(s[i + 1]);
            out += static_cast<char>(c);
            // 0xB7 after 0xC3 is the division sign, which has no upper case. 0xBF (ÿ) lies outside
            // the range and stays, because its capital is not in Latin-1. The extra step of i
            // below keeps this second byte from being written twice.
            out += static_cast<char>(next >= 0xA0 && next <= 0xBE && next != 0xB7 ? next - 0x20 : next);
            ++i;
        } else {
            // A 0xC3 that is the very last byte also lands here, so the code does not read past
            // the end.
            out += static_cast<char>(c);
        }
    }
    return out;
}

/// The item at `index`, made when the scene configured fewer than the backend sends.
ItemScript& ItemAt(std::vector<ItemRef>& items, size_t index) {
    while (items.size() <= index) items.push_back(std::make_shared<ItemScript>());
    // An existing place may hold a null handle. The returned reference is to the item and not to
    // the vector's element, so it stays valid when the vector grows later.
    if (!items[index]) items[index] = std::make_shared<ItemScript>();
    return *items[index];
}

// Reads lists that run in parallel but may differ in length. With five games and three names,
// games 3 and 4 get an empty name; a missing number reads as 0.
template <typename T>
T At(const std::vector<T>& v, size_t i) {
    return i < v.size() ? v[i] : T{};
}

void SetTitle(const ItemRef& item, const std::string& value) {
    if (item) item->title = value;
}

// Each place gets an item of its own. Filling the vector with copies of one handle would make a
// change to one row show in all of them.
std::vector<ItemRef> Fresh(size_t n) {
    std::vector<ItemRef> items;
    items.reserve(n);
    for (size_t i = 0; i < n; ++i) items.push_back(std::make_shared<ItemScript>());
    return items;
}

// Also makes the image items: for those, title carries the image reference instead of a text,
// which is why the ModifySO methods write image values with SetTitle.
ItemRef TextItem(TypeInventory type, std::string title) {
    auto item = std::make_shared<ItemScript>();
    item->typeInventory = type;
    item->title = std::move(title);
    return item;
}

// The static lives inside the function, so it exists by the time anyone asks for it. Returning the
// reference lets Get fill and Reset empty the same pointer.
std::unique_ptr<HomeContentAssets>& AssetsSlot() {
    static std::unique_ptr<HomeContentAssets> assets;
    return assets;
}

// Appends without clearing: a second call on the same list puts its items after the earlier ones.
// The slot is built from the same handle the caller keeps in its named field.
void Slots(InventoryObjectsSOScript& list, std::initializer_list<ItemRef> items) {
    for (const ItemRef& item : items) list.containerSO.emplace_back(item);
}

// The scene-configured contents: what the panels show before (and where) the backend says nothing.
std::unique_ptr<HomeContentAssets> MakeAssets() {
    // Every item has to be made before the Slots call that lists it, since a slot takes the handle
    // as it is at that moment. Assigning a new item to a field afterwards would leave the old one
    // in the list.
    auto a = std::make_unique<HomeContentAssets>();
    using T = TypeInventory;
    a->txtTitle_00PnlPrivacy = TextItem(T::TitleBold_Center, "Benvenuto!");
    a->txtDescription_00PnlPrivacy = TextItem(T::TextRegular_Center, "");
    a->txtDescription2_00PnlPrivacy = TextItem(T::TextRegular_Center, "");
    a->txtTitle_011PnlImpegnoBrivo = TextItem(T::TitleBold_Center, "");
    a->txtDescription_011PnlImpegnoBrivo = TextItem(T::TextRegular_Center, "");
    a->image_011PnlImpegnoBrivo = TextItem(T::Image, "");
    a->txtChiudi_011PnlImpegnoBrivo = TextItem(T::SubTitleBold_Center, "Chiudi");
    a->txtTitle_02PnlCouponIntro = TextItem(T::TitleBold_Center, "");
    a->txtDescription_02PnlCouponIntro = TextItem(T::TextRegular_Center, "");
    a->txtImage_02PnlCouponIntro = TextItem(T::Image, "");
    a->txtImage2_02PnlCouponIntro = TextItem(T::Image, "");
    a->txtTitle_06PnlCaricamentoGioco = TextItem(T::TitleBold_Center, "");
    a->txtDescription_06PnlCaricamentoGioco = TextItem(T::TextRegular_Center, "");
    a->txtImage_06PnlCaricamentoGioco = TextItem(T::Image, "");
    a->txtTitle_07PnlTutorialGioco = TextItem(T::TitleBold_Center, "");
    a->txtImageSponsor_07PnlTutorialGioco = TextItem(T::Image, "");
    // The tutorial list further down uses indexes 0 to 2 of both vectors, so this count must not
    // drop below three.
    for (int i = 0; i < 3; ++i) {
        a->txtDescription_07PnlTutorialGioco.push_back(TextItem(T::TextRegular_Center, ""));
        a->txtImage_07PnlTutorialGioco.push_back(TextItem(T::Image, ""));
    }
    a->title_101PnlGiochi = TextItem(T::TitleBold_Center, "Giochi");
    a->abstract_101PnlGiochi = TextItem(T::TextRegular_Center, "");
    // This and the sizes 20 and 50 below are starting sizes, not limits: ItemAt adds items when
    // the backend sends more.
    a->item_101PnlGiochi = Fresh(12);
    a->title_1071PnlClassificaSquadre = TextItem(T::TitleBold_Center, "Classifica squadre");
    a->abstract_1071PnlClassificaSquadre = TextItem(T::TextRegular_Center, "");
    a->item_1071PnlClassificaSquadre = Fresh(20);
    a->title_1072PnlClassificaPersonale = TextItem(T::TitleBold_Center, "Classifica personale");
    a->abstract_1072PnlClassificaPersonale = TextItem(T::TextRegular_Center, "");
    a->item_1072PnlClassificaPersonale = Fresh(50);
    static const char* const kTutorialTitles[6] = {"Gira la ruota",          "Gioca e fai punti",
                                                   "Scala la classifica",    "Aiuta la tua squadra",
                                                   "Raccogli le margherite", "Scopri i contenuti speciali"};
    static const char* const kTutorialTexts[6] = {
        "Tocca GIOCA: la giostra sceglie per te un gioco e uno sponsor.",
        "Ogni partita ti dà punti, moltiplicati dallo sponsor del giro.",
        "I tuoi punti ti fanno salire nella classifica personale della stagione.",
        "I punti di tutti i giocatori della tua regione fanno crescere la squadra.",
        "Con le partite guadagni margherite verdi: trasformale in buoni spesa.",
        "Ricette, consigli e novità dei nostri produttori, sempre a portata di menu."};
    // Each page's list holds title, image and text in that order. Title and image are also kept in
    // vectors so they can be changed later, while the text item is reachable only through the
    // list.
    for (int i = 0; i < 6; ++i) {
        a->txtTitle_100PnlTutorial.push_back(TextItem(T::TitleBold_Center, kTutorialTitles[i]));
        a->txtImage_100PnlTutorial.push_back(TextItem(T::Image, ""));
        Slots(a->invT06_PnlTutorial[i], {a->txtTitle_100PnlTutorial[i], a->txtImage_100PnlTutorial[i],
                                         TextItem(T::TextRegular_Center, kTutorialTexts[i])});
    }
    a->title_105PnlContenutiSpeciali = TextItem(T::TitleBold_Center, "Contenuti speciali");
    a->title_106PnlAssistenza = TextItem(T::TitleBold_Center, "");
    // The heading of this panel is kept in titolo, not in title, and ModifySO_106PnlAssistenza
    // writes the same field.
    a->title_106PnlAssistenza->titolo = "Assistenza";
    // Seven matches the cap in ModifySO_106PnlAssistenza; change both together.
    for (int i = 0; i < 7; ++i) {
        a->txtTitle_106PnlAssistenza.push_back(std::make_shared<ItemScript>());
        a->txtDescription_106PnlAssistenza.push_back(std::make_shared<ItemScript>());
    }
    // AddItemsTemp writes the description of an empty list into the first of these items, so at
    // least one has to exist for the text to appear.
    a->itemsTemp = {TextItem(T::TextRegular_Center, "")};
    // The empty states keep one leading slot (their title) that the refills never remove.
    Slots(a->invT00_PnlLeTueGiocate, {TextItem(T::TitleBold_Center, "Le tue giocate")});
    // This leading slot is built from the title item itself, so the title that
    // ModifySO_105PnlContenutiSpeciali writes goes to the same item.
    Slots(a->invT00_PnlContenutiSpeciali, {a->title_105PnlContenutiSpeciali});
    Slots(a->invT00_PnlBenvenuto,
          {a->txtTitle_00PnlPrivacy, a->txtDescription_00PnlPrivacy, a->txtDescription2_00PnlPrivacy});
    Slots(a->invT00_PnlCouponIntro,
          {a->txtTitle_02PnlCouponIntro, a->txtImage2_02PnlCouponIntro, a->txtDescription_02PnlCouponIntro});
    Slots(a->invT00_PnlCaricamentoGioco,
          {a->txtTitle_06PnlCaricamentoGioco, a->txtImage_06PnlCaricamentoGioco,
           a->txtDescription_06PnlCaricamentoGioco});
    // Eight slots: the title, then image and text for each of the three steps, then the sponsor's
    // image. The order pairs each picture with its own text.
    Slots(a->invT00_PnlTutorialGioco,
          {a->txtTitle_07PnlTutorialGioco, a->txtImage_07PnlTutorialGioco[0],
           a->txtDescription_07PnlTutorialGioco[0], a->txtImage_07PnlTutorialGioco[1],
           a->txtDescription_07PnlTutorialGioco[1], a->txtImage_07PnlTutorialGioco[2],
           a->txtDescription_07PnlTutorialGioco[2], a->txtImageSponsor_07PnlTutorialGioco});
    return a;
}
}  // namespace

// The contents are built on the first call and shared by all callers. The reference is good only
// until Reset.
HomeContentAssets& HomeContentAssets::Get() {
    auto& slot = AssetsSlot();
    if (!slot) slot = MakeAssets();
    return *slot;
}

// Destroys the contents, so the next Get starts again from the defaults, without backend values
// written into the old items. A reference taken from Get earlier must not be used after this,
// though single items live on while someone holds their handle.
void HomeContentAssets::Reset() {
    AssetsSlot().reset();
}

void ScriptableObjectsManagerScript::Start() {
    // The flags stay hidden until ModifySO_03PnlHome has found a picture for them.
    HideFlagsImage();
}

void ScriptableObjectsManagerScript::HideFlagsImage() {
    if (imgbandiere_03PnlHome) imgbandiere_03PnlHome->gameObject()->SetActive(false);
}

// ---- the shared list of fresh items ----

void ScriptableObjectsManagerScript::CreateScriptableObject(int numberNewItems) {
    // A negative count gives an empty list. Cast directly, -1 would become the largest size_t and
    // Fresh would try to reserve that much.
    myItemsList = Fresh(numberNewItems > 0 ? static_cast<size_t>(numberNewItems) : 0);
    RefillAllRows();
}

// There is one list for all five row panels: whatever is handed over here replaces the rows of
// each of them, not just those of the panel the items were fetched for.
void ScriptableObjectsManagerScript::ItemsChanged(std::vector<ItemRef> items) {
    myItemsList = std::move(items);
    RefillAllRows();
}

// Call this after the rows have been refilled. A refill cuts the empty state back to its title and
// would remove a description added before it.
void ScriptableObjectsManagerScript::EmptyListText(HomeMenuPanel panel, std::string description) {
    GIOSTRA_ASSERT(panel == HomeMenuPanel::pnlLeTueGiocate || panel == HomeMenuPanel::pnlContenutiSpeciali,
                   "only the plays and the special contents have an empty-list text");
    // The choice knows just two outcomes: anything other than pnlLeTueGiocate goes to the special
    // contents, which is why the panel is asserted first.
    AddItemsTemp(panel == HomeMenuPanel::pnlLeTueGiocate ? invT00_PnlLeTueGiocate : invT00_PnlContenutiSpeciali,
                 std::move(description));
}

// The five lists get slots built from the same items, so changing a field of one item concerns all
// the panels that list it.
void ScriptableObjectsManagerScript::RefillAllRows() {
    AddItemsToPnlLeTueGiocate();
    AddItemsToPnlClassificaUtenti();
    AddItemsToPnlClassificaSquadre();
    AddItemsToPnlContenutiSpeciali();
    AddItemsToPnlAssistenza();
}

void ScriptableObjectsManagerScript::RefillRows(InventoryObjectsSOScript* rows,
                                                InventoryObjectsSOScript* emptyState) {
    // Cuts the empty state back to its title slot, removing an earlier description. This comes
    // before the check on rows, so it happens even when rows is null. The second argument of
    // resize is only a filler: the list is being shortened, so none is added.
    if (emptyState && emptyState->containerSO.size() > 1)
        emptyState->containerSO.resize(1, InventorySlots(nullptr));
    if (!rows) {
        LogError(
            "L'inventario o la lista degli oggetti è null. Assicurati di assegnare i riferimenti corretti.");
        return;
    }
    // Clearing first makes a refill a replacement: 20 old rows and 3 new items leave 3 rows. An
    // empty myItemsList leaves the panel without rows.
    rows->containerSO.clear();
    for (const ItemRef& item : myItemsList) rows->containerSO.emplace_back(item);
}

void ScriptableObjectsManagerScript::AddItemsToPnlLeTueGiocate() {
    RefillRows(invT02_PnlLeTueGiocate, invT00_PnlLeTueGiocate);
}
void ScriptableObjectsManagerScript::AddItemsToPnlClassificaUtenti() {
    // Both rankings and the help panel pass null because they have no empty-state list to cut
    // back.
    RefillRows(invT1072_PnlClassificaPersonale, nullptr);
}
void ScriptableObjectsManagerScript::AddItemsToPnlClassificaSquadre() {
    RefillRows(invT1071_PnlClassificaSquadre, nullptr);
}
void ScriptableObjectsManagerScript::AddItemsToPnlContenutiSpeciali() {
    RefillRows(invT105_PnlContenutiSpeciali, invT00_PnlContenutiSpeciali);
}
void ScriptableObjectsManagerScript::AddItemsToPnlAssistenza() {
    RefillRows(invT106_PnlAssistenza, nullptr);
}

void ScriptableObjectsManagerScript::AddItemsTemp(InventoryObjectsSOScript* content,
                                                  std::string description) {
    if (!content) return;
    // Keeps repeated calls from piling up. With one temporary item the list goes from 1 slot to 2,
    // and on the next call back to 1 and again to 2.
    if (content->containerSO.size() > 1) content->containerSO.resize(1, InventorySlots(nullptr));
    for (const ItemRef& item : itemsTemp) content->containerSO.emplace_back(item);
    // The text is written after the slots are made and relies on the item being shared with them.
    // The plays and the special contents use the same temporary item, so the latest description
    // counts for both.
    if (!itemsTemp.empty() && itemsTemp.front()) itemsTemp.front()->title = std::move(description);
}

// ---- first filling ----

FrameTask ScriptableObjectsManagerScript::LoadPanelAndShowPage() {
    // These four panels are filled only while the first-time flag is set; the flag is read here
    // and not changed.
    if (ObjectStorageScript::isFirstTimePnlHome) {
        ModifySO_00PnlPrivacy();
        ModifySO_011PnlImpegnoBrivo();
        ModifySO_02PnlCouponIntro();
        ModifySO_100PnlTutorial();
    }
    ModifySO_03PnlHome();
    // The filling is done before the wait, so the panels already hold their values when
    // StartCanvasGame runs. The canvas is started even if readDataManager is null and nothing was
    // filled.
    co_await WaitSeconds(1.0f);
    if (canvasManagerHome) canvasManagerHome->StartCanvasGame();
}

// ---- fixed items ----

void ScriptableObjectsManagerScript::RebuildDisplayUnder(GameObject* panel) {
    // Callers write the item titles first and rebuild afterwards, so the display is made from the
    // new values. A null panel, or one without a display component, is left as it is.
    if (!panel) return;
    if (auto* display = panel->GetComponentInChildren<InventoryObjectsDisplayScript>(true))
        display->CreateDisplay();
}

void ScriptableObjectsManagerScript::ModifySO_00PnlPrivacy() {
    if (!readDataManager) return;
    const ReadDataManagerScript& r = *readDataManager;
    SetTitle(txtTitle_00PnlPrivacy, r.txtTitle_00PnlPrivacy);
    SetTitle(txtDescription_00PnlPrivacy, r.txtDescription_00PnlPrivacy);
    SetTitle(txtDescription2_00PnlPrivacy, r.txtDescription2_00PnlPrivacy);
    // The button's label is a plain text of the scene and gets its value directly, while the three
    // texts above travel through items and need the rebuild below.
    SetText(txtButton_00PnlPrivacy, r.txtButton_00PnlPrivacy);
    if (canvasManagerHome) RebuildDisplayUnder(canvasManagerHome->pnlBenvenuto);
}

void ScriptableObjectsManagerScript::ModifySO_011PnlImpegnoBrivo() {
    if (!readDataManager) return;
    const ReadDataManagerScript& r = *readDataManager;
    Log("image_011PnlImpegnoBrivo di ModifySO_011PnlImpegnoBrivo");
    if (!canvasManagerHome) return;
    // These texts go straight to the canvas's own labels, so no display has to be rebuilt
    // afterwards.
    SetText(canvasManagerHome->txtTitoloImpegnoBrivo, r.txtTitle_011PnlImpegnoBrivo);
    SetText(canvasManagerHome->txtDescrizioneImpegnoBrivo, r.txtDescription_011PnlImpegnoBrivo);
    SetText(canvasManagerHome->txtBottoneImpegnoBrivo, r.txtButton_011PnlImpegnoBrivo);
    // A missing bundle or image shows no image rather than a stale one.
    if (!r.image_011PnlImpegnoBrivo.empty() && canvasManagerHome->imageImpegnoBrivo)
        canvasManagerHome->imageImpegnoBrivo->sprite = BundleImage(r.image_011PnlImpegnoBrivo);
}

void ScriptableObjectsManagerScript::ModifySO_02PnlCouponIntro() {
    if (!readDataManager) return;
    const ReadDataManagerScript& r = *readDataManager;
    SetTitle(txtTitle_02PnlCouponIntro, r.txtTitle_02PnlCouponIntro);
    SetTitle(txtDescription_02PnlCouponIntro, r.txtDescription_02PnlCouponIntro);
    SetText(txtFooter_02PnlCouponIntro, r.txtFooter_02PnlCouponIntro);
    // An empty path or a picture that cannot be found keeps the sprite already set. This differs
    // from imageImpegnoBrivo, which also takes an empty result once a path is given.
    if (!r.txtImage_02PnlCouponIntro.empty() && imgTopView_02PnlCouponIntro)
        if (SpriteRef top = BundleImage(r.txtImage_02PnlCouponIntro))
            imgTopView_02PnlCouponIntro->sprite = top;
    SetTitle(txtImage2_02PnlCouponIntro, r.txtImage2_02PnlCouponIntro);
    if (canvasManagerHome) RebuildDisplayUnder(canvasManagerHome->pnlCouponIntro);
}

void ScriptableObjectsManagerScript::ModifySO_03PnlHome() {
    if (!readDataManager) return;
    const ReadDataManagerScript& r = *readDataManager;
    // The sign-in answer can be null, so each use below tests it first; the labels do not depend
    // on it.
    const auto& signIn = ObjectStorageScript::responseUsersAuthApi;
    SetText(txtNomeUtente_03PnlHome, r.txtNomeUtente_03PnlHome);
    SetText(txtNomeUtenteMenuLaterale_03PnlHome, r.txtNomeUtente_03PnlHome);
    SetText(txtNumGiriADisposizione_03PnlHome, r.txtNumGiriADisposizione_03PnlHome);
    SetText(txtPuntiTotalizzati_03PnlHome, r.txtPuntiTotalizzati_03PnlHome);
    SetText(txtPosizioneSquadra_03PnlHome, r.txtPosizioneSquadra_03PnlHome);
    SetText(txtSquadraMenuLaterale_03PnlHome, r.txtNomeSquadra_03PnlHome);
    SetText(numeroGiocatePending_03PnlHome, r.numeroGiocatePending_03PnlHome);
    // This only switches the object on. With no pending plays, or without a sign-in answer, its
    // state stays as it was.
    if (numeroGiocatePending && signIn && signIn->userGame.numPending > 0)
        numeroGiocatePending->SetActive(true);
    if (imgSquadraMenuLaterale_03PnlHome && !r.txtImageSquadra_03PnlHome.empty())
        if (SpriteRef team = BundleImage(r.txtImageSquadra_03PnlHome))
            imgSquadraMenuLaterale_03PnlHome->sprite = team;
    if (imgbandiere_03PnlHome) {
        // Hidden before the lookup, so a picture that is not found leaves no flags on screen
        // instead of those of an earlier filling.
        imgbandiere_03PnlHome->gameObject()->SetActive(false);
        if (SpriteRef flags = BundleImage(r.imgBandiere_03PnlHome)) {
            imgbandiere_03PnlHome->sprite = flags;
            // Keeps a handle to the sprite, set only when a picture was found; otherwise the
            // previous one remains.
            spriteBandiereTemp_03PnlHome = flags;
            imgbandiere_03PnlHome->gameObject()->SetActive(true);
        }
    }
    // The team-change texts are written only for a player marked as having a new team; otherwise
    // both labels keep their contents.
    if (signIn && signIn->userGame.isNewTeam) {
        SetText(txtCambioSquadra_03PnlHome, r.txtCambioSquadra_03PnlHome);
        SetText(buttonCambioSquadra_03PnlHome, r.buttonCambioSquadra_03PnlHome);
    }
}

// Refreshes the points label alone, leaving the flags, the pending marker and the other home
// labels untouched.
void ScriptableObjectsManagerScript::ModifySO_puntiTotali() {
    if (readDataManager)
        SetText(txtPuntiTotalizzati_03PnlHome, readDataManager->txtPuntiTotalizzati_03PnlHome);
}

void ScriptableObjectsManagerScript::ModifySO_06PnlCaricamentoGioco() {
    if (!readDataManager) return;
    const ReadDataManagerScript& r = *readDataManager;
    // The number of spins belongs to the home panel but is updated here too, together with the
    // name of the game to play.
    SetText(txtNumGiriADisposizione_03PnlHome, r.txtNumGiriADisposizione_03PnlHome);
    SetTitle(txtTitle_06PnlCaricamentoGioco, r.txtTitle_06PnlCaricamentoGioco);
    SetTitle(txtDescription_06PnlCaricamentoGioco, r.txtDescription_06PnlCaricamentoGioco);
    SetTitle(txtImage_06PnlCaricamentoGioco, r.txtImageUrl_06PnlCaricamentoGioco);
    // The kind of image is a field of this component and not of the item, so it has to be set
    // along with the image reference above.
    typeImage_06PnlCaricamentoGioco = r.typeImage_06PnlCaricamentoGioco;
    SetText(txtNomeGiocoDaGiocare_03PnlHome, r.txtNomeGiocoDaGiocare_03PnlHome);
    SetTitle(txtTitle_07PnlTutorialGioco, r.txtTitle_07PnlTutorialGioco);
    // The backend values come as separately named fields; the two arrays line them up so that step
    // i gets texts[i] and images[i].
    const std::string texts[3] = {r.txtDescription_07PnlTutorialGioco, r.txtDescription2_07PnlTutorialGioco,
                                  r.txtDescription3_07PnlTutorialGioco};
    const std::string images[3] = {r.txtImage_07PnlTutorialGioco, r.txtImage2_07PnlTutorialGioco,
                                   r.txtImage3_07PnlTutorialGioco};
    for (size_t i = 0; i < 3; ++i) {
        // ItemAt hands back the existing item, so slots built from it stay connected. Values are
        // copied even when empty, which clears the step's old text.
        ItemAt(txtDescription_07PnlTutorialGioco, i).title = texts[i];
        ItemAt(txtImage_07PnlTutorialGioco, i).title = images[i];
    }
    SetTitle(txtImageSponsor_07PnlTutorialGioco, r.txtImageSponsor_07PnlTutorialGioco);
}

void ScriptableObjectsManagerScript::ModifySO_101PnlGiochi() {
    if (!readDataManager) return;
    const ReadDataManagerScript& r = *readDataManager;
    SetTitle(title_101PnlGiochi, r.txtTitle_101PnlGiochi);
    SetTitle(abstract_101PnlGiochi, r.txtAbstract_101PnlGiochi);
    // Cards beyond the number of games keep their old values.
    for (size_t i = 0; i < r.idGioco_101PnlGiochi.size(); ++i) {
        // The list of game ids decides how many cards are written. The other lists are read with
        // At, so a short one gives default values instead of an out-of-range read.
        ItemScript& card = ItemAt(item_101PnlGiochi, i);
        card.idGame = r.idGioco_101PnlGiochi[i];
        card.typeGame = At(r.txtNomeGioco_101PnlGiochi, i);
        card.poweredByPnlGiochi = At(r.txtPowerdBy_101PnlGiochi, i);
        // The labels for playing and trying are single texts shared by all cards, hence no index.
        card.txtGioca = r.txtBtnGioca_101PnlGiochi;
        card.giocateDisponibili = At(r.txtNumGiocateDisponibili_101PnlGiochi, i);
        card.txtProva = r.txtBtnProva_101PnlGiochi;
        card.idGiocataDaFare = At(r.idGiocataDaFare, i);
        card.seedGiocataDaFare = At(r.seedGiocataDaFare, i);
        card.background = At(r.background, i);
        card.logo = At(r.logo, i);
        card.idSponsor = At(r.idSponsor, i);
        card.advetising01 = At(r.advetising01, i);
        card.advetising02 = At(r.advetising02, i);
        card.advetising03 = At(r.advetising03, i);
        card.moltiplicatorePunti = At(r.moltiplicatorePunti, i);
        card.percentPoints = At(r.percentPoints, i);
    }
    if (invT101_PnlGiochi) {
        // Only cards with a game get a slot: with 12 cards and 8 games the list holds 8, and the
        // leftover cards stay in the vector with their old values, unlisted.
        invT101_PnlGiochi->containerSO.clear();
        for (size_t i = 0; i < r.idGioco_101PnlGiochi.size() && i < item_101PnlGiochi.size(); ++i)
            invT101_PnlGiochi->containerSO.emplace_back(item_101PnlGiochi[i]);
    }
}

void ScriptableObjectsManagerScript::ModifySO_1071PnlClassificaSquadre() {
    if (!readDataManager) return;
    const ReadDataManagerScript& r = *readDataManager;
    SetTitle(title_1071PnlClassificaSquadre, r.txtTitolo_1071PnlClassificaSquadre);
    SetTitle(abstract_1071PnlClassificaSquadre, r.txtAbstract_1071PnlClassificaSquadre);
    SetText(button_1071PnlClassificaSquadre, r.txtBtn_1071PnlClassificaSquadre);
    // The names decide the number of rows. If fewer teams arrive than before, the rows after them
    // keep their earlier values, and this method does not touch the list of shown rows.
    for (size_t i = 0; i < r.txtNomeRegione_1071PnlClassificaSquadre.size(); ++i) {
        ItemScript& row = ItemAt(item_1071PnlClassificaSquadre, i);
        row.regioneClassificaS = r.txtNomeRegione_1071PnlClassificaSquadre[i];
        row.puntiTotaliClassificaS = At(r.puntiTotaliRegione_1071PnlClassificaSquadre, i);
        row.posizioneRegioneClassificaS = At(r.order_1071PnlClassificaSquadre, i);
    }
}

void ScriptableObjectsManagerScript::ModifySO_1072PnlClassificaPersonale() {
    if (!readDataManager) return;
    const ReadDataManagerScript& r = *readDataManager;
    SetTitle(title_1072PnlClassificaPersonale, r.txtTitolo_1072PnlClassificaPersonale);
    SetTitle(abstract_1072PnlClassificaPersonale, r.txtAbstract_1072PnlClassificaPersonale);
    SetText(button_1072PnlClassificaPersonale, r.txtBtn_1072PnlClassificaPersonale);
    for (size_t i = 0; i < r.txtNomeGiocatore_1072PnlClassificaPersonale.size(); ++i) {
        const std::string& name = r.txtNomeGiocatore_1072PnlClassificaPersonale[i];
        // A nameless entry is skipped without closing the gap: for "A", "", "C" rows 0 and 2 are
        // written and row 1 keeps what it had. Points and order therefore stay matched to the name
        // at the same index.
        if (name.empty()) continue;
        ItemScript& row = ItemAt(item_1072PnlClassificaPersonale, i);
        row.inizialiNomeClassificaP = name;
        row.puntiOttenutiClassificaP = At(r.order_1072PnlClassificaPersonale, i);
        row.puntiTotaliClassificaP = At(r.txtPuntiOttenuti_1072PnlClassificaPersonale, i);
    }
}

void ScriptableObjectsManagerScript::ModifySO_100PnlTutorial() {
    if (!readDataManager) return;
    // The loop runs over the titles, so every page gets a value: a page for which the backend sent
    // no image has its reference emptied.
    for (size_t i = 0; i < txtTitle_100PnlTutorial.size(); ++i)
        ItemAt(txtImage_100PnlTutorial, i).title = At(readDataManager->txtImage_100PnlTutorial, i);
}

void ScriptableObjectsManagerScript::ModifySO_103PnlPuntiMargheriteVerdi() {
    if (!readDataManager || !canvasManagerHome) return;
    const ReadDataManagerScript& r = *readDataManager;
    CanvasManagerHomeScript& c = *canvasManagerHome;
    SetText(c.txtTitoloPuntiMargheriteVerdi, r.titleMargheriteVerdi_103PnlPuntiMargheriteVerdi);
    SetText(c.txtDescrizionePuntiMargheriteVerdi, r.descriptionMargheriteVerdi_103PnlPuntiMargheriteVerdi);
    // The unit is added whatever the value, so an empty points text still shows " PT.".
    SetText(c.txtPuntiPuntiMargheriteVerdi, r.puntiMargheriteVerdi_103PnlPuntiMargheriteVerdi + " PT.");
    SetText(c.txtSottotitoloPuntiMargheriteVerdi,
            UpperCase(r.abstractMargheriteVerdi_103PnlPuntiMargheriteVerdi));
    SetText(c.txtCreditiPuntiMargheriteVerdi, r.creditsMargheriteVerdi_103PnlPuntiMargheriteVerdi);
    SetText(c.txtTastoPuntiMargheriteVerdi, r.buttonMargheriteVerdi_103PnlPuntiMargheriteVerdi);
}

void ScriptableObjectsManagerScript::ModifySO_105PnlContenutiSpeciali() {
    if (!readDataManager) return;
    // Only the title's text changes; the item stays the same, so the empty state's leading slot
    // needs no refill.
    SetTitle(title_105PnlContenutiSpeciali, readDataManager->title_105PnlContenutiSpeciali);
    SetText(button_105PnlContenutiSpeciali, readDataManager->button_105PnlContenutiSpeciali);
}

void ScriptableObjectsManagerScript::ModifySO_106PnlAssistenza() {
    if (!readDataManager) return;
    const ReadDataManagerScript& r = *readDataManager;
    if (title_106PnlAssistenza) title_106PnlAssistenza->titolo = r.txtTitolo_106PnlAssistenza;
    SetText(button_106PnlAssistenza, r.txtBtn_106PnlAssistenza);
    // The panel has seven entries: questions from the eighth on are not shown.
    const size_t shown = std::min<size_t>(7, r.txtTitle_106PnlAssistenza.size());
    // With nine questions, indexes 0 to 6 are written. With four, entries 4 to 6 keep their
    // earlier texts. A question without a description gets an empty one.
    for (size_t i = 0; i < shown; ++i) {
        ItemAt(txtTitle_106PnlAssistenza, i).domanda = r.txtTitle_106PnlAssistenza[i];
        ItemAt(txtDescription_106PnlAssistenza, i).descrizioneDomanda =
            At(r.txtDescription_106PnlAssistenza, i);
    }
}
