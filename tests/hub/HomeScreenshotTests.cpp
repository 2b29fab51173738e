// Real renders of the home hub (offscreen OpenGL) with the generated art, compared with stored
// references: the idle home, the side menu open, the personal ranking and the error panel; the
// games list with its play and trial buttons; the end-of-play panel while it counts up; a rolled
// game's loading panel (bar part-filled, button locked) and its tutorial panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/render/Image.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/HomeScene.h"
#include "hub/PnlFineGiocoHomeScript.h"
#include "tests/engine/render/ScreenshotCompare.h"
#include "tests/hub/HubWorld.h"

using hubtest::HubWorld;
using hubtest::Pnl;
namespace gr = giostra::render;

namespace {
// A missing OpenGL context is recorded as a test failure before false is returned, so the caller's
// skip cannot hide it. Only GIOSTRA_NO_GL set to exactly "1" skips quietly; any other value, or
// none, goes on to ask for a renderer.
bool RequireGl() {
    const char* no = std::getenv("GIOSTRA_NO_GL");
    if (no && std::string(no) == "1") return false;
    auto r = Screenshot::OffscreenRenderer();
    EXPECT_TRUE(r) << "no OpenGL context: " << r.Error() << " (set GIOSTRA_NO_GL=1 to skip on purpose)";
    return static_cast<bool>(r);
}

// A failed capture is recorded but does not end the test: the caller gets an empty buffer and
// still makes its comparison, so the later states of the same test are visited too.
gr::PixelBuffer Shot() {
    auto shot = Screenshot::Capture();
    EXPECT_TRUE(shot) << shot.Error();
    return shot ? *shot : gr::PixelBuffer{};
}

// Handed to HubWorld as the sign-in step, to fill the user's answer before the home is drawn.
// Points are text with the thousands dot already in place, while numPending is a number. The
// ranking answer in the first test repeats the name, points and team badge in its third row, so
// change them together.
void Showcase(UsersAuthApiResponse& a) {
    a.user.name = "Giulia Rossi";
    a.userGame.points = "12.450";
    a.userGame.numPending = 2;
    a.team.name = "Lazio";
    a.team.position = 2;
    a.team.url3 = "assets/assetbundles/squadre/lazio.png";
    a.team.url4 = "assets/assetbundles/squadre/lazio_bandiere.png";
}

using ojson = nlohmann::ordered_json;

// A game of the seed content: its names, art and tutorial, as the backend sends them.
struct SeedGame {
    // Besides naming the game, the id is its content id in a roll and the two-digit prefix of its
    // art files.
    int id;
    // labelText and labelName are joined with nothing between them, so labelText must end in its
    // own space: "Tiro " and "con l'Arco" give "Tiro con l'Arco".
    const char *name, *labelText, *labelName, *tutorial1, *tutorial2, *tutorial3;
};
const SeedGame kArchery{2, "Arco", "Tiro ", "con l'Arco",
                        "Un tiro di prova e tre tiri validi a 50, 100 e 150 metri.",
                        "Trascina per mirare e guarda la traiettoria: occhio al vento!",
                        "Più ti avvicini al centro, più punti ottieni."};
const SeedGame kQuiz{6, "Quiz", "Il ", "Quiz", "Rispondi alla domanda dello sponsor.",
                     "Hai tre risposte: trova quella giusta al primo colpo.", "Più sei veloce, più punti ottieni."};
const SeedGame kMatchThree{10, "Tris", "Tris ", "di Frutta", "Scambia due frutti vicini per allinearne tre.",
                           "Le file di quattro o più creano frutti speciali.", "Raggiungi l'obiettivo del livello."};
const SeedGame kBubbles{7, "Bolle", "Scoppia ", "le Bolle", "Tocca le bolle che salgono per farle scoppiare.",
                        "Salva gli animali e raccogli i prodotti dello sponsor.", "Trenta bolle buone chiudono la partita."};

// Ids below ten get a leading zero to match the file names: id 2 with "sfondo" gives
// "assets/assetbundles/giochi/02_sfondo.png", and id 10 gives "10_sfondo.png" in the same folder.
std::string Asset(const SeedGame& g, const std::string& what) {
    return "assets/assetbundles/giochi/" + std::string(g.id < 10 ? "0" : "") + std::to_string(g.id) + "_" + what +
           ".png";
}

// Shared by the games list and by each roll, so a game shows the same three steps whichever answer
// they come from.
ojson Tutorial(const SeedGame& g) {
    // A braced list of pairs that each start with a string becomes a JSON object; ordered_json
    // keeps the keys in the order written here.
    return {{"title", "COME SI GIOCA"},
            {"gameName", std::string(g.labelText) + g.labelName},
            {"imageUrl", Asset(g, "tutorial_1")},
            {"imageUrl2", Asset(g, "tutorial_2")},
            {"imageUrl3", Asset(g, "tutorial_3")},
            {"text1", g.tutorial1},
            {"text2", g.tutorial2},
            {"text3", g.tutorial3},
            {"labelSponsorizzato", "Sponsorizzato da "},
            {"txtButton", "GIOCA"}};
}

// The roll of play `playId` of game `g`, sponsored by the seed's Pastificio Aurora.
ojson Roll(const SeedGame& g, int playId) {
    // Ends in a slash, so the file names below are appended directly.
    const std::string sponsor = "assets/assetbundles/sponsor/pastificio_aurora/";
    // gameId, contentId and the content's own id all take g.id; only the play's id comes from the
    // caller, and it is what ties a result to this roll.
    return {{"userPlayed", {{"id", playId}, {"gameId", g.id}, {"status", "pending"}, {"contentId", g.id}}},
            {"game", {{"points", 1.2}, {"percentPoints", 100}}},
            {"tutorial", Tutorial(g)},
            {"content",
             {{"id", g.id},
              {"poweredBy", "Powered by Pastificio Aurora"},
              {"groupId", 2},
              {"imageUrl", Asset(g, "caricamento")},
              {"detailUrl", ""},
              {"title", std::string(g.labelText) + g.labelName},
              {"description", "Preparati: la giostra sta per partire!"}}},
            {"labelLoading", "CARICAMENTO IN CORSO..."},
            {"sponsor",
             {{"id", 2},
              {"name", "Pastificio Aurora"},
              {"urlLogo", sponsor + "logo.png"},
              {"elementoGiostra1", sponsor + "elemento_1.png"},
              {"elementoGiostra2", sponsor + "elemento_2.png"},
              {"elementoGiostra3", sponsor + "elemento_3.png"},
              {"url1", sponsor + "logo_gioco.png"},
              {"url2", ""}}}};
}

// The games list: each game with its pending plays (ids from `firstPlayId` on).
std::string GamesList(const std::vector<std::pair<SeedGame, int>>& games, int firstPlayId) {
    // Starts as an explicit array, so a list with no games is sent as [] and not as null.
    ojson list = ojson::array();
    // One counter runs across all the games, so no two plays share an id. Starting at 900 with
    // counts 2, 0, 1 and 1, archery gets 900 and 901, match-three none, the quiz 902 and the
    // bubbles 903.
    int playId = firstPlayId;
    for (const auto& [g, pending] : games) {
        // Made an array up front for the same reason: match-three, with no play left, must still
        // carry an empty "plays" list.
        ojson plays = ojson::array();
        for (int i = 0; i < pending; ++i) plays.push_back(Roll(g, playId++));
        // "games" repeats the length of "plays". The two must agree, since one is the count and
        // the other holds the plays it counts.
        list.push_back({{"id", g.id},
                        {"name", g.name},
                        {"labelName", g.labelName},
                        {"labelText", g.labelText},
                        {"games", pending},
                        {"backgroundUrl", Asset(g, "sfondo")},
                        {"tutorial", Tutorial(g)},
                        {"plays", plays}});
    }
    return ojson{{"txtTitle", "I GIOCHI"},
                 {"txtAbstract", "Gioca le giocate in sospeso o prova i giochi"},
                 {"btnLabelDemo", "PROVA"},
                 {"btnLabelGioca", "GIOCA"},
                 {"list", list}}
        .dump();
}

// The hub on the generated art, signed in as the showcase user.
HubWorld::Options ShowcaseOptions() {
    HubWorld::Options options;
    options.generatedData = true;
    options.signIn = Showcase;
    return options;
}

// Opens the games list from the side menu: two archery plays waiting, match-three with none left
// (the grey trial button alone, centred), one quiz (no trial button), one bubble play.
void OpenGamesList(HubWorld& hub) {
    CanvasManagerHomeScript& nav = *hub.nav;
    // The answer is set up before the tap that makes the hub ask for it.
    hub.Answer("game/games/games", 200,
               GamesList({{kArchery, 2}, {kMatchThree, 0}, {kQuiz, 1}, {kBubbles, 1}}, 900));
    hub.Drive("tap " + Pnl("pnlHome/Pnl03Home_Btn02"));
    // The menu needs this time to slide in, and the press guard holds its buttons for a second
    // after the first tap; a tap sent earlier would find the button locked.
    hub.Advance(1.3);
    hub.Drive("tap " + Pnl("pnlMenuLaterale/Pnl10MenuLaterale_BtnGiochi"));
    // A panel is active from the start of its fade, so the alpha and the loading overlay are
    // checked as well. A failed ASSERT only returns from this helper, which is why callers wrap it
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(hub.RunUntil([&] {
        return nav.pnlGiochi->activeSelf() && nav.pnlGiochi->GetComponent<CanvasGroup>()->alpha == 1 &&
               !nav.pnlLoadingAPI->activeSelf();
    }));
    // Cards fill themselves on their first frame, after the panel is shown, so frames have to run
    // before they are inspected or drawn.
    hub.Advance(1.5);
}

// The blocks of a notice's card stand one under the other inside `area` (canvas units).
void ExpectBlocksWithin(GameObject* panel, const Rect& area, const std::string& what) {
    // Walks the children from top to bottom with y growing upward, keeping the bottom edge of the
    // last block in "above". With an area from 0 to 100, a first block spanning 70 to 100 passes,
    // and the next one may then reach no higher than 70. Only the vertical extent is checked; the
    // area's x range plays no part.
    GameObject* blocks = panel->Find("Contenuto/ContentRect");
    ASSERT_NE(blocks, nullptr) << what;
    // With no children the loop below would check nothing and the test would pass on an empty
    // card.
    ASSERT_GT(blocks->childCount(), 0u) << what;
    float above = area.yMax();
    for (const auto& block : blocks->children()) {
        const Rect r = RectTransform::Of(block.get())->canvasRect();
        // The 0.01 unit of slack here and below absorbs float rounding where two blocks touch
        // exactly.
        EXPECT_LE(r.yMax(), above + 0.01f)
            << what << ": " << block->name << " overlaps the one above or the top";
        EXPECT_GE(r.yMin(), area.yMin() - 0.01f) << what << ": " << block->name << " runs below its room";
        above = r.yMin();
    }
}

// The panel drawn last under the panels' parent, the one the user sees.
GameObject* TopPanel(CanvasManagerHomeScript* nav) {
    // Siblings are drawn in child order, so the last child covers the others. The parent must have
    // at least one child, or the index becomes -1.
    return nav->pnlsHome->GetChild(static_cast<int>(nav->pnlsHome->childCount()) - 1);
}
}  // namespace

