// The hub's navigator through the automation driver and direct calls on the headless clock,
// with the real request component talking to a scripted HTTPS backend on loopback.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "host/ObjectStorageScript.h"
#include "hub/AnimationPnlHomeScript.h"
#include "hub/ApplicationQuit.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/InventoryObjectsDisplayScript.h"
#include "tests/hub/HubWorld.h"

using hubtest::HubWorld;
using hubtest::Pnl;

namespace {
// Prefix of the driver paths to the side menu's buttons; the tests append a slash and the button's
// name.
const std::string kMenu = Pnl("pnlMenuLaterale");

// Walks the siblings from the last to the first and compares the first active one with the panel,
// because a later sibling lies over an earlier one. Inactive panels higher in the stack are
// skipped, so a panel can be on top here without having the last index. The panel must have a
// parent.
bool IsTopActivePanel(GameObject* panel) {
    GameObject* parent = panel->parent();
    for (int i = static_cast<int>(parent->childCount()) - 1; i >= 0; --i) {
        GameObject* child = parent->GetChild(i);
        if (child->activeSelf()) return child == panel;
    }
    // Reached only when no sibling is active, the panel itself included.
    return false;
}

// The anchored x tells the menu's state: 0 is fully shown, 1080 is out of view, and anything
// between is a slide in progress.
float MenuX(HubWorld& hub) {
    return hub.nav->pnlMenuLaterale->anchoredPosition().x;
}

// Opens the side menu through the home's toggle, as a player would. A failed ASSERT here only
// leaves this helper, not the calling test, so the test goes on and its own checks must catch a
// menu that did not open.
void OpenMenu(HubWorld& hub) {
    ASSERT_EQ(hub.Drive("tap " + Pnl("pnlHome/Pnl03Home_Btn02")), "ok");
    hub.Advance(1.1);  // the slide, and the guard's second
    ASSERT_EQ(MenuX(hub), 0);
}

// Counts the log lines equal to the whole text, each comparison adding 0 or 1. It serves where the
// number of occurrences matters, which a plain Contains cannot tell.
int Count(const std::string& line) {
    int n = 0;
    for (const LogLine& l : LogSink::Lines()) n += l.text == line;
    return n;
}
}  // namespace

// The checks run right after construction without advancing the clock, because a HubWorld with
// default options has already played the start-up through to the idle home.
TEST(HomeNavigation, StartUpShowsTheHomeFilledAndUnblocksItsButtons) {
    HubWorld hub;
    EXPECT_TRUE(LogSink::Contains("Start Home page"));
    EXPECT_EQ(hub.Sent("game/games/games").size(), 1u)
        << "the start-up fills the games list without opening it";
    EXPECT_EQ(hub.Drive("text " + Pnl("pnlHome/imgCardUtente/txtNomeUtente_03PnlHome")), "Anna");
    EXPECT_EQ(hub.Drive("text " + Pnl("pnlHome/imgGiri/txtNumGiriADisposizione_03PnlHome")),
              "HAI 3 GIRI A DISPOSIZIONE");
    EXPECT_EQ(hub.Drive("active " + Pnl("pnlStartLoading")), "false");
    // This flag is static, so it outlives the scene. Once the first start has cleared it, a later
    // hub load takes the shorter start.
    EXPECT_FALSE(ObjectStorageScript::isFirstTimePnlHome);
    EXPECT_TRUE(IsTopActivePanel(hub.nav->pnlHome));
    // The active butterfly is the mark of the idle home; the recovery after an error looks at it
    // too.
    EXPECT_EQ(hub.Drive("active " + Pnl("pnlHome/butterflyAnimHome")), "true");
    EXPECT_EQ(hub.Drive("interactable " + Pnl("pnlHome/btnGiocaAnimationHome")), "true")
        << "three turns left";
    EXPECT_TRUE(LogSink::Contains("numeroGiriRuota: 3"));
    EXPECT_EQ(hub.Drive("active " + Pnl("pnlHome/pnlDisableBtnsHome")), "false");
    EXPECT_EQ(MenuX(hub), 1080);
}

