// The home scene as built: every panel under pnlsHome by its field's name, the handler-named
// buttons, the child layouts the code walks by index, and the guarded button lists.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "games/GameIds.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/GameManagerHomeScript.h"
#include "hub/PnlFineGiocoHomeScript.h"
#include "hub/SceneManagerScript.h"
#include "tests/hub/HubWorld.h"

using hubtest::HubWorld;
using hubtest::Pnl;

TEST(HomeScene, EveryPanelSitsUnderPnlsHomeNamedAfterItsField) {
    HubWorld hub(false);
    CanvasManagerHomeScript& n = *hub.nav;
    // Pairs each panel reference with the object name it must have. Two names are not the field's
    // own: pnlTutorial and pnlPuntiMargheriteVerdi carry numbered names. pnlMenuLaterale is
    // reached through its gameObject, as the field is not itself a GameObject.
    const std::pair<GameObject*, const char*> panels[] = {
        {n.pnlGiocateDisponibili, "pnlGiocateDisponibili"},
        {n.pnlBenvenuto, "pnlBenvenuto"},
        {n.pnlVideoIntroduttivo, "pnlVideoIntroduttivo"},
        {n.pnlImpegnoBrivo, "pnlImpegnoBrivo"},
        {n.pnlCouponIntro, "pnlCouponIntro"},
        {n.pnlHome, "pnlHome"},
        {n.pnlHomePopup, "pnlHomePopup"},
        {n.pnlCaricamentoGioco, "pnlCaricamentoGioco"},
        {n.pnlTutorialGioco, "pnlTutorialGioco"},
        {n.pnlFineGioco, "pnlFineGioco"},
        {n.pnlMenuLaterale->gameObject(), "pnlMenuLaterale"},
        {n.pnlTutorial, "10.0PnlTutorial_10.4"},
        {n.pnlGiochi, "pnlGiochi"},
        {n.pnlPuntiMargheriteVerdi, "10.3PnlPuntiMargheriteVerdi_10.5"},
        {n.pnlLeTueGiocate, "pnlLeTueGiocate"},
        {n.pnlContenutiSpeciali, "pnlContenutiSpeciali"},
        {n.pnlContenutoSpeciale, "pnlContenutoSpeciale"},
        {n.pnlAssistenza, "pnlAssistenza"},
        {n.pnlClassificaSquadre, "pnlClassificaSquadre"},
        {n.pnlClassificaPersonale, "pnlClassificaPersonale"},
        {n.pnlLoadingGioco, "pnlLoadingGioco"},
        {n.pnlStartLoading, "pnlStartLoading"},
        {n.pnlLoadingAPI, "pnlLoadingAPI"},
        {n.pnlErrorAPI, "pnlErrorAPI"},
    };
    for (const auto& [panel, name] : panels) {
        // Stops at the first unset reference, since the next lines read through the pointer.
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_EQ(panel->name, name);
        // The parent must be pnlsHome itself, so a panel nested one level deeper fails even if its
        // name is right.
        EXPECT_EQ(panel->parent(), n.pnlsHome) << name;
        // Looking the panel up by path must give the same object as the field. A second object
        // with that name, found first, would fail here.
        EXPECT_EQ(hub.At(Pnl(name)), panel);
    }
    EXPECT_EQ(n.pnlsHome->Path(), "Canvas/pnlsHome");
    // These inner objects are checked by path alone: renaming one, or moving it under another
    // parent, breaks the lookup.
    for (const char* path :
         {"pnlHome/btnGiocaAnimationHome", "pnlHome/butterflyAnimHome", "pnlHome/flowerAnimHome",
          "pnlHome/flowerAnimHome/txtNameGameHome", "pnlHome/pnlDisableBtnsHome",
          "pnlHome/imgCardUtente/imgCoppeAnim", "pnlHome/imgCardUtente/imgMoneteAnim",
          "pnlHome/imgCardUtente/imgbandiere_03PnlHome",
          "pnlHome/numeroGiocatePending/numeroGiocatePending_03PnlHome",
          "pnlMenuLaterale/btnAssistenzaAndEscGame", "pnlMenuLaterale/btnEscOnlyGame",
          "pnlHomePopup/txtHomePopup", "pnlHomePopup/Pulsanti/Pnl031HomePopup_Btn02",
          "pnlCaricamentoGioco/Contenuto/ImgLoadingBarBG/imgLoadingBarCaricamentoGioco",
          "pnlCaricamentoGioco/Contenuto/txtPoweredByCaricamentoGioco",
          "pnlTutorialGioco/Contenuto/txtPoweredByTutorialGioco",
          "pnlContenutoSpeciale/txtPoweredByContenutoSpeciale"})
        EXPECT_NE(hub.At(Pnl(path)), nullptr) << path;
}