// One hub passes through the four states in turn, each reached from the one before: the ranking is
// opened from the menu that the second picture shows, and the error comes up while the ranking is
// open. Moving a step changes what lies behind the later pictures.
TEST(HomeScreenshots, IdleHomeSideMenuPersonalRankingAndErrorPanel) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    HubWorld hub(ShowcaseOptions());
    // Ends the test before any comparison when the bundle did not load, so missing art is reported
    // as such and not as four differing pictures.
    ASSERT_TRUE(ObjectStorageScript::assetBundle) << "the generated local bundle";
    hub.Advance(1);
    EXPECT_TRUE(MatchesReference(Shot(), "hub_home"));

    hub.Drive("tap " + Pnl("pnlHome/Pnl03Home_Btn02"));
    hub.Advance(1.3);  // the slide, and the guard's second
    EXPECT_TRUE(MatchesReference(Shot(), "hub_menu"));

    hub.Answer("game/games/getUsersRanking", 200,
               R"({"txtTitle":"Classifica personale","btnLabel":"Torna alla home",
      "ranking":[
      {"order":"1","user":{"id":11,"name":"Luca","points":"15.900"},"team":{"url3":"assets/assetbundles/squadre/toscana.png"}},
      {"order":"2","user":{"id":12,"name":"Niccolò","points":"14.800"},"team":{"url3":"assets/assetbundles/squadre/puglia.png"}},
      {"order":"3","user":{"id":41,"name":"Giulia Rossi","points":"12.450"},"team":{"url3":"assets/assetbundles/squadre/lazio.png"}},
      {"order":"4","user":{"id":13,"name":"Sara","points":"11.700"},"team":{"url3":"assets/assetbundles/squadre/lombardia.png"}},
      {"order":"5","user":{"id":14,"name":"Marco","points":"9.250"},"team":{"url3":"assets/assetbundles/squadre/campania.png"}},
      {"order":"6","user":{"id":15,"name":"Chiara","points":"8.100"},"team":{"url3":"assets/assetbundles/squadre/piemonte.png"}}]})");
    hub.Drive("tap " + Pnl("pnlMenuLaterale/Pnl10MenuLaterale_BtnClassificaPersonale"));
    // The same three conditions as for the games list: shown, fully faded in and no loading
    // overlay left on top.
    ASSERT_TRUE(hub.RunUntil([&] {
        return hub.nav->pnlClassificaPersonale->activeSelf() &&
               hub.nav->pnlClassificaPersonale->GetComponent<CanvasGroup>()->alpha == 1 &&
               !hub.nav->pnlLoadingAPI->activeSelf();
    }));
    hub.Advance(1.5);
    EXPECT_TRUE(MatchesReference(Shot(), "hub_classifica_personale"));

    // The 500 status is what makes the hub raise its error panel; it has to be in place before the
    // help request goes out.
    hub.Answer("game/utilities/faq", 500, R"({"error":"guasto"})");
    // The handler is called directly, so this step does not need the menu's button to be within
    // reach of a tap while the ranking is showing.
    hub.nav->Pnl10MenuLaterale_BtnAssistenza();
    ASSERT_TRUE(hub.RunUntil([&] { return hub.nav->pnlErrorAPI->activeSelf(); }));
    hub.Advance(0.6);
    EXPECT_TRUE(MatchesReference(Shot(), "hub_errore"));
    Graphics::UseFontMetrics(false);
}