// Table-driven: each row scripts the backend, opens the menu, taps one button, waits for the
// screen and then closes it. Every row builds its own HubWorld, so panel order, request counts and
// the last opened panel do not carry over from the previous row.
TEST(HomeNavigation, EachSideMenuButtonSendsItsRequestAndOpensItsScreen) {
    struct Case {
        const char* button;
        const char* endpoint;  // empty: no request
        const char* answer;
        const char* screen;
        const char* completed;
    };
    // The endpoint must match the request the button sends, and the completed text must match the
    // log line written after the answer. Empty strings mark the tutorial, which opens without a
    // request.
    const Case cases[] = {
        {"Pnl10MenuLaterale_BtnGiochi", "game/games/games",
         R"({"txtTitle":"Giochi","list":[{"id":7,"name":"Bolle","games":2},{"id":3,"name":"Barattoli","games":0}]})",
         "pnlGiochi", "Chiamata GameGamesApiCoroutine API completata!"},
        {"Pnl10MenuLaterale_BtnPuntiMargheriteVerdi", "game/utilities/getCountCredits",
         R"({"title":"Margherite verdi","description":"Le tue margherite","credits":"12","labelButton":"Ok"})",
         "10.3PnlPuntiMargheriteVerdi_10.5", "Chiamata GameGetCountCreditsCoroutine API completata!"},
        {"Pnl10MenuLaterale_BtnLeTueGiocate", "game/games/history",
         R"({"items":[{"date":"02/05/2024","list":[{"type":"game","name":"Bolle","points":"120"}]}]})",
         "pnlLeTueGiocate", "Chiamata GameHistoryApiCoroutine API completata!"},
        {"Pnl10MenuLaterale_BtnContenutiSpeciali", "game/utilities/getListEditorialContent/",
         R"({"txtTitle":"Speciali","bntLabel":"Apri","items":[{"id":4,"groupId":2,"title":"Ricette"}]})",
         "pnlContenutiSpeciali", "Chiamata GameGetListEditorialContentApiCoroutine API completata!"},
        {"btnAssistenzaAndEscGame/Pnl10MenuLaterale_BtnAssistenza", "game/utilities/faq",
         R"({"txtTitle":"Aiuto","questions":[{"question":"Come si gioca?","answer":"Gira la ruota."}]})",
         "pnlAssistenza", "Chiamata GameFaqApiCoroutine API completata!"},
        {"Pnl10MenuLaterale_BtnClassificaPersonale", "game/games/getUsersRanking",
         R"({"ranking":[{"order":"1","user":{"name":"Luca","points":"900"}}]})", "pnlClassificaPersonale",
         "Chiamata GameGetUsersRankingApiCoroutineAPI completata!"},
        {"Pnl10MenuLaterale_BtnClassificaSquadre", "game/games/getTeamsRanking",
         R"({"txtTitle":"Squadre","teams":[{"name":"Lazio","position":1,"points":5000,"distribution":0.25}]})",
         "pnlClassificaSquadre", "Chiamata GameGetTeamsRankingApiCoroutineAPI completata!"},
        {"Pnl10MenuLaterale_BtnTutorial", "", "", "10.0PnlTutorial_10.4", ""},
    };
    for (const Case& c : cases) {
        // Adds the button's name to any failure message, since all the rows share the same checks.
        SCOPED_TRACE(c.button);
        HubWorld hub;
        // The dereference reads the first character, which is the terminator for an empty
        // endpoint, so the tutorial row scripts nothing. The answer has to be in place before the
        // tap sends the request.
        if (*c.endpoint) hub.Answer(c.endpoint, 200, c.answer);
        // A baseline is needed because the start-up has already asked for the games list once:
        // that row goes from 1 to 2, the other requests are counted from their own starting value.
        const size_t before = *c.endpoint ? hub.Sent(c.endpoint).size() : 0;
        OpenMenu(hub);
        ASSERT_EQ(hub.Drive("tap " + kMenu + "/" + c.button), "ok");
        GameObject* screen = hub.At(Pnl(c.screen));
        ASSERT_NE(screen, nullptr);
        // Three things end at different times: the panel is activated, its fade reaches full
        // opacity, and the loading overlay goes off. Checking the stack earlier could find the
        // overlay still on top.
        ASSERT_TRUE(hub.RunUntil([&] {
            return screen->activeSelf() && screen->GetComponent<CanvasGroup>()->alpha == 1 &&
                   !hub.nav->pnlLoadingAPI->activeSelf();
        }));
        if (*c.endpoint) {
            EXPECT_EQ(hub.Sent(c.endpoint).size(), before + 1);
            EXPECT_TRUE(LogSink::Contains(c.completed));
        }
        EXPECT_EQ(hub.nav->GetLastOpenedPanel(), screen);
        EXPECT_TRUE(IsTopActivePanel(screen));
        EXPECT_FALSE(hub.nav->pnlMenuLaterale->gameObject()->activeSelf())
            << "the menu goes away under the screen";
        EXPECT_TRUE(hub.nav->pnlHome->activeSelf()) << "the home stays right below";
        // The home is placed one index under the screen, so that closing the screen uncovers the
        // home and not some other panel.
        EXPECT_EQ(hub.nav->pnlHome->GetSiblingIndex(), screen->GetSiblingIndex() - 1);
        hub.Advance(1);  // the guard's second

        // Its close button closes it and the home is on top again.
        ASSERT_EQ(hub.Drive("tap " + Pnl(std::string(c.screen) + "/Intestazione/" +
                                         (std::string(c.screen) == "pnlGiochi"
                                              ? "Pnl10MenuLaterale_BtnChiudiOnlyForPnlGiochi"
                                              : "Pnl10MenuLaterale_BtnChiudi"))),
                  "ok");
        // The closing sequence does its last work 1.5 seconds after the tap, so 1.6 seconds leaves
        // a few frames to spare.
        hub.Advance(1.6);
        EXPECT_FALSE(screen->activeSelf());
        EXPECT_EQ(screen->GetSiblingIndex(), 0) << "the closed screen goes to the bottom";
        EXPECT_TRUE(IsTopActivePanel(hub.nav->pnlHome));
    }
}

