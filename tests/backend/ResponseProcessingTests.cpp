// What the answers change: display fields, hub flags, session store values and list items.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

#include "backend/BundleImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "tests/backend/BackendTestSupport.h"

using namespace giostra::test;

namespace {

// RegisterClientTestResets returns nothing usable here, so the comma expression runs it and then
// yields true. The constant exists to make the call happen during static initialisation, ahead of
// the test bodies.
const bool kResponseProcessingTestsReset = (RegisterClientTestResets(), true);

// Turns a JSON literal into an answer struct. A gtest ASSERT needs a function returning void, so a
// parse error is recorded with EXPECT, the text is printed, and the test goes on with whatever
// value the parser left.
template <class T>
T Parse(const std::string& json) {
    auto parsed = giostra::FromJson<T>(json);
    EXPECT_TRUE(parsed.Ok()) << json;
    return parsed.value;
}

// The stored sign-in answer, as if the sign-in had just received `json`.
void SignInWith(HomeWorld& home, const std::string& json) {
    *ObjectStorageScript::responseUsersAuthApi = Parse<UsersAuthApiResponse>(json);
    // The handler takes no argument and reads the shared static answer, so the assignment has to
    // come first. That assignment replaces the whole struct, and nothing from an earlier sign-in
    // is left in it.
    home.rdm->UsersAuthApi_Interno();
}

// A printf format with two slots, in this order: the game id (%d) and the path of elementoGiostra1
// (%s). A literal percent sign added here would have to be doubled. The play id 31 is what the
// quiz and word requests later send, and elementoGiostra3 is left empty to exercise the empty-path
// rule.
const char* const kSponsorRoll = R"({"userPlayed":{"id":31,"gameId":%d},
  "content":{"poweredBy":"Powered by Coop","title":"Caricamento","groupId":2,"imageUrl":"assets/assetbundles/quiz/immagine.png"},
  "tutorial":{"title":"Come si gioca","text1":"Uno","labelSponsorizzato":"Sponsorizzato da "},
  "labelLoading":"Attendere","sponsor":{"id":5,"name":"Acme","urlLogo":"assets/assetbundles/sponsor/logo.png",
  "url1":"assets/assetbundles/sponsor/logo.png","url2":"assets/assetbundles/sponsor/url2.png",
  "elementoGiostra1":"%s","elementoGiostra2":"assets/assetbundles/sponsor/elemento2.png","elementoGiostra3":""}})";

// Fills the roll template. With the default empty elemento1 the first sponsor image comes from
// url2. snprintf cuts the text at 2047 characters, and a cut text would be broken JSON, so a much
// longer template needs a bigger buffer.
std::string Roll(int gameId, const std::string& elemento1 = "") {
    char text[2048];
    std::snprintf(text, sizeof text, kSponsorRoll, gameId, elemento1.c_str());
    return text;
}

// A null sprite becomes "(none)", so a comparison on a missing image fails with readable text
// instead of dereferencing null.
std::string PathOf(const SpriteRef& sprite) {
    return sprite ? sprite->path : "(none)";
}

}  // namespace

// The singular GIRO belongs to exactly 1; zero takes the plural GIRI, just as 5 does.
TEST(ResponseProcessing, TurnsText) {
    EXPECT_EQ(ReadDataManagerScript::TurnsText(1), "HAI 1 GIRO A DISPOSIZIONE");
    EXPECT_EQ(ReadDataManagerScript::TurnsText(0), "HAI 0 GIRI A DISPOSIZIONE");
    EXPECT_EQ(ReadDataManagerScript::TurnsText(5), "HAI 5 GIRI A DISPOSIZIONE");
}