TEST(HomeScreenshots, GamesListWithPlayAndTrialButtons) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    HubWorld hub(ShowcaseOptions());
    ASSERT_NO_FATAL_FAILURE(OpenGamesList(hub));
    GameObject* cards = hub.At(Pnl("pnlGiochi/ScrollView/Viewport/Content"));
    ASSERT_NE(cards, nullptr);
    // Cards follow the order given to GamesList: 0 archery, 1 match-three, 2 quiz, 3 bubbles. The
    // fixed indices below rely on it.
    ASSERT_EQ(cards->childCount(), 4u);
    EXPECT_FALSE(cards->GetChild(1)->Find("btnGioca")->activeSelf()) << "no plays left: trial only";
    EXPECT_FALSE(cards->GetChild(2)->Find("btnProva")->activeSelf()) << "the quiz has no trial";
    EXPECT_TRUE(MatchesReference(Shot(), "hub_giochi"));

    Graphics::UseFontMetrics(false);
}

TEST(HomeScreenshots, EndOfPlayPanelMidCount) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    HubWorld hub(ShowcaseOptions());

    // A scored play of 45,234 points comes back from the quiz: the hub is built again and takes
    // its return path.
    ObjectStorageScript::isProva = false;
    // These static fields outlive the scene, which is how a game hands its result to the rebuilt
    // hub. They must be set before the scene loads, and the id must match the one in the setResult
    // answer.
    ObjectStorageScript::idGiocata = 901;
    // This is the score the game hands over; the panel counts up to the 54280 that the server's
    // answer gives instead.
    ObjectStorageScript::puntiPartitaAttuale = 45234;
    // Must be ready before the scene is built, because the hub sends the result on its return path
    // without any tap.
    hub.Answer("game/games/setResult", 200, R"({"userPlayed":{"id":901,"status":"done","points":54280},
      "creditsTotal":"38","credits":"2","pointsTotal":"66.730","points":"54.280","rank":"3°"})");
    // Loading replaces the scene that hub.nav was taken from, so the manager is looked up again in
    // the new one instead of being read from the hub.
    hub.scene = &SceneManager::LoadSceneNow("Home", BuildHomeScene);
    CanvasManagerHomeScript* nav = hub.scene->FindObjectOfType<CanvasManagerHomeScript>(true);
    ASSERT_NE(nav, nullptr);
    PnlFineGiocoHomeScript& end = *nav->pnlFineGiocoHome;
    ASSERT_TRUE(hub.RunUntil([&] { return end.pnlPunteggioFinale->activeSelf(); })) << "no answer to setResult";
    // The count starts two seconds later and lasts half a second: catch it about half way.
    ASSERT_TRUE(hub.RunUntil([&] { return end.totalPoints >= 54280 / 2; }));
    // With the wait above this pins the picture between 27140 and 54279, proving that the count
    // was still running when it was taken.
    EXPECT_LT(end.totalPoints, 54280);
    // The rank and both totals already show their final text while the score climbs. They come
    // from "rank", "pointsTotal" and "creditsTotal"; the 2 in "credits" is not what is expected
    // here.
    EXPECT_EQ(end.PosizioneClassifica->text(), "3°");
    EXPECT_EQ(end.txtTotalPoints->text(), "66.730");
    EXPECT_EQ(end.txtMargheriteVerdi->text(), "38");
    EXPECT_TRUE(MatchesReference(Shot(), "hub_fine_gioco"));
    Graphics::UseFontMetrics(false);
}

