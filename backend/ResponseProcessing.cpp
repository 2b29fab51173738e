// What each answer changes: the display fields of ReadDataManagerScript, the session store's values
// and the list items the list panels are built from. The hub is told what changed (TurnsChanged,
// PoweredBy, ItemsChanged, …) and changes its own flags and objects.
#include <algorithm>
#include <cctype>

#include "backend/BundleImage.h"
#include "backend/ReadDataManagerScript.h"
#include "engine/ui/RichText.h"
#include "engine/format/Format.h"
#include "engine/core/Log.h"
#include "games/GameIds.h"
#include "host/ObjectStorageScript.h"

namespace {

using giostra::ToUpperCulture;

// Matches "true" and "false" in any letter case, so "True" gives true with known set. Any other
// text, an empty one or "1" included, gives false with known cleared, which lets the caller tell a
// real "false" from an unreadable value.
bool ReadBool(std::string_view text, bool& known) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    known = lower == "true" || lower == "false";
    return lower == "true";
}

// Characters, not bytes: an accented letter is one character of the line it wraps.
size_t CharacterCount(std::string_view text) {
    // Counts the bytes that do not have the UTF-8 continuation form 10xxxxxx. "perché" is 7 bytes
    // long: the first byte of its last letter counts, the second does not, so the result is 6.
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Guards the tables indexed by game id, which GameGamesApi_Interno gives kGameSlots entries each:
// 0 to 19 pass, -1 and 20 do not. Game ids come from the backend, so test them here before using
// one as an index.
bool ValidSlot(int id) {
    return id >= 0 && id < ReadDataManagerScript::kGameSlots;
}

}  // namespace

// The singular form is for exactly one turn; 0 takes the plural, "HAI 0 GIRI A DISPOSIZIONE".
std::string ReadDataManagerScript::TurnsText(int turns) {
    if (turns == 1) return "HAI 1 GIRO A DISPOSIZIONE";
    return "HAI " + std::to_string(turns) + " GIRI A DISPOSIZIONE";
}