// Covers three ways a screen gets its content: rows built from an answer, fixed tutorial pages
// built on opening, and a points screen whose display component must not build anything.
TEST(HomeNavigation, ScreensBuildTheirListsTheTutorialSixPagesAndThePointsScreenNone) {
    HubWorld hub;
    hub.Answer("game/games/history", 200,
               R"({"items":[{"date":"01/05","list":[{"type":"game","name":"Bolle","points":"5"}]},)"
               R"({"date":"02/05","list":[{"type":"game","name":"Serpente","points":"7"}]}]})");
    hub.Drive("tap " + Pnl("pnlHome/Pnl03Home_Btn02"));
    hub.Advance(1.1);
    hub.Drive("tap " + kMenu + "/Pnl10MenuLaterale_BtnLeTueGiocate");
    ASSERT_TRUE(hub.RunUntil(
        [&] { return hub.nav->pnlLeTueGiocate->activeSelf() && !hub.nav->pnlLoadingAPI->activeSelf(); }));
    hub.Advance(0.2);
    GameObject* content = hub.At(Pnl("pnlLeTueGiocate/ScrollView/Viewport/Content"));
    // Rows waiting to be destroyed can still be among the children, so they are left out of the
    // count. The answer holds two dates, hence two day rows, whatever the number of entries in
    // each day.
    int days = 0;
    for (const auto& row : content->children())
        days += row->name == "ContentLeTueGiocate" && !row->IsDestroyQueued();
    EXPECT_EQ(days, 2);

    // Called directly, without the menu and without a request. The build counts are read before
    // the clock moves, so the pages must be built within this call.
    hub.nav->ActivatesSpecificHomeMenuPnl(hub.nav->pnlTutorial);
    for (int i = 0; i < 6; ++i) {
        // The same descent as the text path further down, taken by position: the scroll view, its
        // viewport, its content, page i, then the page's own content. Reordering the children of
        // the tutorial panel breaks this lookup.
        GameObject* page =
            hub.nav->pnlTutorial->GetChild(1)->GetChild(0)->GetChild(0)->GetChild(i)->GetChild(0);
        auto* display = page->GetComponentInChildren<InventoryObjectsDisplayScript>();
        ASSERT_NE(display, nullptr) << "page " << i;
        EXPECT_EQ(display->buildCount(), 1) << "page " << i;
    }
    hub.Advance(0.2);
    EXPECT_EQ(
        hub.Drive("text " + Pnl("10.0PnlTutorial_10.4/ScrollView/Viewport/Content/Pagina3/ContenutoPagina/"
                                "Colonna/ContentTextImage/Text")),
        "Scala la classifica");

    auto* pointsDisplay =
        hub.nav->pnlPuntiMargheriteVerdi->GetComponentInChildren<InventoryObjectsDisplayScript>(true);
    ASSERT_NE(pointsDisplay, nullptr);
    hub.nav->ActivatesSpecificHomeMenuPnl(hub.nav->pnlPuntiMargheriteVerdi);
    EXPECT_TRUE(hub.nav->pnlPuntiMargheriteVerdi->activeSelf());
    EXPECT_EQ(pointsDisplay->buildCount(), 0) << "its texts are written directly";
}