TEST(HomeScene, ButtonsCarryTheirHandlersNames) {
    HubWorld hub(false);
    // Full paths are needed because names repeat: Pnl10MenuLaterale_BtnEsciDalGioco sits under
    // both btnAssistenzaAndEscGame and btnEscOnlyGame, and each copy has to be there.
    for (const char* path : {"pnlHome/Pnl03Home_Btn01",
                             "pnlHome/Pnl03Home_Btn02",
                             "pnlHome/Pnl03Home_Btn04",
                             "pnlHome/Pnl03Home_Btn05",
                             "pnlMenuLaterale/Pnl10MenuLaterale_BtnGiochi",
                             "pnlMenuLaterale/Pnl10MenuLaterale_BtnTutorial",
                             "pnlMenuLaterale/Pnl10MenuLaterale_BtnPuntiMargheriteVerdi",
                             "pnlMenuLaterale/Pnl10MenuLaterale_BtnLeTueGiocate",
                             "pnlMenuLaterale/Pnl10MenuLaterale_BtnContenutiSpeciali",
                             "pnlMenuLaterale/Pnl10MenuLaterale_BtnClassificaPersonale",
                             "pnlMenuLaterale/Pnl10MenuLaterale_BtnClassificaSquadre",
                             "pnlMenuLaterale/btnAssistenzaAndEscGame/Pnl10MenuLaterale_BtnAssistenza",
                             "pnlMenuLaterale/btnAssistenzaAndEscGame/Pnl10MenuLaterale_BtnEsciDalGioco",
                             "pnlMenuLaterale/btnEscOnlyGame/Pnl10MenuLaterale_BtnEsciDalGioco",
                             "pnlMenuLaterale/imgIntestazione/Pnl10MenuLaterale_BtnReturnHome",
                             "pnlMenuLaterale/imgIntestazione/Pnl10MenuLaterale_BtnReturnLeft",
                             "pnlGiochi/Intestazione/Pnl10MenuLaterale_BtnChiudiOnlyForPnlGiochi",
                             "pnlAssistenza/Intestazione/Pnl10MenuLaterale_BtnChiudi",
                             "pnlContenutoSpeciale/Intestazione/Pnl10MenuLaterale_BtnChiudiContenutoSpeciale",
                             "pnlErrorAPI/imgErrore/ClosePnlErrorAPI_Btn01",
                             "pnlBenvenuto/Contenuto/Pnl00Benvenuto_Btn01",
                             "pnlCouponIntro/Contenuto/Pnl02CouponIntro_Btn01",
                             "pnlFineGioco/Contenuto/Pulsanti/Pnl09FineGioco_Btn01"}) {
        GameObject* o = hub.At(Pnl(path));
        ASSERT_NE(o, nullptr) << path;
        // The Button must be on the named object itself, as GetComponent does not look at its
        // children.
        EXPECT_NE(o->GetComponent<Button>(), nullptr) << path;
    }
    EXPECT_EQ(hub.Drive("text " + Pnl("pnlMenuLaterale/Pnl10MenuLaterale_BtnLeTueGiocate/Text")),
              "Le tue giocate");
    EXPECT_EQ(hub.Drive("text " + Pnl("pnlErrorAPI/imgErrore/ClosePnlErrorAPI_Btn01/Text")), "Chiudi");
}

TEST(HomeScene, ChildLayoutsTheCodeWalksByIndex) {
    HubWorld hub(false);
    CanvasManagerHomeScript& n = *hub.nav;
    // Goes by position, not by name: second child of the panel's first child. A new sibling placed
    // ahead of either one would shift the index and make this a different object.
    EXPECT_NE(RectTransform::Of(n.pnlCouponIntro->GetChild(0)->GetChild(1)), nullptr)
        << "the coupon's content rectangle";
    // First child, then second, then first again, the same shape as the path
    // Contenuto/Pulsanti/Pnl09FineGioco_Btn01 in the button test above. The name check below tells
    // whether the indices still land on that button.
    GameObject* button = n.pnlFineGioco->GetChild(0)->GetChild(1)->GetChild(0);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name, "Pnl09FineGioco_Btn01");
    // The button needs at least three children, since the one at index 2 is reached by position.
    EXPECT_NE(button->GetChild(2), nullptr);
    GameObject* pages = n.pnlTutorial->GetChild(1)->GetChild(0)->GetChild(0);
    // The count is asserted before the loop so that the indices 0 to 5 are valid. Each page must
    // then have ContenutoPagina as its first child, so decoration added to a page has to come
    // after it.
    ASSERT_EQ(pages->childCount(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pages->GetChild(i)->GetChild(0)->name, "ContenutoPagina");
}