// Spreads the sign-in answer over the home, privacy, commitment, coupon and tutorial fields. The
// optional parts (intro, brivo, coupon, new team) are copied only when the answer carries them;
// otherwise their fields keep the earlier text and the hub is not told of them.
bool ReadDataManagerScript::UsersAuthApi_Interno() {
    // Takes up the store's record again before reading, in case the store's pointer was replaced
    // since construction. The pointer is shared, not the contents copied, so later changes such as
    // the turn count in GameRollApi_Interno show on both sides.
    if (ObjectStorageScript::responseUsersAuthApi)
        responseUsersAuthApi = ObjectStorageScript::responseUsersAuthApi;
    const UsersAuthApiResponse& R = SignIn();
    HubNavigator& hub = Hub();

    bool known = false;
    // An unreadable flag counts as disabled: ReadBool returns false for it, and only the warning
    // below tells it apart from an explicit "false".
    const bool faq = ReadBool(R.faqEnabled, known);
    if (!known) LogWarning("faqEnabled non riconosciuto: assistenza disattivata");
    hub.AssistanceEnabled(faq);

    // The six tutorial pages are separate members of the answer, so this array of pointers gives
    // them an order the loop can index. Page tutorialApp1 lands at index 0 and tutorialApp6 at
    // index 5.
    const UsersAuthApiInfoTutorial* pages[] = {&R.info.tutorialApp1, &R.info.tutorialApp2,
                                               &R.info.tutorialApp3, &R.info.tutorialApp4,
                                               &R.info.tutorialApp5, &R.info.tutorialApp6};
    txtImage_100PnlTutorial.resize(6);
    for (int i = 0; i < 6; ++i) txtImage_100PnlTutorial[i] = pages[i]->imageUrl;

    txtNomeUtente_03PnlHome = R.user.name;
    hub.TurnsChanged(R.userGame.numGiocate);
    txtNumGiriADisposizione_03PnlHome = TurnsText(R.userGame.numGiocate);
    txtPuntiTotalizzati_03PnlHome = R.userGame.points;
    txtPosizioneSquadra_03PnlHome = std::to_string(R.team.position);
    puntiMargheriteVerdi_103PnlPuntiMargheriteVerdi = std::to_string(R.userGame.credits);
    // Two digits or more are shortened: 9 pending plays show "9", 10 show "9+".
    numeroGiocatePending_03PnlHome =
        R.userGame.numPending < 10 ? std::to_string(R.userGame.numPending) : "9+";

    if (giostra::Has(R.userGame.intro, &UsersAuthApiUserGameIntro::title)) {
        hub.WelcomeOffered();
        txtTitle_00PnlPrivacy = R.userGame.intro.title;
        txtDescription_00PnlPrivacy = R.userGame.intro.description;
        txtDescription2_00PnlPrivacy = R.userGame.intro.description2;
        txtButton_00PnlPrivacy = R.userGame.intro.labelButton;
    }
    if (giostra::Has(R.brivo, &UsersAuthApiBrivo::title)) {
        hub.BrivoCommitmentOffered();
        txtTitle_011PnlImpegnoBrivo = R.brivo.title;
        txtDescription_011PnlImpegnoBrivo = R.brivo.description;
        image_011PnlImpegnoBrivo = R.brivo.imageUrl;
        txtButton_011PnlImpegnoBrivo = R.brivo.btnLabel;
        Log("image_011PnlImpegnoBrivo di UsersAuthApi_Interno");
    }
    txtNomeSquadra_03PnlHome = R.team.name;
    txtImageSquadra_03PnlHome = R.team.url3;
    imgBandiere_03PnlHome = R.team.url4;
    Filler().HideFlagsImage();

    // The coupon's id decides whether there is one; the two dialog texts go to title and footer,
    // while the plain description fills the middle.
    if (giostra::Has(R.coupon, &UsersAuthApiCoupon::id)) {
        hub.CouponOffered();
        txtTitle_02PnlCouponIntro = R.coupon.dialogTitle;
        txtDescription_02PnlCouponIntro = R.coupon.description;
        txtFooter_02PnlCouponIntro = R.coupon.dialogDescription;
        txtImage_02PnlCouponIntro = R.coupon.imageUrl;
        txtImage2_02PnlCouponIntro = R.coupon.imageBrandUrl;
    }
    if (R.userGame.isNewTeam) {
        // The team-change popup belongs to the session's first home only.
        if (ObjectStorageScript::isFirstTimePnlHome) hub.TeamChanged();
        // Both texts are refreshed whenever the answer reports a new team, even when the popup
        // itself is not offered because this is no longer the session's first home.
        txtCambioSquadra_03PnlHome = R.userGame.showNewTeam.text;
        buttonCambioSquadra_03PnlHome = R.userGame.showNewTeam.labelButton;
    }
    return true;
}

// Shared by the roll and by the play button of the games list, so both fill the tutorial panel the
// same way. The sponsor image is left out because it comes from elsewhere; each caller sets it
// separately.
void ReadDataManagerScript::SetTutorialPanel(const GameRollApiTutorial& T) {
    txtTitle_07PnlTutorialGioco = T.title;
    txtDescription_07PnlTutorialGioco = T.text1;
    txtDescription2_07PnlTutorialGioco = T.text2;
    txtDescription3_07PnlTutorialGioco = T.text3;
    txtImage_07PnlTutorialGioco = T.imageUrl;
    txtImage2_07PnlTutorialGioco = T.imageUrl2;
    txtImage3_07PnlTutorialGioco = T.imageUrl3;
}