// A tap on a guarded button makes the guarded buttons not interactable for a second, which is what
// stops a double tap from sending a second request. The exemption goes by position in allBtns, so
// the order of that list is part of the behaviour.
TEST(HomeNavigation, TwoTapsWithinASecondSendOneRequestExceptOnTheButtonAtPosition4) {
    HubWorld hub;
    hub.Answer("game/games/getUsersRanking", 200, R"({"ranking":[]})");
    // Index 16 is read just below, so the list needs at least 17 entries; the ASSERT stops the
    // test before an out-of-range access.
    ASSERT_GE(hub.nav->allBtns.size(), 17u);
    // Ties positions to names: inserting a button earlier in the list would shift the exemption to
    // another button, and this line shows it.
    ASSERT_EQ(hub.nav->allBtns[4]->gameObject()->name, "Pnl03Home_Btn02");
    ASSERT_EQ(hub.nav->allBtns[16]->gameObject()->name, "ClosePnlErrorAPI_Btn01");

    const std::string personal = Pnl("pnlHome/Pnl03Home_Btn04");
    EXPECT_EQ(hub.Drive("tap " + personal), "ok");
    EXPECT_EQ(hub.Drive("interactable " + personal), "false");
    EXPECT_EQ(hub.Drive("interactable " + Pnl("pnlHome/Pnl03Home_Btn05")), "false")
        << "every guarded button waits";
    EXPECT_EQ(hub.Drive("interactable " + Pnl("pnlHome/Pnl03Home_Btn02")), "true")
        << "position 4 never waits";
    // Half a second is inside the guard's second. The result of the next tap is not checked, since
    // the number of requests sent is what counts.
    hub.Advance(0.5);
    hub.Drive("tap " + personal);
    ASSERT_TRUE(hub.RunUntil([&] {
        return hub.nav->pnlClassificaPersonale->activeSelf() && !hub.nav->pnlLoadingAPI->activeSelf();
    }));
    hub.Advance(1);
    EXPECT_EQ(hub.Sent("game/games/getUsersRanking").size(), 1u);
    EXPECT_EQ(hub.Drive("interactable " + personal), "true") << "a second later it works again";

    // The menu toggle at position 4: the second tap within the second acts too.
    HubWorld other;
    const std::string toggle = Pnl("pnlHome/Pnl03Home_Btn02");
    EXPECT_EQ(other.Drive("tap " + toggle), "ok");
    // Long enough for the half-second slide to end but shorter than the guard's second, so the
    // next tap would be ignored if this button were guarded.
    other.Advance(0.6);
    EXPECT_EQ(MenuX(other), 0);
    other.nav->MoveChildToFirstPosition(
        other.nav->pnlMenuLaterale->gameObject());  // uncover the home's toggle
    EXPECT_EQ(other.Drive("tap " + toggle), "ok");
    other.Advance(0.6);
    EXPECT_EQ(MenuX(other), 1080) << "the second tap closed it";
}

// The toggle decides by position alone: at x 1080 it slides the menu in, at any other x it slides
// it out. There is no separate record of the direction, so a menu caught while moving either way
// goes out. The methods are called directly, which keeps the button guard out of the timing.
TEST(HomeNavigation, MenuToggleTestsTheCurrentXSoAMenuCaughtMidSlideSlidesOutAgain) {
    HubWorld hub;
    GameObject* menu = hub.nav->pnlMenuLaterale->gameObject();
    hub.nav->Pnl03Home_Btn02();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(IsTopActivePanel(menu));
    // Halfway through the half-second slide, so x has to be strictly between the two ends.
    hub.Advance(0.25);
    EXPECT_GT(MenuX(hub), 0);
    EXPECT_LT(MenuX(hub), 1080);
    hub.nav->Pnl03Home_Btn02();  // caught sliding in: out again
    hub.Advance(0.5);
    EXPECT_EQ(MenuX(hub), 1080);
    EXPECT_TRUE(menu->activeSelf());
    // Brings the time since the closing toggle to 0.5 + 0.6 = 1.1 seconds, just past the
    // deactivation. The slide ends half a second before the menu is switched off, which is why it
    // was still active above.
    hub.Advance(0.6);
    EXPECT_FALSE(menu->activeSelf()) << "deactivated a second after the close";

    // Open, then caught while sliding out: the toggle slides it out again.
    hub.nav->Pnl03Home_Btn02();
    // The toggle also has to reactivate the menu here, since the previous close had switched it
    // off.
    hub.Advance(0.6);
    ASSERT_EQ(MenuX(hub), 0);
    hub.nav->Pnl03Home_Btn02();
    hub.Advance(0.2);
    // Remembered so that the next check can tell the direction: a menu turned back in would have a
    // smaller x a tenth of a second later.
    const float caught = MenuX(hub);
    EXPECT_GT(caught, 0);
    EXPECT_LT(caught, 1080);
    hub.nav->Pnl03Home_Btn02();
    hub.Advance(0.1);
    EXPECT_GT(MenuX(hub), caught) << "still going out";
    hub.Advance(0.5);
    EXPECT_EQ(MenuX(hub), 1080);

    // Back arrow: slides out over half a second and stays active.
    hub.nav->Pnl03Home_Btn02();
    // The two toggles out above have left deactivations due about a second after them. Reopening
    // has to keep them from hiding the menu during this wait.
    hub.Advance(1.1);
    hub.nav->Pnl10MenuLaterale_BtnReturnLeft();
    hub.Advance(0.25);
    // Half of the half-second slide covers half of 1080. A frame of 1/60 second moves the menu
    // 1080 / 30 = 36 units, so a tolerance of 40 allows for one frame.
    EXPECT_NEAR(MenuX(hub), 540, 40);
    // Waits well past the second after which the toggle would have switched the menu off, to show
    // that the back arrow has no such step.
    hub.Advance(1.5);
    EXPECT_EQ(MenuX(hub), 1080);
    EXPECT_TRUE(menu->activeSelf());
}

