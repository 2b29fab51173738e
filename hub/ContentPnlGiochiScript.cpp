/*
 * Fills a game card and starts a scored or a trial play from it. Start writes the texts, arranges
 * the two buttons by the plays left and connects them to the two start methods. Both methods hand
 * the play over through the static fields of ObjectStorageScript, so these are written before the
 * game is launched. A scored play takes its id, seed and images from the item and continues
 * through the navigator; a trial uses zero id and multiplier with neutral images and loads the
 * scene itself, except for the quiz, which requests a demo.
 */
#include "hub/ContentPnlGiochiScript.h"

#include <string>

#include "backend/BundleImage.h"
#include "backend/HubInterfaces.h"
#include "backend/ReadDataManagerScript.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "games/GameIds.h"
#include "host/ObjectStorageScript.h"
#include "hub/RowText.h"

namespace {

const Color kGrey = Color::FromBytes(115, 115, 115);
const Color kPlayOrange = Color::FromBytes(238, 101, 4);

// The images a trial play shows where a sponsor would be, by game id (null: that field is left
// alone); every game id has a scene in the hub's scene list and a row here.
struct NeutralImages {
    const char* logo;
    const char* advetising01;
    const char* advetising02;
    const char* advetising03;
};
constexpr const char* kNoSponsorFrame = "assets/assetbundles/gioco_giostra/spazio_no_sponsor.png";
constexpr const char* kRingNoSponsor = "assets/assetbundles/anello/no_sponsor.png";
constexpr const char* kRingProduct = "assets/assetbundles/anello/prodotto/prodotto_logo_no_sponsor.png";
// The game id is the index, so the order of the rows matters: the candy image is in row 10 because
// that game's id is 10. A row left out at the end would be all null, and a trial of that game
// would keep whatever images were stored before.
const NeutralImages kNeutralImages[kLastGameId + 1] = {
    {},
    {"assets/assetbundles/drone/spazio_neutro.png", kNoSponsorFrame, kNoSponsorFrame, kNoSponsorFrame},
    {"assets/assetbundles/drone/spazio_neutro.png", "assets/assetbundles/tiro_arco/no_sponsor.png", nullptr,
     nullptr},
    {"assets/assetbundles/tiro_bersaglio/muro/spazio_neutro.png",
     "assets/assetbundles/tiro_bersaglio/texture/texture_bersaglio_neutra.png",
     "assets/assetbundles/tiro_bersaglio/muro/spazio_neutro.png", nullptr},
    {"assets/assetbundles/muro/no_sponsor.png", nullptr, nullptr, nullptr},
    {"assets/assetbundles/labirinto/no_sponsor.png", nullptr, nullptr, nullptr},
    {},  // the quiz fetches its demo question and image instead
    {kRingNoSponsor, kRingProduct, nullptr, nullptr},
    {kRingNoSponsor, nullptr, nullptr, nullptr},
    {kRingNoSponsor, kRingProduct, "assets/assetbundles/anello/texture/texture_anello_emilia_romagna.jpg",
     nullptr},
    {"assets/assetbundles/candy/no_sponsor.png", nullptr, nullptr, nullptr},
    {"assets/assetbundles/snake/no_sponsor.png", nullptr, nullptr, nullptr},
    {"assets/assetbundles/affetta/no_sponsor.png", nullptr, nullptr, nullptr},
};

// Indexes the table without a check, so the id must already have passed IsGameId, as it has in
// StartTrialPlay. Null entries leave the stored image in place: id 4 replaces the logo and none of
// the three others.
void LoadNeutralImages(int gameId) {
    const NeutralImages& images = kNeutralImages[gameId];
    if (images.logo) ObjectStorageScript::logo = BundleImage(images.logo);
    if (images.advetising01) ObjectStorageScript::advetising01 = BundleImage(images.advetising01);
    if (images.advetising02) ObjectStorageScript::advetising02 = BundleImage(images.advetising02);
    if (images.advetising03) ObjectStorageScript::advetising03 = BundleImage(images.advetising03);
    // The neutral images of these games are provisional: the line reminds the content team.
    if (gameId >= 10) LogError("Cambiare path Corretto");
}

using row_text::SetText;

void SetColor(Text* text, Color color) {
    if (text) text->color = color;
}

}  // namespace