// Applies a roll: spends one turn, prepares the loading and tutorial panels for the drawn game,
// and puts the sponsor's images in the session store for the game scene. Word and quiz games also
// start a fetch of their own content. Run it once per answer, since each run takes off a turn.
bool ReadDataManagerScript::GameRollApi_Interno() {
    const GameRollApiResponse& G = responseGameRollApi;
    UsersAuthApiResponse& R = SignIn();

    // The count is lowered in the shared sign-in record itself, so the text and the hub call below
    // use the same new value. With 2 turns left before the roll, the text becomes "HAI 1 GIRO A
    // DISPOSIZIONE".
    R.userGame.numGiocate -= 1;
    txtNumGiriADisposizione_03PnlHome = TurnsText(R.userGame.numGiocate);
    Hub().TurnSpent(R.userGame.numGiocate);

    const int g = G.userPlayed.gameId;
    // For game 6 the hub's sponsor captions are left as they were; GameGamesApi_Interno likewise
    // stores no sponsor name for that id.
    if (g != 6) {
        Log("PoweredBy Caricamento:" + G.content.poweredBy);
        Log("PoweredBy Tutorial: " + G.tutorial.labelSponsorizzato + G.sponsor.name);
        Hub().PoweredBy(G.content.poweredBy, G.tutorial.labelSponsorizzato + G.sponsor.name);
    }
    txtTitle_06PnlCaricamentoGioco = G.content.title;
    txtDescription_06PnlCaricamentoGioco = G.content.description;
    txtLoading_06PnlCaricamentoGioco = G.labelLoading;
    txtImageUrl_06PnlCaricamentoGioco = G.content.imageUrl;
    typeImage_06PnlCaricamentoGioco = G.content.groupId;

    // The names come from the last games call; a game it did not list has none.
    txtNomeGiocoDaGiocare_03PnlHome = ValidSlot(g) ? listaGiochi[g] : std::string();
    txtNomeGiocoCompletoDaGiocare_03PnlHome = ValidSlot(g) ? listaGiochiLabel[g] : std::string();
    idGiocoDaGiocare_03PnlHome = g;

    if (g != 0) {
        // The tutorial stored by the last games call takes precedence over the one in the roll.
        // The roll's own serves when the id has no slot or the slot holds no tutorial.
        SetTutorialPanel(ValidSlot(g) && listaTutorial[g] ? *listaTutorial[g] : G.tutorial);
        txtImageSponsor_07PnlTutorialGioco = G.sponsor.urlLogo;
    }
    // The word is requested by the id of this play, not of the game. The method then goes on to
    // the sponsor images, unlike the quiz branch below.
    if (g == kWordGameId) StartTask(GameGetParoleCoroutine(G.userPlayed.id, false));
    if (g == kQuizGameId) {
        // The quiz leaves here, before the sponsor images are stored: GameGetQuizApi_Interno
        // writes the store's logo itself, and a sponsor logo taken below would compete with it for
        // the same slot. The advertising images and idSponsor also keep their earlier values.
        StartTask(GameGetQuizCoroutine(G.userPlayed.id, false));
        return true;
    }
    // Each sponsor image only where the roll names a path: an empty path keeps the store's image.
    auto take = [](SpriteRef& target, const std::string& path) {
        if (!path.empty()) target = BundleImage(path);
    };
    take(ObjectStorageScript::logo, G.sponsor.url1);
    take(ObjectStorageScript::advetising01, G.sponsor.url2);
    // Same target as the line before, so the order sets the preference: with both paths present
    // elementoGiostra1 wins, and with that one empty the url2 image stays. GameGamesApi_Interno
    // makes the same choice for the cards.
    take(ObjectStorageScript::advetising01, G.sponsor.elementoGiostra1);
    take(ObjectStorageScript::advetising02, G.sponsor.elementoGiostra2);
    take(ObjectStorageScript::advetising03, G.sponsor.elementoGiostra3);
    // A negative id leaves the store's earlier sponsor in place; 0 is accepted as an id.
    if (G.sponsor.id >= 0) {
        ObjectStorageScript::idSponsor = G.sponsor.id;
        Log("responseGameRollApi.sponsor.id: " + std::to_string(G.sponsor.id));
    }
    return true;
}