TEST(ResponseProcessing, SignInAnswerFillsTheHomeAndItsFlags) {
    HomeWorld home;
    // Points arrive as already formatted text and must reach the display untouched as "1.234",
    // while credits and position arrive as numbers and are turned into text.
    SignInWith(home, R"({"user":{"name":"Anna"},"userGame":{"points":"1.234","numGiocate":1,"numPending":10,
        "credits":8},"team":{"name":"Emilia","position":3,"url3":"a.png","url4":"b.png"},"faqEnabled":"TRUE",
        "info":{"tutorialApp1":{"imageUrl":"t1.png"},"tutorialApp6":{"imageUrl":"t6.png"}}})");
    ReadDataManagerScript& r = *home.rdm;
    EXPECT_EQ(r.txtNomeUtente_03PnlHome, "Anna");
    EXPECT_EQ(r.txtNumGiriADisposizione_03PnlHome, "HAI 1 GIRO A DISPOSIZIONE");
    EXPECT_EQ(home.navigator.numeroGiriRuota, 1);
    EXPECT_EQ(r.numeroGiocatePending_03PnlHome, "9+");
    EXPECT_EQ(r.txtPuntiTotalizzati_03PnlHome, "1.234");
    EXPECT_EQ(r.txtPosizioneSquadra_03PnlHome, "3");
    EXPECT_EQ(r.puntiMargheriteVerdi_103PnlPuntiMargheriteVerdi, "8");
    EXPECT_EQ(r.txtImageSquadra_03PnlHome, "a.png");
    EXPECT_EQ(r.imgBandiere_03PnlHome, "b.png");
    // The slot follows the number in the key: tutorialApp1 fills index 0 and tutorialApp6 index 5.
    // The four absent ones leave empty strings, so later images do not slide forward.
    EXPECT_EQ(r.txtImage_100PnlTutorial, (std::vector<std::string>{"t1.png", "", "", "", "", "t6.png"}));
    // The flag is sent as text, not as a JSON boolean. Upper-case "TRUE" has to switch the panel
    // on, and "False" at the end of this test has to switch it off, so a mere check for non-empty
    // text would not do.
    EXPECT_TRUE(home.navigator.isPnlAssistenzaActive);
    EXPECT_EQ(home.filler.Count("HideFlagsImage"), 1);
    // No intro title, no commitment title, no coupon id: none of their panels.
    EXPECT_FALSE(home.navigator.isPrimoAccesso);
    EXPECT_FALSE(home.navigator.showImpegnoBrivo);
    EXPECT_FALSE(home.navigator.isCouponScontoDisponibile);
    EXPECT_FALSE(home.navigator.showPopupPuntoVendita);

    // Nine is the last count shown as a digit; from 10 on the badge reads "9+". Zero is still
    // written out as "0" and not left blank.
    const struct {
        int pending;
        const char* shown;
    } pending[] = {{9, "9"}, {0, "0"}, {10, "9+"}, {37, "9+"}};
    for (const auto& p : pending) {
        // The same home signs in again on each pass, so a new count also has to overwrite the old
        // badge: the first pass turns the "9+" left from above into "9".
        SignInWith(home, R"({"userGame":{"numPending":)" + std::to_string(p.pending) + "}}");
        EXPECT_EQ(r.numeroGiocatePending_03PnlHome, p.shown);
    }
    SignInWith(home, R"({"faqEnabled":"False"})");
    EXPECT_FALSE(home.navigator.isPnlAssistenzaActive);
}

TEST(ResponseProcessing, PresentIntroCommitmentCouponAndNewTeamRaiseTheirPanels) {
    HomeWorld home;
    // The intro sits inside userGame, whereas brivo and coupon are top-level keys; moving one of
    // them to the other level would leave its panel down.
    SignInWith(home,
               R"({"userGame":{"isNewTeam":true,"showNewTeam":{"text":"Nuova squadra","labelButton":"OK"},
        "intro":{"title":"","description":"Benvenuto","description2":"Privacy","labelButton":"Accetto"}},
        "brivo":{"title":"Impegno","description":"Testo","imageUrl":"i.png","btnLabel":"Chiudi"},
        "coupon":{"id":"C1","dialogTitle":"Coupon","description":"Sconto","dialogDescription":"Piede",
        "imageUrl":"top.png","imageBrandUrl":"brand.png"}})");
    ReadDataManagerScript& r = *home.rdm;
    // An empty intro title is still a present one.
    EXPECT_TRUE(home.navigator.isPrimoAccesso);
    EXPECT_EQ(r.txtDescription_00PnlPrivacy, "Benvenuto");
    EXPECT_EQ(r.txtDescription2_00PnlPrivacy, "Privacy");
    EXPECT_EQ(r.txtButton_00PnlPrivacy, "Accetto");
    EXPECT_TRUE(home.navigator.showImpegnoBrivo);
    EXPECT_EQ(r.image_011PnlImpegnoBrivo, "i.png");
    EXPECT_TRUE(LogSink::Contains("image_011PnlImpegnoBrivo di UsersAuthApi_Interno"));
    EXPECT_TRUE(home.navigator.isCouponScontoDisponibile);
    // The coupon panel takes its title from dialogTitle and its footer from dialogDescription, not
    // from the plain description. The second image is imageBrandUrl.
    EXPECT_EQ(r.txtTitle_02PnlCouponIntro, "Coupon");
    EXPECT_EQ(r.txtFooter_02PnlCouponIntro, "Piede");
    EXPECT_EQ(r.txtImage2_02PnlCouponIntro, "brand.png");
    // Nothing in this test has cleared isFirstTimePnlHome yet, so the new team may raise the popup
    // here; the second half clears it and expects the opposite.
    EXPECT_TRUE(home.navigator.showPopupPuntoVendita);
    EXPECT_EQ(r.txtCambioSquadra_03PnlHome, "Nuova squadra");

    // After the first hub display the point-of-sale popup stays down.
    HomeWorld later;
    // This flag is static and not part of `later`, so it is set by hand, after the world is built
    // and before the sign-in that depends on it.
    ObjectStorageScript::isFirstTimePnlHome = false;
    SignInWith(later, R"({"userGame":{"isNewTeam":true,"showNewTeam":{"text":"Nuova"}}})");
    EXPECT_FALSE(later.navigator.showPopupPuntoVendita);
    // The flag holds back just the popup: the team-change text is still filled in from
    // showNewTeam.
    EXPECT_EQ(later.rdm->txtCambioSquadra_03PnlHome, "Nuova");
}