void ContentPnlGiochiScript::Start() {
    if (!itemTemp) return;
    const ItemScript& item = *itemTemp;
    // Taken before the trial button is moved below, since the midpoint depends on both original
    // places: x of -120 and 80 give -20.
    if (btnGioca && btnProva) posBtn00 = (btnGioca->localPosition.x + btnProva->localPosition.x) * 0.5f;

    SetText(txtTypeGame, row_text::Literal(item.typeGame));
    marvin.ApplyTo(txtTypeGame, 70);
    SetText(txtGiocateDisponibili, std::to_string(item.giocateDisponibili));
    robotoBold.ApplyTo(txtGiocateDisponibili, 47);

    // The handlers capture the card itself and read itemTemp again at each tap, so they use the
    // item the card holds then.
    if (buttonGioca) buttonGioca->onClick.AddListener([this] { StartScoredPlay(); });
    if (buttonProva) buttonProva->onClick.AddListener([this] { StartTrialPlay(); });

    if (item.giocateDisponibili == 0 && btnGioca && btnProva) {
        btnGioca->gameObject()->SetActive(false);
        // Where the play button was, midway between the two places.
        btnProva->localPosition = Vector3(posBtn00, btnGioca->localPosition.y, btnGioca->localPosition.z);
        if (auto* image = btnProva->gameObject()->GetComponent<Image>()) image->color = kGrey;
    }
    // These two games offer no trial on their card. This comes after the move above and overrides
    // it, so with 0 plays left such a card shows neither button.
    if ((item.idGame == kWordGameId || item.idGame == kQuizGameId) && btnProva) btnProva->gameObject()->SetActive(false);

    SetText(txtGioca, row_text::Literal(row_text::UpperCulture(item.txtGioca)));
    robotoBold.ApplyTo(txtGioca, 47);
    SetColor(txtGioca, kPlayOrange);
    SetText(txtProva, row_text::Literal(row_text::UpperCulture(item.txtProva)));
    robotoBold.ApplyTo(txtProva, 47);

    // The play label is not in this list and keeps its orange; with 0 plays its button is hidden
    // anyway.
    if (item.giocateDisponibili <= 0) {
        for (Text* text : {txtProva, txtTypeGame, txtGiocateDisponibiliTxt, txtGiocateDisponibili})
            SetColor(text, kGrey);
    } else {
        SetColor(txtProva, Color::White());
    }
    row_text::SetBundleImage(imgBackground, item.background);
    StartTask(SizeFit());
}