// Rebuilds two sets of tables from the games list. One is indexed by position in the list and
// feeds the cards; the other is indexed by game id and is read later by GameRollApi_Interno and
// SetContenutoTastoGioca. With games 7 and 3 in the list, the cards are at 0 and 1 while the names
// are in slots 7 and 3.
bool ReadDataManagerScript::GameGamesApi_Interno() {
    const GameGamesApiResponse& L = responseGameGamesApi;
    const GameRollApiResponse& G = responseGameRollApi;
    Log("PoweredBy");
    Log("PoweredBy Caricamento:" + G.content.poweredBy);
    Log("PoweredBy Tutorial: " + G.tutorial.labelSponsorizzato + G.sponsor.name);
    // These captions come from the last roll answer, not from the list being processed; before a
    // roll has been answered they are built from the empty record.
    Hub().PoweredBy(G.content.poweredBy, G.tutorial.labelSponsorizzato + G.sponsor.name);
    txtTitle_101PnlGiochi = L.txtTitle;
    txtAbstract_101PnlGiochi = L.txtAbstract;
    txtBtnGioca_101PnlGiochi = L.btnLabelGioca;
    txtBtnProva_101PnlGiochi = L.btnLabelDemo;

    const size_t n = L.list.size();
    // Every per-position table gets the same length n and fresh defaults, so one index is valid in
    // all of them and nothing survives from a longer earlier list. A new per-card table has to be
    // reset here too.
    txtNumGiocateDisponibili_101PnlGiochi.assign(n, 0);
    txtNomeGioco_101PnlGiochi.assign(n, {});
    txtPowerdBy_101PnlGiochi.assign(n, {});
    idGioco_101PnlGiochi.assign(n, 0);
    idGiocataDaFare.assign(n, 0);
    seedGiocataDaFare.assign(n, 0);
    moltiplicatorePunti.assign(n, 0);
    percentPoints.assign(n, 0);
    background.assign(n, {});
    logo.assign(n, {});
    advetising01.assign(n, {});
    advetising02.assign(n, {});
    advetising03.assign(n, {});
    idSponsor.assign(n, 0);
    // The tables by game id are emptied as well, so a game missing from the new list loses its old
    // name, tutorial and content. An empty optional means that the list gave nothing for that
    // slot.
    listaGiochi.assign(kGameSlots, {});
    listaGiochiLabel.assign(kGameSlots, {});
    listaLabelLoading.assign(kGameSlots, {});
    listaTutorial.assign(kGameSlots, std::nullopt);
    logoTutorial.assign(kGameSlots, {});
    sponsorName.assign(kGameSlots, {});
    contents.assign(kGameSlots, std::nullopt);

    for (size_t i = 0; i < n; ++i) {
        const GameGamesApiList& E = L.list[i];
        const int g = E.id;
        // Only the first pending play of a game is used; the others wait for a later games call.
        // With no play the pointer is null, and each use below needs its test.
        const GameRollApiResponse* P = E.plays.empty() ? nullptr : &E.plays.front();
        Log("Nome gioco: " + E.name);
        txtNumGiocateDisponibili_101PnlGiochi[i] = E.games;
        txtNomeGioco_101PnlGiochi[i] = E.name;
        txtPowerdBy_101PnlGiochi[i] = E.name;
        idGioco_101PnlGiochi[i] = g;
        // Without a play both the id and the seed are 0, which marks the card as having nothing
        // pending.
        idGiocataDaFare[i] = P ? P->userPlayed.id : 0;
        seedGiocataDaFare[i] = P ? P->userPlayed.seed : 0;
        background[i] = E.backgroundUrl;
        if (P) {
            logo[i] = P->sponsor.url1;
            advetising01[i] =
                !P->sponsor.elementoGiostra1.empty() ? P->sponsor.elementoGiostra1 : P->sponsor.url2;
            advetising02[i] = P->sponsor.elementoGiostra2;
            advetising03[i] = P->sponsor.elementoGiostra3;
        }
        idSponsor[i] = P ? P->sponsor.id : 0;
        moltiplicatorePunti[i] = P ? P->game.points : 0;
        // A card without a play gets 100 percent rather than the 0 set by the reset above, while
        // its multiplier stays 0.
        percentPoints[i] = P ? P->game.percentPoints : 100;
        // Checked only after the card's own fields are filled: a game with an id such as 20 still
        // appears in the list, but has no slot for names, tutorial or content.
        if (!ValidSlot(g)) {
            LogWarning("Id gioco fuori intervallo: " + std::to_string(g));
            continue;
        }
        // Joins the sponsorship label and the sponsor's name into the finished caption that
        // SetContenutoTastoGioca hands to the hub. It is empty without a play, and the slot of
        // game 6 is skipped.
        if (g != 6) sponsorName[g] = P ? E.tutorial.labelSponsorizzato + P->sponsor.name : std::string();
        logoTutorial[g] = P ? P->sponsor.urlLogo : std::string();
        listaGiochi[g] = E.name;
        listaLabelLoading[g] = P ? P->labelLoading : std::string();
        // The two parts are joined with no space between them, so any separator has to be in the
        // backend's labelText.
        listaGiochiLabel[g] = E.labelText + E.labelName;
        // Copies only what the tutorial panel and its button need. The sponsorship label is not
        // carried over, as it already went into sponsorName.
        GameRollApiTutorial tutorial;
        tutorial.title = E.tutorial.title;
        tutorial.text1 = E.tutorial.text1;
        tutorial.text2 = E.tutorial.text2;
        tutorial.text3 = E.tutorial.text3;
        tutorial.imageUrl = E.tutorial.imageUrl;
        tutorial.imageUrl2 = E.tutorial.imageUrl2;
        tutorial.imageUrl3 = E.tutorial.imageUrl3;
        tutorial.txtButton = E.tutorial.txtButton;
        listaTutorial[g] = std::move(tutorial);
        // Content exists only for a game with a pending play. SetContenutoTastoGioca relies on
        // this and treats an empty slot as a game that cannot be prepared.
        if (P) {
            GameRollApiContent content;
            content.id = P->content.id;
            content.title = P->content.title;
            content.groupId = P->content.groupId;
            content.imageUrl = P->content.imageUrl;
            content.detailUrl = P->content.detailUrl;
            content.description = P->content.description;
            content.poweredBy = P->content.poweredBy;
            contents[g] = std::move(content);
        }
    }
    return true;
}