TEST(ResponseProcessing, RollSpendsATurnAndHidesThePlayButtonAtZero) {
    HomeWorld home;
    // The sign-in leaves one turn in the shared answer. The roll handler takes its turn from that
    // stored number (1 - 1 = 0) and then refreshes the hub text and the navigator, so the sign-in
    // has to come before the roll.
    SignInWith(home, R"({"userGame":{"numGiocate":1}})");
    home.rdm->responseGameRollApi = Parse<GameRollApiResponse>(Roll(1));
    home.rdm->GameRollApi_Interno();
    EXPECT_EQ(ObjectStorageScript::responseUsersAuthApi->userGame.numGiocate, 0);
    EXPECT_EQ(home.rdm->txtNumGiriADisposizione_03PnlHome, "HAI 0 GIRI A DISPOSIZIONE");
    EXPECT_EQ(home.navigator.numeroGiriRuota, 0);
    EXPECT_EQ(home.navigator.turnsLeftAfterRoll, 0);  // the hub hides its play button
    EXPECT_EQ(home.navigator.poweredByLoading, "Powered by Coop");
    // Built by joining the tutorial's label "Sponsorizzato da " and the sponsor's name "Acme"; the
    // space at the end of the label is the separator.
    EXPECT_EQ(home.navigator.poweredByTutorial, "Sponsorizzato da Acme");
    EXPECT_EQ(home.rdm->txtTitle_06PnlCaricamentoGioco, "Caricamento");
    EXPECT_EQ(home.rdm->typeImage_06PnlCaricamentoGioco, 2);
    EXPECT_EQ(home.rdm->txtLoading_06PnlCaricamentoGioco, "Attendere");
    // No games call yet: no names, and the tutorial comes from the roll itself.
    EXPECT_EQ(home.rdm->txtNomeGiocoDaGiocare_03PnlHome, "");
    EXPECT_EQ(home.rdm->txtTitle_07PnlTutorialGioco, "Come si gioca");
    EXPECT_EQ(home.rdm->txtImageSponsor_07PnlTutorialGioco, "assets/assetbundles/sponsor/logo.png");
    EXPECT_EQ(ObjectStorageScript::idSponsor, 5);
    EXPECT_TRUE(LogSink::Contains("responseGameRollApi.sponsor.id: 5"));
}

TEST(ResponseProcessing, SponsorImagePrecedenceAndEmptyPaths) {
    HomeWorld home;
    // The first sponsor slot prefers elementoGiostra1 and falls back to url2 when that path is
    // empty.
    const struct {
        const char* elemento1;
        const char* expected01;
    } cases[] = {{"", "assets/assetbundles/sponsor/url2.png"},
                 {"assets/assetbundles/sponsor/elemento1.png", "assets/assetbundles/sponsor/elemento1.png"}};
    for (const auto& c : cases) {
        // Puts a known sprite in the third slot on each pass. Were it null, an untouched slot
        // could not be told from one that the roll had cleared.
        ObjectStorageScript::advetising03 = BundleImage("assets/assetbundles/anello/no_sponsor.png");
        home.rdm->responseGameRollApi = Parse<GameRollApiResponse>(Roll(2, c.elemento1));
        home.rdm->GameRollApi_Interno();
        EXPECT_EQ(PathOf(ObjectStorageScript::advetising01), c.expected01) << c.elemento1;
        EXPECT_EQ(PathOf(ObjectStorageScript::logo), "assets/assetbundles/sponsor/logo.png");
        EXPECT_EQ(PathOf(ObjectStorageScript::advetising02), "assets/assetbundles/sponsor/elemento2.png");
        // An empty path keeps what the store held.
        EXPECT_EQ(PathOf(ObjectStorageScript::advetising03), "assets/assetbundles/anello/no_sponsor.png");
    }
    // A path the bundle does not hold gives no image.
    home.rdm->responseGameRollApi.sponsor.url1 = "assets/assetbundles/sponsor/missing.png";
    // Runs the last roll again with url1 alone changed. The logo held a sprite until now, so the
    // null shows two things: the slot follows url1, and an unknown path clears it, whereas an
    // empty path leaves the slot alone.
    home.rdm->GameRollApi_Interno();
    EXPECT_EQ(ObjectStorageScript::logo, nullptr);
}