TEST(HomeScene, GuardedButtonListsHoldDistinctButtonsWithTheTwoPositionsTheCodeRelyOn) {
    HubWorld hub(false);
    CanvasManagerHomeScript& n = *hub.nav;
    // Index 16 is read below, so the list needs at least 17 entries.
    ASSERT_GT(n.allBtns.size(), 16u);
    // Used twice: first to find a button listed twice in allBtns, then to make sure that no button
    // of allNotSoundBtns is in allBtns as well.
    std::set<Button*> seen;
    for (Button* b : n.allBtns) {
        ASSERT_NE(b, nullptr);
        // insert reports false in second when the pointer is already in the set, and the path
        // printed then names the repeated button.
        EXPECT_TRUE(seen.insert(b).second) << b->gameObject()->Path();
    }
    // Positions 4 and 16 are fixed. Adding or removing a button ahead of them in the list moves
    // them, so new buttons have to go after index 16.
    EXPECT_EQ(n.allBtns[4]->gameObject()->Path(), "Canvas/pnlsHome/pnlHome/Pnl03Home_Btn02");
    EXPECT_EQ(n.allBtns[16]->gameObject()->Path(),
              "Canvas/pnlsHome/pnlErrorAPI/imgErrore/ClosePnlErrorAPI_Btn01");
    EXPECT_FALSE(n.allNotSoundBtns.empty());
    for (Button* b : n.allNotSoundBtns) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(seen.count(b), 0u) << "a button is guarded once";
    }
}

// The hub's scene list follows the build list: each game whose scene is built is loaded by its id,
// every other id plays the placeholder; the labels are the games' own.
TEST(HomeScene, TheSceneListNamesEachBuiltGameAtItsIdAndThePlaceholderElsewhere) {
    // The list is set before the hub is made, so that the hub's scene list can follow it. Game 10
    // stands ahead of game 7 on purpose of the check: taking scenes in list order instead of by id
    // would give wrong names. The builders can be empty, as no game scene is loaded here.
    SceneManager::SetBuildList({{"Start", [](Scene&) {}}, {"Home", [](Scene&) {}},
                                {"Game10MatchThree", [](Scene&) {}}, {"Game07Bubbles", [](Scene&) {}}});
    HubWorld hub(false);
    const SceneManagerScript& list = *hub.nav->sceneManager;
    ASSERT_EQ(list.txtLists.size(), 13u);
    for (int id = 1; id <= 12; ++id) {
        SCOPED_TRACE(id);
        // Id 10 and id 7 expect their own scenes, and the other ten ids from 1 to 12 expect the
        // placeholder. The label checked below is the game's own in either case.
        const std::string expected = id == 10 ? "Game10MatchThree" : id == 7 ? "Game07Bubbles" : kPlaceholderGameSceneName;
        EXPECT_EQ(list.SceneName(id), expected);
        EXPECT_EQ(list.txtListsName.at(id), FindGame(id)->label);
    }
    EXPECT_EQ(list.txtListsName.at(kQuizGameId), "Quiz");
    // The build list is shared by the whole process, so it is put back for the tests that follow.
    SceneManager::Reset();
}

// The hub's game manager and end-of-play panel hold references the scene builder always sets: one
// left unset is a miswired scene, which stops at once naming the part instead of a launch or a
// count that silently does nothing.
TEST(HomeSceneDeathTest, AMiswiredGameManagerOrEndOfPlayPanelStopsNamingThePart) {
    // In this style the child process starts the test program again and runs this test up to the
    // death statement, instead of going on from a fork of the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // One way to break the scene: use removes a reference and then calls the code that needs it,
    // and message is the pattern the dying process must print to its error output.
    struct Miswired {
        const char* name;
        std::function<void(HubWorld&)> use;
        const char* message;
    };
    const Miswired cases[] = {
        {"a game manager without its scene list",
         [](HubWorld& hub) {
             auto* manager = hub.scene->FindObjectOfType<GameManagerHomeScript>(true);
             manager->sceneManager = nullptr;
             manager->LoadGameScene(1);
         },
         "the game manager has no scene list"},
        {"a game manager without its flower",
         [](HubWorld& hub) {
             auto* manager = hub.scene->FindObjectOfType<GameManagerHomeScript>(true);
             manager->flower = nullptr;
             manager->BtnTemporaleCambioGioco(2);
         },
         "the game manager has no flower"},
        {"an end-of-play panel without its score text",
         [](HubWorld& hub) {
             GameObject* holder = hub.scene->CreateObject("PnlFineGiocoProva");
             // The holder is switched off before the component is added, so the panel does not
             // start up with nothing wired. It is switched on again only once two references are
             // set, which leaves the score text as the missing part to be named.
             holder->SetActive(false);
             auto* panel = holder->AddComponent<PnlFineGiocoHomeScript>();
             // Borrows the references of the hub's own panel, so the new one differs by the part
             // left out.
             const auto* wired = hub.nav->pnlFineGiocoHome;
             panel->pnlPunteggioFinale = wired->pnlPunteggioFinale;
             panel->btnPunteggioFinale = wired->btnPunteggioFinale;
             holder->SetActive(true);
             // Lets frames run after the activation, so a stop that comes in the panel's first
             // frames is caught too, not just one during SetActive.
             hub.Advance(0.1);
         },
         "the end-of-play panel has no score text"},
    };
    for (const Miswired& c : cases) {
        SCOPED_TRACE(c.name);
        // The hub is built inside the statement, so it lives and dies in the child process. Each
        // case therefore starts from an unbroken scene, and the parent goes on to the next one.
        EXPECT_DEATH(
            {
                HubWorld hub(/*runToIdleHome=*/false);
                c.use(hub);
            },
            c.message);
    }
}