// Does for a play chosen in the games list what GameRollApi_Interno does for a roll, but from the
// tables of the last games call. No turn is spent and no request is started here.
bool ReadDataManagerScript::SetContenutoTastoGioca(int id) {
    // The range test must come first, since contents is indexed by the same id. The result is true
    // even when nothing was prepared, so a caller cannot learn of a missing play from it.
    if (!ValidSlot(id) || !contents[id]) {
        // No pending play of that game: there is no content to show, the panels keep theirs.
        LogWarning("Nessun contenuto per il gioco " + std::to_string(id));
        return true;
    }
    const GameRollApiContent& content = *contents[id];
    // The quiz sets only the loading panel's caption; the other games also set the tutorial's,
    // with the text prepared in sponsorName.
    if (id != kQuizGameId)
        Hub().PoweredBy(content.poweredBy, sponsorName[id]);
    else
        Hub().LoadingPoweredBy(content.poweredBy);
    txtTitle_06PnlCaricamentoGioco = content.title;
    txtDescription_06PnlCaricamentoGioco = content.description;
    txtImageUrl_06PnlCaricamentoGioco = content.imageUrl;
    typeImage_06PnlCaricamentoGioco = content.groupId;
    txtLoading_06PnlCaricamentoGioco = listaLabelLoading[id];
    if (listaTutorial[id]) SetTutorialPanel(*listaTutorial[id]);
    Log("Logo Tutorial:" + logoTutorial[id]);
    txtImageSponsor_07PnlTutorialGioco = logoTutorial[id];
    // Makes the roll record name the chosen game, so that code reading the current game from there
    // finds this one. Only the game id changes: the play id and the rest still belong to the last
    // roll.
    responseGameRollApi.userPlayed.gameId = id;
    // Called after all the assignments above, because the filler copies these fields into the
    // loading panel.
    Filler().ModifySO_06PnlCaricamentoGioco();
    return true;
}

// The three lists are cleared and refilled together, so entry i of each belongs to the same team,
// in the backend's order. Positions and points arrive as numbers and are turned into text here.
bool ReadDataManagerScript::GameGetTeamsRankingApi_Interno() {
    const auto& r = responseGameGetTeamsRankingApi;
    txtTitolo_1071PnlClassificaSquadre = r.txtTitle;
    txtAbstract_1071PnlClassificaSquadre = r.txtAbstract;
    txtBtn_1071PnlClassificaSquadre = r.btnLabel;
    txtNomeRegione_1071PnlClassificaSquadre.clear();
    order_1071PnlClassificaSquadre.clear();
    puntiTotaliRegione_1071PnlClassificaSquadre.clear();
    for (const auto& team : r.teams) {
        txtNomeRegione_1071PnlClassificaSquadre.push_back(team.name);
        order_1071PnlClassificaSquadre.push_back(std::to_string(team.position));
        puntiTotaliRegione_1071PnlClassificaSquadre.push_back(std::to_string(team.points));
    }
    return true;
}