TEST(ResponseProcessing, QuizRollFetchesTheQuestionAndTouchesNoSponsorImage) {
    HomeWorld home;
    // The canned answer is registered before the handler runs, because a roll of game 6 starts the
    // getQuiz request by itself.
    home.Answer(
        "game/games/getQuiz", 200,
        R"({"typeId":1,"imageUrl":"assets/assetbundles/quiz/immagine.png","description":"Q?","success":3})");
    home.rdm->responseGameRollApi = Parse<GameRollApiResponse>(Roll(6));
    home.rdm->GameRollApi_Interno();
    // The roll does carry "Powered by Coop" and sponsor 5, but for the quiz both texts are blank,
    // and the id and first image stay at their initial values.
    EXPECT_EQ(home.navigator.poweredByLoading, "");
    EXPECT_EQ(home.navigator.poweredByTutorial, "");
    EXPECT_FALSE(LogMentions("PoweredBy"));
    EXPECT_EQ(ObjectStorageScript::advetising01, nullptr);
    EXPECT_EQ(ObjectStorageScript::idSponsor, 0);
    // The request runs as a coroutine, so the question reaches the store some time after the
    // handler returns. Waiting for the completion line makes the checks below meaningful, and the
    // ASSERT stops the test before it indexes a request that was not sent.
    ASSERT_TRUE(home.RunUntilLogged("Chiamata GameGetQuizCoroutine API completata!"));
    // The body carries the play's id (31), not the game's id (6).
    EXPECT_EQ(home.Sent("game/games/getQuiz")[0].body, R"({"id":31})");
    EXPECT_EQ(home.Sent("game/games/getParole").size(), 0u);
    // typeId 1: the question's image is the sponsor logo.
    EXPECT_EQ(ObjectStorageScript::valueImgOrLogo, 1);
    EXPECT_EQ(PathOf(ObjectStorageScript::logo), "assets/assetbundles/quiz/immagine.png");
    EXPECT_EQ(ObjectStorageScript::question, "Q?");
    EXPECT_EQ(ObjectStorageScript::correctAnswer, 3);
    // Receiving the question loads no scene.
    EXPECT_TRUE(home.scenes.loaded.empty());
}

TEST(ResponseProcessing, WordRollFetchesTheWordAndStillLoadsSponsorImages) {
    HomeWorld home;
    home.Answer("game/games/getParole", 200, R"({"word":"GIOSTRA"})");
    home.rdm->responseGameRollApi = Parse<GameRollApiResponse>(Roll(8));
    home.rdm->GameRollApi_Interno();
    // Checked before waiting on the network: a word game sets its sponsor images inside the roll
    // handler itself, and only the word arrives later.
    EXPECT_EQ(PathOf(ObjectStorageScript::logo), "assets/assetbundles/sponsor/logo.png");
    EXPECT_EQ(PathOf(ObjectStorageScript::advetising01), "assets/assetbundles/sponsor/url2.png");
    EXPECT_EQ(home.navigator.poweredByLoading, "Powered by Coop");
    ASSERT_TRUE(home.RunUntilLogged("Chiamata GameGetParoleCoroutine API completata!"));
    EXPECT_EQ(home.Sent("game/games/getParole")[0].body, R"({"id":31})");
    EXPECT_EQ(ObjectStorageScript::word, "GIOSTRA");
    EXPECT_TRUE(home.scenes.loaded.empty());
}

TEST(ResponseProcessing, QuizImageShownAsLogoOrBigImageAndNoStalePictureWithoutOne) {
    HomeWorld home;
    home.rdm->responseGameGetQuizApi =
        Parse<GameGetQuizApiResponse>(R"({"typeId":2,"imageUrl":"assets/assetbundles/quiz/immagine.png"})");
    home.rdm->GameGetQuizApi_Interno();
    // typeId picks the slot: 2 puts the picture in imgBig and leaves logo null, 1 puts it in logo.
    EXPECT_EQ(ObjectStorageScript::valueImgOrLogo, 2);
    EXPECT_EQ(PathOf(ObjectStorageScript::imgBig), "assets/assetbundles/quiz/immagine.png");
    EXPECT_EQ(ObjectStorageScript::logo, nullptr);
    home.rdm->responseGameGetQuizApi =
        Parse<GameGetQuizApiResponse>(R"({"typeId":1,"imageUrl":"assets/assetbundles/quiz/immagine.png"})");
    home.rdm->GameGetQuizApi_Interno();
    EXPECT_EQ(ObjectStorageScript::valueImgOrLogo, 1);
    EXPECT_EQ(PathOf(ObjectStorageScript::logo), "assets/assetbundles/quiz/immagine.png");
    // The next question has no picture (a path the bundle lacks, or none): the earlier quiz's
    // pictures go, and the logo slot falls back to the neutral logo.
    for (const char* body : {R"({"typeId":2,"imageUrl":"nope.png"})", R"({"typeId":1})"}) {
        // On the first pass logo still holds the picture of the typeId 1 question, so this copy
        // leaves both slots full and the nulls below show real clearing.
        ObjectStorageScript::imgBig = ObjectStorageScript::logo;
        home.rdm->responseGameGetQuizApi = Parse<GameGetQuizApiResponse>(body);
        home.rdm->GameGetQuizApi_Interno();
        // Without a usable picture the mode ends up as 1 even when the answer said typeId 2, since
        // there is no big image to show.
        EXPECT_EQ(ObjectStorageScript::valueImgOrLogo, 1) << body;
        EXPECT_EQ(ObjectStorageScript::logo, nullptr) << body;
        EXPECT_EQ(ObjectStorageScript::imgBig, nullptr) << body;
    }
}