// Opened at 0, closed at 0.6 and reopened at 1.2 seconds, while the close's deactivation is due at
// 1.6. The check at 2.2 comes after that moment, so a deactivation left running would have hidden
// the open menu.
TEST(HomeNavigation, ReopeningTheMenuJustAfterClosingItKeepsItShown) {
    HubWorld hub;
    GameObject* menu = hub.nav->pnlMenuLaterale->gameObject();
    hub.nav->Pnl03Home_Btn02();
    hub.Advance(0.6);
    hub.nav->Pnl03Home_Btn02();
    hub.Advance(0.6);  // out, but the deactivation is still due
    ASSERT_EQ(MenuX(hub), 1080);
    hub.nav->Pnl03Home_Btn02();
    hub.Advance(1.0);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(MenuX(hub), 0);
}

// The exit flag links the two failures. The first error panel raises it for a second; while it is
// up, a new error shows no panel and a request for the overlay starts the recovery task. The
// recovery switches the overlay off, then refreshes the home only if the butterfly is missing.
TEST(HomeNavigation, TwoFailuresWithinASecondShowOneErrorPanelAndTheSecondRunsTheRecoveryTask) {
    HubWorld hub;
    hub.Answer("game/utilities/faq", 500, R"({"error":"guasto"})");
    hub.Answer("game/utilities/getCountCredits", 500, R"({"error":"guasto"})");
    // Not used by the first recovery, which must send no home request; it answers the one at the
    // end of the test.
    hub.Answer("user/users/home", 200, R"({"user":{"name":"Anna"},"userGame":{"numGiocate":3}})");
    hub.nav->Pnl10MenuLaterale_BtnAssistenza();
    ASSERT_TRUE(hub.RunUntil([&] { return LogSink::Contains("Attivato pannello ErrorAPI"); }));
    EXPECT_TRUE(hub.nav->pnlErrorAPI->activeSelf());
    EXPECT_TRUE(IsTopActivePanel(hub.nav->pnlErrorAPI));
    EXPECT_TRUE(hub.nav->pnlLoadingAPI->activeSelf())
        << "the failed call leaves the overlay to the error panel";
    EXPECT_TRUE(ObjectStorageScript::isBtnExtitHomePressed);

    // A second call within the second: its overlay request runs the recovery task, its failure no panel.
    hub.nav->Pnl10MenuLaterale_BtnPuntiMargheriteVerdi();
    // Taken right after the call, because asking for the overlay is what starts the recovery's 1.5
    // seconds. The failure itself arrives later and must not move that moment.
    const double second = Time::time;
    ASSERT_TRUE(
        hub.RunUntil([&] { return LogSink::Contains("Errore chiamata GameGetCountCreditsCoroutine"); }));
    EXPECT_EQ(Count("Attivato pannello ErrorAPI"), 1);
    ASSERT_TRUE(hub.RunUntil([&] { return !hub.nav->pnlLoadingAPI->activeSelf(); }));
    EXPECT_NEAR(Time::time - second, 1.5, 2.0 / 60) << "the recovery switches the overlay off after 1.5 s";
    // Gives a wrongly started home refresh time to show up, and takes the clock past the second
    // after which the flag is cleared.
    hub.Advance(1.5);
    EXPECT_EQ(hub.Sent("user/users/home").size(), 0u)
        << "the idle home's butterfly is there: the recovery ends";
    EXPECT_FALSE(ObjectStorageScript::isBtnExtitHomePressed) << "cleared a second after the panel";
    EXPECT_TRUE(LogSink::Contains("Disattivato booleano isBtnExtitHomePressed"));

    // Without the butterfly the recovery refreshes the home and starts the idle home again.
    hub.nav->butterflyAnimHome->SetActive(false);
    // The flag is up only for the duration of the next call, so the choice of the recovery must be
    // made inside the call and not in a later frame.
    ObjectStorageScript::isBtnExtitHomePressed = true;
    hub.nav->ActiveDeactivePnlLoadingAPI(true);
    ObjectStorageScript::isBtnExtitHomePressed = false;
    // No home request had been counted before, so exactly one belongs to this recovery. The
    // butterfly comes back only afterwards, hence the second wait.
    ASSERT_TRUE(hub.RunUntil([&] { return hub.Sent("user/users/home").size() == 1; }));
    ASSERT_TRUE(hub.RunUntil([&] { return hub.nav->butterflyAnimHome->activeSelf(); }));
}