// Same parallel lists as for the teams, but order and points already arrive as text and are kept
// as the backend wrote them.
bool ReadDataManagerScript::GameGetUsersRankingApi_Interno() {
    const auto& r = responseGameGetUsersRankingApi;
    txtTitolo_1072PnlClassificaPersonale = r.txtTitle;
    txtAbstract_1072PnlClassificaPersonale = r.txtAbstract;
    txtBtn_1072PnlClassificaPersonale = r.btnLabel;
    txtNomeGiocatore_1072PnlClassificaPersonale.clear();
    order_1072PnlClassificaPersonale.clear();
    txtPuntiOttenuti_1072PnlClassificaPersonale.clear();
    for (const auto& row : r.ranking) {
        txtNomeGiocatore_1072PnlClassificaPersonale.push_back(row.user.name);
        txtPuntiOttenuti_1072PnlClassificaPersonale.push_back(row.user.points);
        order_1072PnlClassificaPersonale.push_back(row.order);
    }
    return true;
}

// Questions and answers go into two lists in step, with an answer at the index of its question.
// CreateScriptableObjectListAssistenza builds the panel's items from the answer record, not from
// these lists.
bool ReadDataManagerScript::GameFaqApi_Interno() {
    const auto& r = responseGameFaqApi;
    txtTitolo_106PnlAssistenza = r.txtTitle;
    txtBtn_106PnlAssistenza = r.btnLabel;
    txtTitle_106PnlAssistenza.clear();
    txtDescription_106PnlAssistenza.clear();
    for (const auto& q : r.questions) {
        txtTitle_106PnlAssistenza.push_back(q.question);
        txtDescription_106PnlAssistenza.push_back(q.answer);
    }
    return true;
}

// Takes only the panel's title and button text; the contents themselves become items in
// CreateScriptableObjectListContenutiSpeciali.
bool ReadDataManagerScript::GameGetListEditorialContentApi_Interno() {
    title_105PnlContenutiSpeciali = responseGameGetListEditorialContentApi.txtTitle;
    button_105PnlContenutiSpeciali = responseGameGetListEditorialContentApi.bntLabel;
    return true;
}

// Copies nothing into display fields; the answer stays in responseGameGetEditorialContentIdApi.
bool ReadDataManagerScript::GameGetEditorialContentIdApi_Interno() {
    return true;
}

bool ReadDataManagerScript::GameGetCountCreditsApi_Interno() {
    const auto& r = responseGameGetCountCreditsApi;
    titleMargheriteVerdi_103PnlPuntiMargheriteVerdi = r.title;
    descriptionMargheriteVerdi_103PnlPuntiMargheriteVerdi = r.description;
    abstractMargheriteVerdi_103PnlPuntiMargheriteVerdi = r.txtAbstract;
    creditsMargheriteVerdi_103PnlPuntiMargheriteVerdi = r.textCredits;
    // Replaces the number that UsersAuthApi_Interno derived from the sign-in answer, this time
    // with the backend's own text.
    puntiMargheriteVerdi_103PnlPuntiMargheriteVerdi = r.credits;
    buttonMargheriteVerdi_103PnlPuntiMargheriteVerdi = r.labelButton;
    return true;
}

// Only the points total changes after a result. The turn was already taken off in
// GameRollApi_Interno, so it must not be counted again here.
bool ReadDataManagerScript::GameSetResultApi_Interno() {
    txtPuntiTotalizzati_03PnlHome = responseGameSetResultApi.pointsTotal;
    return true;
}

// Puts the question into the session store for the quiz scene. valueImgOrLogo says which picture
// slot counts: 1 for logo, 2 for imgBig.
bool ReadDataManagerScript::GameGetQuizApi_Interno() {
    const GameGetQuizApiResponse& Q = responseGameGetQuizApi;
    if (SpriteRef image = BundleImage(Q.imageUrl)) {
        // Only the slot that valueImgOrLogo selects is written; the other may still hold an
        // earlier picture, so read the selector before either slot.
        if (Q.typeId == 1) {
            ObjectStorageScript::valueImgOrLogo = 1;
            ObjectStorageScript::logo = image;
        } else {
            ObjectStorageScript::valueImgOrLogo = 2;
            ObjectStorageScript::imgBig = image;
        }
    } else {
        // A question without a picture must not show the one of an earlier quiz: the quiz scene
        // shows its neutral logo for an empty logo slot.
        Log("Quiz senza immagine: logo neutro");
        ObjectStorageScript::valueImgOrLogo = 1;
        ObjectStorageScript::logo = nullptr;
        ObjectStorageScript::imgBig = nullptr;
    }
    ObjectStorageScript::question = Q.description;
    ObjectStorageScript::answers01 = Q.answer_1;
    ObjectStorageScript::answers02 = Q.answer_2;
    ObjectStorageScript::answers03 = Q.answer_3;
    ObjectStorageScript::correctAnswer = Q.success;
    return true;
}