TEST(ResponseProcessing, GamesListWithAndWithoutPendingPlays) {
    HomeWorld home;
    home.rdm->responseGameGamesApi =
        Parse<GameGamesApiResponse>(R"({"txtTitle":"Giochi","btnLabelGioca":"GIOCA",
      "btnLabelDemo":"PROVA","list":[
      {"id":7,"name":"Bolle","labelText":"Gioco delle ","labelName":"bolle","games":2,"backgroundUrl":"bg7.png",
       "tutorial":{"title":"Bolle!","text1":"Tocca","labelSponsorizzato":"Da "},
       "plays":[{"userPlayed":{"id":90,"seed":3141592653},"game":{"points":1.5,"percentPoints":80},"labelLoading":"Via",
                 "content":{"title":"Carico","groupId":1,"poweredBy":"PB"},
                 "sponsor":{"id":4,"name":"Acme","url1":"l.png","url2":"u2.png","elementoGiostra1":"",
                            "elementoGiostra2":"e2.png","urlLogo":"logo.png"}}]},
      {"id":3,"name":"Barattoli","games":0,"tutorial":{"labelSponsorizzato":"Da "},"plays":[]}]})");
    ReadDataManagerScript& r = *home.rdm;
    r.GameGamesApi_Interno();
    EXPECT_EQ(r.txtBtnGioca_101PnlGiochi, "GIOCA");
    EXPECT_EQ(r.txtBtnProva_101PnlGiochi, "PROVA");
    // These lists run in parallel, in the order of the answer and not sorted by id: index 0 is
    // game 7 and index 1 is game 3 in each of them.
    ASSERT_EQ(r.idGioco_101PnlGiochi, (std::vector<int>{7, 3}));
    // A game without a pending play still gets an entry, so the lists stay aligned. Its play id,
    // seed, multiplier and sponsor id are 0, but its percentage is 100.
    EXPECT_EQ(r.idGiocataDaFare, (std::vector<int>{90, 0}));
    // The seed 3141592653 is above the 32-bit signed limit of 2147483647, so it has to stay 64-bit
    // all the way from the JSON to this list.
    EXPECT_EQ(r.seedGiocataDaFare, (std::vector<int64_t>{3141592653, 0}));
    EXPECT_EQ(r.percentPoints, (std::vector<int>{80, 100}));
    EXPECT_EQ(r.moltiplicatorePunti, (std::vector<double>{1.5, 0}));
    EXPECT_EQ(r.idSponsor, (std::vector<int>{4, 0}));
    // The same precedence as in a roll: elementoGiostra1 is empty, so url2 is taken. Here the
    // paths are kept as text and no sprite is loaded.
    EXPECT_EQ(r.advetising01, (std::vector<std::string>{"u2.png", ""}));
    EXPECT_EQ(r.logo, (std::vector<std::string>{"l.png", ""}));
    EXPECT_EQ(r.txtNumGiocateDisponibili_101PnlGiochi, (std::vector<int>{2, 0}));
    // Looked up by game id, unlike the parallel lists above. The label joins labelText "Gioco
    // delle " and labelName "bolle", not the capitalised name.
    EXPECT_EQ(r.listaGiochiLabel[7], "Gioco delle bolle");
    EXPECT_EQ(r.sponsorName[7], "Da Acme");
    // Game 3 has the label "Da " but no play and so no sponsor; the result is an empty text and
    // not a label with nobody after it.
    EXPECT_EQ(r.sponsorName[3], "");
    EXPECT_EQ(r.logoTutorial[3], "");
    EXPECT_EQ(r.listaLabelLoading[7], "Via");
    EXPECT_TRUE(r.contents[7].has_value());
    EXPECT_FALSE(r.contents[3].has_value());
    // The names sit in a table of 20 entries indexed by game id, which is why "Barattoli" is at 3.
    // The size is asserted first to keep that index in range.
    ASSERT_EQ(r.listaGiochi.size(), 20u);
    EXPECT_EQ(r.listaGiochi[3], "Barattoli");
    EXPECT_TRUE(LogSink::Contains("Nome gioco: Bolle"));

    // A roll of a listed game takes its names and tutorial from the games call.
    r.responseGameRollApi = Parse<GameRollApiResponse>(Roll(7));
    // The games handler has to have run already, because the roll looks its game up in the lists
    // filled there. The listed tutorial "Bolle!" wins over the roll's own "Come si gioca".
    r.GameRollApi_Interno();
    EXPECT_EQ(r.txtNomeGiocoDaGiocare_03PnlHome, "Bolle");
    EXPECT_EQ(r.txtNomeGiocoCompletoDaGiocare_03PnlHome, "Gioco delle bolle");
    EXPECT_EQ(r.txtTitle_07PnlTutorialGioco, "Bolle!");

    // Playing the pending play from the games panel prepares its panels; a game without one changes nothing.
    EXPECT_TRUE(r.SetContenutoTastoGioca(7));
    // "Carico" comes from the pending play's content and replaces the "Caricamento" that the roll
    // has just set.
    EXPECT_EQ(r.txtTitle_06PnlCaricamentoGioco, "Carico");
    EXPECT_EQ(r.txtLoading_06PnlCaricamentoGioco, "Via");
    // The tutorial shows urlLogo ("logo.png"), while the in-game logo list above uses url1
    // ("l.png").
    EXPECT_EQ(r.txtImageSponsor_07PnlTutorialGioco, "logo.png");
    EXPECT_EQ(home.navigator.poweredByTutorial, "Da Acme");
    EXPECT_EQ(r.responseGameRollApi.userPlayed.gameId, 7);
    // The result is true even though game 3 has no play, so it does not tell whether anything was
    // prepared. The checks below show that the panels still belong to game 7.
    EXPECT_TRUE(r.SetContenutoTastoGioca(3));
    EXPECT_EQ(r.txtTitle_06PnlCaricamentoGioco, "Carico");
    EXPECT_EQ(r.responseGameRollApi.userPlayed.gameId, 7);
}