// The panel folds in height alone: its y scale goes between 0 and 1 while x stays 1. The button's
// work is a one-second wait followed by a quarter-second fold.
TEST(HomeNavigation, ErrorPanelButtonFoldsItAndHidesTheOverlay) {
    HubWorld hub;
    hub.Answer("game/utilities/faq", 500, R"({"error":"guasto"})");
    hub.nav->Pnl10MenuLaterale_BtnAssistenza();
    ASSERT_TRUE(hub.RunUntil([&] { return hub.nav->pnlErrorAPI->activeSelf(); }));
    hub.Advance(0.3);
    EXPECT_EQ(hub.nav->pnlErrorAPI->transform().localScale, Vector3(1, 1, 0))
        << "unfolded in a quarter second";
    hub.Advance(0.8);
    EXPECT_EQ(hub.Drive("tap " + Pnl("pnlErrorAPI/imgErrore/ClosePnlErrorAPI_Btn01")), "ok");
    hub.Advance(0.9);
    EXPECT_TRUE(hub.nav->pnlLoadingAPI->activeSelf()) << "the button waits a second first";
    // That makes 1.4 seconds since the tap, past the second of waiting and the quarter second of
    // folding, 1.25 in all.
    hub.Advance(0.5);
    EXPECT_FALSE(hub.nav->pnlLoadingAPI->activeSelf());
    EXPECT_EQ(hub.nav->pnlErrorAPI->transform().localScale, Vector3(1, 0, 0));
}

// With no panel to close, the close button still has to end the overlay, and it must do so without
// restacking or switching any other panel.
TEST(HomeNavigation, ClosingWithNoLastOpenedPanelOnlySwitchesTheOverlayOffAfterOneAndAHalfSeconds) {
    HubWorld hub;
    ASSERT_EQ(hub.nav->GetLastOpenedPanel(), nullptr);
    hub.nav->ActiveDeactivePnlLoadingAPI(true);
    // Taken after the overlay is switched on, so that the changes made by that call are not
    // mistaken for changes made by the close. Each entry keeps its index, which lets the loop
    // below check order and active state together.
    std::vector<std::pair<GameObject*, bool>> before;
    for (const auto& child : hub.nav->pnlsHome->children())
        before.emplace_back(child.get(), child->activeSelf());
    hub.nav->Pnl10MenuLaterale_BtnChiudi();
    // 1.45 and then 1.55 seconds lie on either side of the 1.5-second delay.
    hub.Advance(1.45);
    EXPECT_TRUE(hub.nav->pnlLoadingAPI->activeSelf());
    hub.Advance(0.1);
    EXPECT_FALSE(hub.nav->pnlLoadingAPI->activeSelf());
    for (size_t i = 0; i < before.size(); ++i) {
        // The overlay is the one panel that is expected to change.
        if (before[i].first == hub.nav->pnlLoadingAPI) continue;
        EXPECT_EQ(hub.nav->pnlsHome->GetChild(static_cast<int>(i)), before[i].first) << "no panel moved";
        EXPECT_EQ(before[i].first->activeSelf(), before[i].second) << before[i].first->name;
    }
}