TEST(HomeScreenshots, ARolledGamesLoadingAndTutorialPanels) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    HubWorld hub(ShowcaseOptions());
    CanvasManagerHomeScript& nav = *hub.nav;
    // The games list names the rolled game on the popup.
    ASSERT_NO_FATAL_FAILURE(OpenGamesList(hub));

    // Back to the home, then the play button rolls archery.
    hub.Drive("tap " + Pnl("pnlGiochi/Intestazione/Pnl10MenuLaterale_BtnChiudiOnlyForPnlGiochi"));
    auto* play = nav.btnGiocaAnimationHome->GetComponent<Button>();
    // The play button being usable is not enough by itself: the overlay that blocks the home's
    // buttons must be gone, and the games list must no longer be the top panel, or the tap would
    // not land on the home.
    ASSERT_TRUE(hub.RunUntil([&] {
        return nav.btnGiocaAnimationHome->activeInHierarchy() && play->IsInteractable() &&
               !nav.pnlDisableBtnsHome->activeSelf() && TopPanel(&nav) != nav.pnlGiochi;
    }));
    // Play 900 is the first archery play of the list opened above, so both answers describe the
    // same pending play.
    hub.Answer("game/games/roll", 200, Roll(kArchery, 900).dump());
    ASSERT_EQ(hub.Drive("tap " + Pnl("pnlHome/btnGiocaAnimationHome")), "ok");
    // The popup is active as soon as it starts to unfold; its button can be touched only at full
    // scale.
    ASSERT_TRUE(hub.RunUntil(
        [&] { return nav.pnlHomePopup->activeSelf() && nav.pnlHomePopup->transform().localScale.x >= 1; }));
    ASSERT_EQ(hub.Drive("tap " + Pnl("pnlHomePopup/Pulsanti/Pnl031HomePopup_Btn01")), "ok");
    // The bar waits 2.5 s, then fills over 5 s: 2.5 s after that it is half full, the button locked.
    hub.Advance(2.5 + 2.5);
    // The tolerance of 0.05 allows a quarter of a second either way on a bar that takes five
    // seconds.
    EXPECT_NEAR(nav.imgLoadingBarCaricamentoGioco->fillAmount(), 0.5, 0.05);
    EXPECT_FALSE(nav.btn01CaricamentoGioco->IsInteractable());
    EXPECT_TRUE(nav.lblBtn01CaricamentoGiocoDisable->activeSelf());
    // The locked label stands over the button's own caption (drawn after it), not beside it.
    GameObject* loadingButton = nav.btn01CaricamentoGioco->gameObject();
    EXPECT_EQ(loadingButton->GetChild(static_cast<int>(loadingButton->childCount()) - 1),
              nav.lblBtn01CaricamentoGiocoDisable);
    // The blocks fill the card between its top and the bar's caption.
    {
        const Rect card = RectTransform::Of(nav.pnlCaricamentoGioco->Find("Contenuto"))->canvasRect();
        const Rect caption = RectTransform::Of(nav.txtLoadingBarCaricamentoGioco->gameObject())->canvasRect();
        // The room for the blocks runs from the top edge of the bar's caption up to the top of the
        // card, both in canvas units, so a block that grows too tall is caught before it covers
        // the caption.
        ExpectBlocksWithin(nav.pnlCaricamentoGioco,
                           Rect::MinMax({card.x, caption.yMax()}, {card.xMax(), card.yMax()}), "loading");
    }
    EXPECT_TRUE(MatchesReference(Shot(), "hub_caricamento"));

    // Lets the second half of the bar run out, which is what unlocks the button.
    ASSERT_TRUE(hub.RunUntil([&] { return nav.btn01CaricamentoGioco->IsInteractable(); }));
    EXPECT_FALSE(nav.lblBtn01CaricamentoGiocoDisable->activeSelf()) << "unlocked: the caption shows again";
    EXPECT_EQ(loadingButton->GetComponentInChildren<Text>()->text(), "Continua");
    ASSERT_EQ(hub.Drive("tap " + Pnl("pnlCaricamentoGioco/Contenuto/Pnl06CaricamentoGioco_Btn01")), "ok");
    // Waits for the whole hand-over: the tutorial on top and opaque, and the loading panel
    // switched off. Either panel seen half-way would spoil the picture.
    ASSERT_TRUE(hub.RunUntil([&] {
        return TopPanel(&nav) == nav.pnlTutorialGioco &&
               nav.pnlTutorialGioco->GetComponent<CanvasGroup>()->alpha == 1 &&
               !nav.pnlCaricamentoGioco->activeSelf();
    }));
    hub.Advance(1.0);
    {
        GameObject* card = nav.pnlTutorialGioco->Find("Contenuto");
        const Rect room = RectTransform::Of(card)->canvasRect();
        const Rect button = RectTransform::Of(card->Find("Pnl07TutorialGioco_Btn01"))->canvasRect();
        // Here the button's top edge is the lower limit, so a long third step that would run under
        // the button fails the check.
        ExpectBlocksWithin(nav.pnlTutorialGioco,
                           Rect::MinMax({room.x, button.yMax()}, {room.xMax(), room.yMax()}), "tutorial");
    }
    EXPECT_TRUE(MatchesReference(Shot(), "hub_tutorial"));
    Graphics::UseFontMetrics(false);
}