TEST(ResponseProcessing, HistoryRowsWithCouponsOfLongNames) {
    HomeWorld home;
    home.rdm->responseGameHistoryApi =
        Parse<GameHistoryApiResponse>(R"({"items":[{"date":"02/05/2024","list":[
        {"type":"game","name":"Bolle","points":"120"},
        {"type":"coupon","name":"Sconto del 10% su frutta"},
        {"type":"coupon","name":"Sconto venti per cento"},
        {"type":"bonus","name":"ignorato"}]}]})");
    // Pins the lengths of the two coupon names, so that an edit to the texts cannot quietly change
    // which cases this test covers.
    ASSERT_EQ(std::string("Sconto del 10% su frutta").size(), 24u);
    ASSERT_EQ(std::string("Sconto venti per cento").size(), 22u);
    home.rdm->CreateScriptableObjectListGiocate();
    ASSERT_EQ(home.filler.myItemsList.size(), 1u);
    const ItemScript& day = *home.filler.myItemsList[0];
    EXPECT_EQ(day.data, "02/05/2024");
    // Coupons get the prefix "COUPON " and stay on one line each, and the unknown type "bonus"
    // adds no line.
    EXPECT_EQ(*day.listaDettagliGiocate, (std::vector<std::string>{"Bolle", "COUPON Sconto del 10% su frutta",
                                                                   "COUPON Sconto venti per cento"}));
    // The points do not run parallel to the lines: three lines, four entries. The game gives
    // "120"; the two coupons and the bonus row give three empty entries between them.
    EXPECT_EQ(*day.listaDettagliGiocatePunti, (std::vector<std::string>{"120", "", "", ""}));
    // The logged count is the number of rows received, including the one that is not shown.
    EXPECT_TRUE(LogSink::Contains("Numero di oggetti nella data 02/05/2024: 4"));

    // A thirty-character coupon name alone: one line, two empty points entries.
    home.rdm->responseGameHistoryApi = Parse<GameHistoryApiResponse>(
        R"({"items":[{"date":"d","list":[{"type":"coupon","name":"Buono spesa di cinque euro XYZ"}]}]})");
    // Each call rebuilds the item list and does not append, so index 0 is now the new day.
    home.rdm->CreateScriptableObjectListGiocate();
    const ItemScript& coupon = *home.filler.myItemsList[0];
    EXPECT_EQ(*coupon.listaDettagliGiocate,
              std::vector<std::string>{"COUPON Buono spesa di cinque euro XYZ"});
    EXPECT_EQ(*coupon.listaDettagliGiocatePunti, (std::vector<std::string>{"", ""}));

    home.rdm->responseGameHistoryApi =
        Parse<GameHistoryApiResponse>(R"({"items":[],"txtLabelEmpty":"Nessuna"})");
    home.rdm->CreateScriptableObjectListGiocate();
    // An empty list is a valid answer: it produces one placeholder item that carries the text sent
    // by the server.
    EXPECT_EQ(home.filler.itemsTemp[0]->title, "Nessuna");
    EXPECT_EQ(home.filler.emptyPlays.containerSO.size(), 1u);
    EXPECT_TRUE(LogSink::Contains("Nono ci sono contenuti: 0"));

    home.rdm->responseGameHistoryApi = Parse<GameHistoryApiResponse>("{}");
    // The filler's log keeps growing over the test, so the count is taken just before the call and
    // compared afterwards. An answer without an items key is refused, unlike an empty list, and
    // must not announce a change.
    const int created = home.filler.Count("ItemsChanged 0");
    home.rdm->CreateScriptableObjectListGiocate();
    EXPECT_TRUE(LogSink::Contains("L'oggetto GameHistoryApiResponse è nullo o non contiene dati validi."));
    EXPECT_EQ(home.filler.Count("ItemsChanged 0"), created);
}