// The exception argument matters only to the end-of-play panel. Given as the exception, that panel
// is switched on even when the others go off; with the games panel as the exception it is left as
// it was; with none or with the home it follows isActive.
TEST(HomeNavigation, DisableEnableAllPanelsLeavesHomeAndOverlaysAndTreatsTheEndOfPlayPanelByItsRule) {
    HubWorld hub;
    CanvasManagerHomeScript& n = *hub.nav;
    // Switched on beforehand so that a call that wrongly turned it off would be noticed.
    n.pnlLoadingAPI->SetActive(true);
    struct Case {
        bool isActive;
        GameObject* exception;
        bool endOfPlayBefore, endOfPlayAfter;
    };
    // The games panel appears twice with false, once from each starting state, because a single
    // row could not tell leaving the panel alone from setting it.
    const Case cases[] = {
        {false, n.pnlHome, true, false},  {false, n.pnlFineGioco, false, true},
        {false, n.pnlGiochi, true, true}, {false, n.pnlGiochi, false, false},
        {false, nullptr, true, false},    {true, nullptr, false, true},
        {true, n.pnlHome, false, true},
    };
    for (const Case& c : cases) {
        n.pnlFineGioco->SetActive(c.endOfPlayBefore);
        n.DisableEnableAllPanels(c.isActive, c.exception);
        EXPECT_EQ(n.pnlFineGioco->activeSelf(), c.endOfPlayAfter)
            << c.isActive << " " << (c.exception ? c.exception->name : "none");
        // These panels follow isActive even when one of them is the exception: the games panel is
        // switched off in its own two rows.
        for (GameObject* p : {n.pnlGiocateDisponibili, n.pnlBenvenuto, n.pnlHomePopup,
                              n.pnlMenuLaterale->gameObject(), n.pnlTutorial, n.pnlGiochi,
                              n.pnlContenutoSpeciale, n.pnlClassificaPersonale, n.pnlLoadingGioco})
            EXPECT_EQ(p->activeSelf(), c.isActive) << p->name;
        EXPECT_TRUE(n.pnlHome->activeSelf());
        EXPECT_TRUE(n.pnlLoadingAPI->activeSelf());
        // These two stay off even in the rows that pass true, so switching every panel on cannot
        // bring up the start screen or an error.
        EXPECT_FALSE(n.pnlStartLoading->activeSelf());
        EXPECT_FALSE(n.pnlErrorAPI->activeSelf());
    }
}

TEST(HomeNavigation, StackingMovesPanelsAmongTheirSiblings) {
    HubWorld hub;
    CanvasManagerHomeScript& n = *hub.nav;
    // Moving a child does not change the number of children, so this index stays valid throughout
    // the test.
    const int last = static_cast<int>(n.pnlsHome->childCount()) - 1;
    n.MoveChildToLastPosition(n.pnlGiochi);
    EXPECT_EQ(n.pnlGiochi->GetSiblingIndex(), last);
    n.MoveChildToPenultimatePosition(n.pnlHome);
    EXPECT_EQ(n.pnlHome->GetSiblingIndex(), last - 1);
    n.MoveChildToFirstPosition(n.pnlGiochi);
    EXPECT_EQ(n.pnlGiochi->GetSiblingIndex(), 0);
}

// The new panel is put at the top of the stack at once but stays inactive while the old one
// closes, and the overlay covers the change. At 1.5 seconds the new panel is activated, the old
// one goes to the bottom and the overlay goes off.
TEST(HomeNavigation, OpenCloseSequenceOpensOneAndAHalfSecondsAfterTheCloseStarts) {
    HubWorld hub;
    CanvasManagerHomeScript& n = *hub.nav;
    n.ActivePanelAnimation(n.pnlAssistenza, n.pnlHome);
    // The opened panel must have finished its fade before the sequence starts, so that the closing
    // begins from full opacity.
    hub.Advance(1);
    ASSERT_EQ(n.pnlAssistenza->GetComponent<CanvasGroup>()->alpha, 1);
    n.ActiveDeactivePnlLoadingAPI(true);
    n.ActivePanelAnimation02(n.pnlGiochi, n.pnlAssistenza);
    // Holds although the games panel has the last index, because that panel is still inactive and
    // the helper skips it.
    EXPECT_TRUE(IsTopActivePanel(n.pnlLoadingAPI));
    EXPECT_EQ(n.pnlGiochi->GetSiblingIndex(), static_cast<int>(n.pnlsHome->childCount()) - 1)
        << "to the top at once";
    hub.Advance(1.45);
    EXPECT_FALSE(n.pnlGiochi->activeSelf());
    EXPECT_FALSE(n.pnlAssistenza->activeSelf()) << "its closing is over by now";
    hub.Advance(0.1);
    EXPECT_TRUE(n.pnlGiochi->activeSelf());
    EXPECT_EQ(n.pnlAssistenza->GetSiblingIndex(), 0);
    EXPECT_FALSE(n.pnlLoadingAPI->activeSelf());
    EXPECT_EQ(n.pnlGiochi->GetComponentInChildren<InventoryObjectsDisplayScript>()->buildCount(), 1);
}