bool ReadDataManagerScript::GameGetParoleApi_Interno() {
    ObjectStorageScript::word = responseGameGetParoleApi.word;
    return true;
}

// ---- list builders ----

std::optional<std::vector<std::shared_ptr<ItemScript>>> ReadDataManagerScript::BeginList(
    bool present, size_t count, const char* absentLine, const char* countLine) {
    // An absent list and an empty one are different results: absent gives nullopt, and the builder
    // returns without telling the hub, while empty gives a vector of size 0 that the builder still
    // reports.
    if (!present) {
        LogError(absentLine);
        return std::nullopt;
    }
    Log(countLine + std::to_string(count));
    std::vector<std::shared_ptr<ItemScript>> items(count);
    // The vector starts with null pointers, so each entry needs an item of its own before a
    // builder dereferences it. Filling it with one shared item would make all the rows show the
    // same data.
    for (auto& item : items) item = std::make_shared<ItemScript>();
    return items;
}

// Builds one item per date of the play history, each with a column of lines and a column of
// points.
void ReadDataManagerScript::CreateScriptableObjectListGiocate() {
    const GameHistoryApiResponse& H = responseGameHistoryApi;
    auto items =
        BeginList(giostra::Has(H, &GameHistoryApiResponse::items), H.items.size(),
                  "L'oggetto GameHistoryApiResponse è nullo o non contiene dati validi.", "Numero di date: ");
    if (!items) return;
    const int q = static_cast<int>(items->size());
    // An empty history still clears the panel, since the hub would otherwise keep the items of an
    // earlier answer, and then shows the backend's text for the empty case.
    if (q == 0) {
        Filler().ItemsChanged({});
        Filler().EmptyListText(HomeMenuPanel::pnlLeTueGiocate, H.txtLabelEmpty);
        Log("Nono ci sono contenuti: " + std::to_string(q));
        return;
    }
    for (int k = 0; k < q; ++k) {
        const GameHistoryDate& d = H.items[k];
        ItemScript& item = *(*items)[k];
        Log("Numero di oggetti nella data " + d.date + ": " + std::to_string(d.list.size()));
        item.data = d.date;
        // Adds one row to both columns, creating them at the first row. A date without a game or
        // coupon entry therefore gets neither list from this code, and a reader has to allow for
        // null.
        auto append = [&item](std::string line, std::string points) {
            if (!item.listaDettagliGiocate)
                item.listaDettagliGiocate = std::make_unique<std::vector<std::string>>();
            if (!item.listaDettagliGiocatePunti)
                item.listaDettagliGiocatePunti = std::make_unique<std::vector<std::string>>();
            item.listaDettagliGiocate->push_back(std::move(line));
            item.listaDettagliGiocatePunti->push_back(std::move(points));
        };
        for (const GameHistoryDateList& e : d.list) {
            // Entries of a type other than "game" and "coupon" add no row.
            if (e.type == "game") {
                append(e.name, e.points);
            } else if (e.type == "coupon") {
                append("COUPON " + e.name, std::string());
                // A long coupon name wraps onto a second line: the points column keeps in step.
                if (CharacterCount(e.name) > 22) item.listaDettagliGiocatePunti->push_back(std::string());
            }
        }
    }
    Filler().ItemsChanged(std::move(*items));
}