void ContentPnlGiochiScript::StartScoredPlay() {
    if (!itemTemp) return;
    const ItemScript& item = *itemTemp;
    // A card is wired by the display that spawns it: without these a tap would do nothing.
    GIOSTRA_ASSERT(canvasManagerHome, "a game card without its navigator");
    GIOSTRA_ASSERT(readDataManager, "a game card without its request component");
    // Raised before anything is requested or loaded, so the panel covers the image loading that
    // follows.
    canvasManagerHome->ActiveDeactivePnlLoadingAPI(true);
    ObjectStorageScript::idGiocata = item.idGiocataDaFare;
    // The pending play's own seed, as the roll gave it: a replayable game records the play.
    ObjectStorageScript::playSeed = item.seedGiocataDaFare;
    // The log is shared by all plays, so it is emptied here; otherwise the moves of an earlier
    // play would be counted with this one's.
    ObjectStorageScript::playLog.clear();
    ObjectStorageScript::moltiplicatorePunti = item.moltiplicatorePunti;
    ObjectStorageScript::percentPoints = item.percentPoints;

    // The word game and the quiz request their content for this play's id; the other games need
    // only the sponsor images and id, which the item already carries.
    if (item.idGame == kWordGameId) {
        readDataManager->StartTask(readDataManager->GameGetParoleCoroutine(item.idGiocataDaFare, false));
    } else if (item.idGame == kQuizGameId) {
        readDataManager->StartTask(readDataManager->GameGetQuizCoroutine(item.idGiocataDaFare, false));
    } else {
        // Pairs each path in the item with the static field it fills. Both sides are pointers, so
        // no string is copied and the assignment below writes straight into the shared storage.
        const std::pair<const std::string*, SpriteRef*> sponsorImages[] = {
            {&item.logo, &ObjectStorageScript::logo},
            {&item.advetising01, &ObjectStorageScript::advetising01},
            {&item.advetising02, &ObjectStorageScript::advetising02},
            {&item.advetising03, &ObjectStorageScript::advetising03},
        };
        for (const auto& [path, field] : sponsorImages) {
            // An item without this image leaves the stored one as it is.
            if (path->empty()) continue;
            Log("Carico: " + *path);
            *field = BundleImage(*path);
        }
        // A negative id means the item has no sponsor; 0 is a valid id and is stored.
        if (item.idSponsor >= 0) {
            ObjectStorageScript::idSponsor = item.idSponsor;
            Log("responseGameRollApi.sponsor.id: " + std::to_string(item.idSponsor));
        }
    }
    readDataManager->SetContenutoTastoGioca(item.idGame);
    // The launch hands the play to the game from the roll's answer: the card's play replaces the
    // last roll's id, multiplier, seed and percentage there, or the game would score and record
    // another play's.
    readDataManager->responseGameRollApi.userPlayed.id = ObjectStorageScript::idGiocata;
    readDataManager->responseGameRollApi.userPlayed.seed = item.seedGiocataDaFare;
    // In this answer the points field carries the multiplier, not a score: a card with multiplier
    // 3 puts 3 here.
    readDataManager->responseGameRollApi.game.points = ObjectStorageScript::moltiplicatorePunti;
    readDataManager->responseGameRollApi.game.percentPoints = item.percentPoints;
    // The launch step is a separate interface that a navigator may or may not implement, so it is
    // looked up at run time; the cast gives null when it is not offered.
    if (auto* launch = dynamic_cast<HubGameLaunch*>(canvasManagerHome)) {
        launch->Pnl031HomePopup_Btn01(false);
    } else {
        LogError("Avvio del gioco non disponibile: il navigatore non apre il pannello di caricamento");
    }
}

void ContentPnlGiochiScript::StartTrialPlay() {
    if (!itemTemp) return;
    const ItemScript& item = *itemTemp;
    const int idGame = item.idGame;
    // Checked before any shared field is written, because the id is used below as an index into
    // the image table and to pick the scene.
    if (!IsGameId(idGame)) {
        // A game the scene list does not hold: nothing is written and no scene is loaded.
        LogError("IdGame fuori dalla lista delle scene: " + std::to_string(idGame));
        if (canvasManagerHome) canvasManagerHome->ActivePnlErrorAPI();
        return;
    }
    ObjectStorageScript::isProva = true;
    // A trial belongs to no roll, so it carries id 0, and the zero multiplier goes with it; the
    // percentage still comes from the item.
    ObjectStorageScript::idGiocata = 0;
    ObjectStorageScript::moltiplicatorePunti = 0;
    ObjectStorageScript::percentPoints = item.percentPoints;
    // The quiz leaves here because its content comes from the demo request: its row in the image
    // table is empty, and this method loads no scene for it.
    if (idGame == kQuizGameId) {
        if (readDataManager)
            readDataManager->StartTask(readDataManager->GameGetQuizDemoCoroutine(true));
        else
            LogError("Componente delle richieste non assegnato: impossibile avviare la prova del quiz");
        return;
    }
    // Has to precede the scene load, so that the neutral images are already in the shared storage
    // when the game starts.
    LoadNeutralImages(idGame);
    Log("IdGame: " + std::to_string(idGame));
    if (sceneManager)
        sceneManager->LoadGameScene(idGame);
    else
        LogError("Lista delle scene non assegnata: impossibile caricare il gioco " + std::to_string(idGame));
}