// A fifth of a second at 60 frames a second is 12 steps, and the first is taken inside the call,
// which leaves x at 1/12 before the clock moves.
TEST(HomeNavigation, OpenPnlScalesFromNothingToFullInAFifthOfASecond) {
    HubWorld hub;
    GameObject* popup = hub.nav->pnlHomePopup;
    hub.nav->OpenPnl(popup);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_NEAR(popup->transform().localScale.x, 1.0f / 12, 1e-4) << "the first step runs at once";
    EXPECT_EQ(popup->transform().localScale.z, 0);
    // One step has already run, so only the other 11 frames remain.
    hub.Advance(0.2 - 1.0 / 60);
    EXPECT_NEAR(popup->transform().localScale.x, 1, 1e-4);
}

TEST(HomeNavigation, CloseAppLogsRaisesTheFlagForGoodAndAsksToQuit) {
    HubWorld hub;
    EXPECT_EQ(hub.Drive("tap " + Pnl("pnlHome/Pnl03Home_Btn01")), "ok");
    EXPECT_TRUE(LogSink::Contains("CloseApp: Application.Quit()"));
    EXPECT_TRUE(ApplicationQuit::requested);
    EXPECT_TRUE(ObjectStorageScript::isBtnExtitHomePressed);
    // The exit flag is already up, and it is the same flag that keeps two close failures down to
    // one error panel.
    hub.nav->ActivePnlErrorAPI();
    EXPECT_FALSE(hub.nav->pnlErrorAPI->activeSelf()) << "no error panel while quitting";
}

// Sets by hand the state of a start that went straight to the team ranking: the flag is up, the
// ranking is the last opened panel and the idle home has not begun. Closing uses up the flag at
// once, and the idle home follows after 1.5 seconds.
TEST(HomeNavigation, RankingOpenedAtStartLeadsToTheIdleHomeWhenClosed) {
    HubWorld hub;
    hub.nav->showPanelClassificaSquadra = true;
    hub.nav->lastOpenedPanel = hub.nav->pnlClassificaSquadre;
    hub.nav->butterflyAnimHome->SetActive(false);
    hub.nav->Pnl10MenuLaterale_BtnChiudi();
    EXPECT_FALSE(hub.nav->showPanelClassificaSquadra);
    hub.Advance(1.45);
    EXPECT_FALSE(hub.nav->butterflyAnimHome->activeSelf());
    hub.Advance(0.1);
    EXPECT_TRUE(hub.nav->butterflyAnimHome->activeSelf());
}

TEST(HomeNavigation, ALaterHubLoadSkipsTheFirstStartAndClearsALeftoverExitFlagAfterThreeSeconds) {
    HubWorld first;
    ASSERT_FALSE(ObjectStorageScript::isFirstTimePnlHome);
    // From here on the first world's navigator pointer must not be used, since its scene has been
    // torn down. The static flags survive, and they are what a later load reads.
    SceneManager::Reset();
    ASSERT_EQ(CanvasManagerHomeScript::instance, nullptr) << "the old navigator is gone with its scene";

    // Back from a game whose exit panel left the flag raised.
    HubWorld::Options options;
    // The start-up must not be played by the constructor, because the flags below have to be set
    // before its frames run.
    options.runToIdleHome = false;
    HubWorld again(options);
    // Both flags are written after the world is built and before the clock advances, so that the
    // navigator starts as if coming back from a game.
    ObjectStorageScript::isFirstTimePnlHome = false;
    ObjectStorageScript::isBtnExtitHomePressed = true;
    const double start = Time::time;
    ASSERT_TRUE(again.RunUntil([&] { return !ObjectStorageScript::isBtnExtitHomePressed; }));
    // The two-frame tolerance covers the frame in which the wait begins and the one in which it is
    // seen to end.
    EXPECT_NEAR(Time::time - start, 3, 2.0 / 60);
    EXPECT_EQ(CanvasManagerHomeScript::instance, again.nav);
    EXPECT_FALSE(again.nav->pnlStartLoading->activeSelf()) << "no start-up loading screen after a game";
    EXPECT_FALSE(again.nav->pnlGiochi->activeSelf())
        << "the first start's activation of every panel does not run";
    EXPECT_EQ(again.Sent("game/games/games").size(), 1u) << "the games list is filled again";
    // No play id came back: nothing is submitted, the end-of-play panel is dismissed at once (sent to
    // the bottom of the stack) and the home data is asked for again.
    ASSERT_TRUE(again.RunUntil([&] { return !again.Sent("user/users/home").empty(); }));
    EXPECT_EQ(again.nav->pnlsHome->GetChild(0), again.nav->pnlFineGioco);
    EXPECT_TRUE(again.Sent("game/games/setResult").empty());
}