void ReadDataManagerScript::CreateScriptableObjectListClassificaUtenti() {
    const auto& r = responseGameGetUsersRankingApi;
    auto items = BeginList(giostra::Has(r, &GameGetUsersRankingApiResponse::ranking), r.ranking.size(),
                           "L'oggetto responseGameGetUsersRankingApi è nullo o non contiene dati validi.",
                           "Numero di utenti: ");
    if (!items) return;
    for (size_t i = 0; i < items->size(); ++i) {
        const GameGetUsersRankingApiRanking& row = r.ranking[i];
        ItemScript& item = *(*items)[i];
        // The name is the player's own text: shown literally, never read as markup.
        const std::string boldName = "<font=\"Roboto-Bold SDF\">" + EscapeRichText(row.user.name) + "</font>";
        // The first three places are chosen by position in the list, not by the order text. They
        // keep name and rank in separate fields; from the fourth on, the name field is empty and
        // the rank, two spaces and the name share the other field.
        if (i < 3) {
            item.inizialiNomeClassificaP = ToUpperCulture(boldName);
            item.puntiOttenutiClassificaP = row.order;
        } else {
            item.inizialiNomeClassificaP.clear();
            item.puntiOttenutiClassificaP = ToUpperCulture(row.order + "  " + boldName);
        }
        item.puntiTotaliClassificaP = row.user.points;
        item.immagineClassificaP = row.team.url3;
    }
    Filler().ItemsChanged(std::move(*items));
}

// Reads the answer record directly, so the items do not depend on the lists filled by
// GameGetTeamsRankingApi_Interno. Item i is team i, in the order received.
void ReadDataManagerScript::CreateScriptableObjectListClassificaSquadre() {
    const auto& r = responseGameGetTeamsRankingApi;
    auto items = BeginList(giostra::Has(r, &GameGetTeamsRankingApiResponse::teams), r.teams.size(),
                           "L'oggetto responseGameGetTeamsRankingApi è nullo o non contiene dati validi.",
                           "Numero di squadre: ");
    if (!items) return;
    for (size_t i = 0; i < items->size(); ++i) {
        const GameGetTeamsRankingApiRankingTeam& team = r.teams[i];
        ItemScript& item = *(*items)[i];
        item.regioneClassificaS = team.name;
        item.posizioneRegioneClassificaS = std::to_string(team.position);
        item.puntiTotaliClassificaS = std::to_string(team.points);
        item.immagineSquadraS = team.url3;
        item.handleClassificaS = team.distribution;
    }
    Filler().ItemsChanged(std::move(*items));
}

void ReadDataManagerScript::CreateScriptableObjectListContenutiSpeciali() {
    const auto& r = responseGameGetListEditorialContentApi;
    auto items =
        BeginList(giostra::Has(r, &GameGetListEditorialContentApiResponse::items), r.items.size(),
                  "L'oggetto responseGameGetListEditorialContentApi è nullo o non contiene dati validi.",
                  "Numero di contenuti: ");
    if (!items) return;
    // As with the play history, an empty list is passed on to clear the panel before its
    // replacement text is set.
    if (items->empty()) {
        Filler().ItemsChanged({});
        Filler().EmptyListText(HomeMenuPanel::pnlContenutiSpeciali, r.txtLabelEmpty);
        Log("Nono ci sono contenuti: 0");
        return;
    }
    for (size_t i = 0; i < items->size(); ++i) {
        const GameGetListEditorialContentContent& c = r.items[i];
        ItemScript& item = *(*items)[i];
        item.idContenuti = c.id;
        item.titoloContenuti = c.title;
        item.descrizioneContenuti = c.description;
        item.imageContenuti = c.imageListUrl;
        item.imageCoperturaContenuti = c.backgroundUrl;
        item.buttonContenuti = c.btnLabel;
        // Kept next to the content's id because GameGetEditorialContentIdApiCoroutine takes both
        // to open a single content.
        item.groupId = c.groupId;
        item.poweredBy = c.poweredBy;
    }
    Filler().ItemsChanged(std::move(*items));
}

// One item per question. An empty list has no replacement text here: the hub simply receives zero
// items.
void ReadDataManagerScript::CreateScriptableObjectListAssistenza() {
    const auto& r = responseGameFaqApi;
    auto items =
        BeginList(giostra::Has(r, &GameFaqApiResponse::questions), r.questions.size(),
                  "L'oggetto responseGameFaqApi è nullo o non contiene dati validi.", "Numero di domande: ");
    if (!items) return;
    for (size_t i = 0; i < items->size(); ++i) {
        (*items)[i]->domanda = r.questions[i].question;
        (*items)[i]->descrizioneDomanda = r.questions[i].answer;
    }
    Filler().ItemsChanged(std::move(*items));
}