TEST(ResponseProcessing, PersonalRankingLinesInUpperCaseWithTheBoldFontTag) {
    HomeWorld home;
    // Rows 2 and 3 have no team at all, and that must not stop the list from being built. Four
    // rows are the fewest that reach past the podium layout.
    home.rdm->responseGameGetUsersRankingApi = Parse<GameGetUsersRankingApiResponse>(R"({"ranking":[
        {"order":"1","user":{"name":"Luca","points":"900"},"team":{"url3":"t1.png"}},
        {"order":"2","user":{"name":"Niccolò","points":"800"}},
        {"order":"3","user":{"name":"Sara","points":"700"}},
        {"order":"4","user":{"name":"Anna","points":"600"},"team":{"url3":"t4.png"}}]})");
    home.rdm->CreateScriptableObjectListClassificaUtenti();
    const auto& items = home.filler.myItemsList;
    ASSERT_EQ(items.size(), 4u);
    // The whole line is upper-cased after the tag is added, which is why the tag and the font name
    // are in capitals too.
    EXPECT_EQ(items[0]->inizialiNomeClassificaP, "<FONT=\"ROBOTO-BOLD SDF\">LUCA</FONT>");
    EXPECT_EQ(items[0]->puntiOttenutiClassificaP, "1");
    // The accented letter needs a UTF-8 aware conversion: ò takes two bytes, and upper-casing
    // plain ASCII would leave it small.
    EXPECT_EQ(items[1]->inizialiNomeClassificaP, "<FONT=\"ROBOTO-BOLD SDF\">NICCOLÒ</FONT>");
    EXPECT_EQ(items[3]->inizialiNomeClassificaP, "");
    // From the fourth place the layout changes: position and name share this field, with two
    // spaces between them, and the field used for the first three names stays empty.
    EXPECT_EQ(items[3]->puntiOttenutiClassificaP, "4  <FONT=\"ROBOTO-BOLD SDF\">ANNA</FONT>");
    EXPECT_EQ(items[3]->puntiTotaliClassificaP, "600");
    EXPECT_EQ(items[3]->immagineClassificaP, "t4.png");
    EXPECT_TRUE(LogSink::Contains("Numero di utenti: 4"));
}

TEST(ResponseProcessing, APlayersNameInTheRankingIsShownLiterallyNotAsMarkup) {
    HomeWorld home;
    home.rdm->responseGameGetUsersRankingApi = Parse<GameGetUsersRankingApiResponse>(R"({"ranking":[
        {"order":"1","user":{"name":"<color=red>x","points":"900"}}]})");
    home.rdm->CreateScriptableObjectListClassificaUtenti();
    const auto& items = home.filler.myItemsList;
    ASSERT_EQ(items.size(), 1u);
    // Upper-cased like every ranking line; the name's own tag stays text inside the module's font tag.
    const auto runs = ParseRichText(items[0]->inizialiNomeClassificaP, {40});
    // The parser may split a line into several runs, so their texts are joined before comparing.
    std::string shown;
    for (const auto& r : runs) {
        shown += r.text;
        EXPECT_FALSE(r.hasColor) << "the name must not colour the line";
    }
    // Had the name been read as markup, the tag would be swallowed and just "X" would remain.
    EXPECT_EQ(shown, "<COLOR=RED>X");
    // The loop above passes silently when there are no runs, and the next check indexes the first
    // one.
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0].font, "ROBOTO-BOLD SDF");
}

TEST(ResponseProcessing, TeamRankingFaqAndSpecialContentLists) {
    HomeWorld home;
    ReadDataManagerScript& r = *home.rdm;
    r.responseGameGetTeamsRankingApi = Parse<GameGetTeamsRankingApiResponse>(
        R"({"txtTitle":"Squadre","teams":[{"name":"Lazio","position":1,"points":5000,"url3":"l.png","distribution":0.25}]})");
    // Two steps in a fixed order: the first copies the answer into the panel's fields, the second
    // builds the list items. The FAQ and special contents below follow the same pattern.
    r.GameGetTeamsRankingApi_Interno();
    r.CreateScriptableObjectListClassificaSquadre();
    EXPECT_EQ(r.order_1071PnlClassificaSquadre, std::vector<std::string>{"1"});
    EXPECT_EQ(home.filler.myItemsList[0]->puntiTotaliClassificaS, "5000");
    EXPECT_FLOAT_EQ(home.filler.myItemsList[0]->handleClassificaS, 0.25f);

    r.responseGameFaqApi =
        Parse<GameFaqApiResponse>(R"({"txtTitle":"Aiuto","questions":[{"question":"D?","answer":"R."}]})");
    r.GameFaqApi_Interno();
    r.CreateScriptableObjectListAssistenza();
    // The three lists share one filler, and each build replaces the former one, so index 0 is now
    // the question and no longer the team.
    EXPECT_EQ(home.filler.myItemsList[0]->domanda, "D?");
    EXPECT_EQ(home.filler.myItemsList[0]->descrizioneDomanda, "R.");
    // Despite its name this field holds the questions, one entry each, and not the panel title
    // "Aiuto".
    EXPECT_EQ(r.txtTitle_106PnlAssistenza, std::vector<std::string>{"D?"});

    // The list's button key is spelled "bntLabel"; "btnLabel" at that level is someone else's key.
    r.responseGameGetListEditorialContentApi = Parse<GameGetListEditorialContentApiResponse>(
        R"({"txtTitle":"Speciali","btnLabel":"SBAGLIATO","bntLabel":"APRI","items":[{"id":4,"groupId":1,"title":"T",
        "imageListUrl":"list.png","backgroundUrl":"cover.png","btnLabel":"LEGGI","poweredBy":"PB"}]})");
    r.GameGetListEditorialContentApi_Interno();
    EXPECT_EQ(r.button_105PnlContenutiSpeciali, "APRI");
    r.CreateScriptableObjectListContenutiSpeciali();
    const ItemScript& item = *home.filler.myItemsList[0];
    EXPECT_EQ(item.idContenuti, 4);
    EXPECT_EQ(item.imageContenuti, "list.png");
    EXPECT_EQ(item.imageCoperturaContenuti, "cover.png");
    // Inside an item the key is spelled "btnLabel", so the two levels must not be read with one
    // shared key name.
    EXPECT_EQ(item.buttonContenuti, "LEGGI");
    r.responseGameGetListEditorialContentApi =
        Parse<GameGetListEditorialContentApiResponse>(R"({"btnLabel":"SBAGLIATO","items":[]})");
    // With "bntLabel" absent the button text has to become empty: neither the earlier "APRI" nor
    // the value of the other key may remain.
    r.GameGetListEditorialContentApi_Interno();
    EXPECT_EQ(r.button_105PnlContenutiSpeciali, "");
}

TEST(ResponseProcessing, SpecialContentDetailIsHandedToItsPanelWithItsGroup) {
    // What the panel does with a big (group 1) or small content is the hub's: tests/hub/lists.
    HomeWorld home;
    home.Answer(
        "game/utilities/getEditorialContent/4", 200,
        R"({"imageUrl":"assets/assetbundles/quiz/immagine.png","title":"Titolo","description":"Testo"})",
        "GET");
    // The first argument is the content id that ends the request path, the second the group. The
    // answer holds no group, so the leading 1 in the text shown can come only from this argument.
    home.rdm->StartTask(home.rdm->GameGetEditorialContentIdApiCoroutine(4, 1));
    ASSERT_TRUE(home.RunUntilLogged("Chiamata GameGetEditorialContentIdApiCoroutine API completata!"));
    EXPECT_EQ(home.specialContent.arrived, 1);
    EXPECT_EQ(home.specialContent.shown,
              std::vector<std::string>{"1|Titolo|Testo|assets/assetbundles/quiz/immagine.png"});
    EXPECT_EQ(home.navigator.Count("open pnlContenutoSpeciale"), 1);

    // The first run has already logged the same completion line. Without clearing it, the next
    // wait could end at once on the old line, before the second content arrives.
    LogSink::Clear();
    home.rdm->StartTask(home.rdm->GameGetEditorialContentIdApiCoroutine(4, 2));
    ASSERT_TRUE(home.RunUntilLogged("Chiamata GameGetEditorialContentIdApiCoroutine API completata!"));
    ASSERT_EQ(home.specialContent.shown.size(), 2u);
    EXPECT_EQ(home.specialContent.shown[1], "2|Titolo|Testo|assets/assetbundles/quiz/immagine.png");
}

TEST(ResponseProcessing, MissingBundleGivesNoImageAndNoCrash) {
    // Passing false builds a world whose asset bundle is not loaded.
    HomeWorld home(false);
    EXPECT_FALSE(ObjectStorageScript::assetBundle);
    home.rdm->responseGameRollApi =
        Parse<GameRollApiResponse>(Roll(2, "assets/assetbundles/sponsor/elemento1.png"));
    home.rdm->GameRollApi_Interno();
    EXPECT_EQ(ObjectStorageScript::logo, nullptr);
    EXPECT_EQ(ObjectStorageScript::advetising01, nullptr);
    // The sponsor id is still stored, which shows that the handler carried on with the roll
    // although its images could not be found.
    EXPECT_EQ(ObjectStorageScript::idSponsor, 5);
}
