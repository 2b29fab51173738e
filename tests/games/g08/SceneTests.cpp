// The word game's scene on the headless clock: the board of the session store's word (or the
// built-in one), drags and drops through the automation driver, the check and its points, the
// help and the reset, one check at a time and none after the end, and the final panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/g08/CloudsMovemnt08Script.h"
#include "games/g08/Target08Script.h"
#include "games/g08/TxtPunteggio08Script.h"
#include "games/g08/Word08.h"
#include "tests/games/g08/Game08TestSupport.h"

namespace {

// Counts how often its object is switched on (a sound source plays on every activation).
struct EnableCounter : Component {
    // The count starts at zero when a test adds this component, so a test that attaches it after
    // the scene starts counts just the activations its own steps cause.
    int enabled = 0;
    void OnEnable() override { ++enabled; }
};

// Reads the letters from the slot objects in list order, not from the board, so a comparison also
// covers what the scene built from the board.
std::vector<std::string> SlotLetters(const Word08Scene& g) {
    std::vector<std::string> letters;
    for (GameObject* slot : g.layout->listSlots)
        letters.push_back(slot->GetComponent<Base08Script>()->letter);
    return letters;
}

// Joins the two rows of masters, first row first. With twelve tiles, entries 0 to 5 are the upper
// list and 6 to 11 the second.
std::vector<std::string> MasterLetters(const Word08Scene& g) {
    std::vector<std::string> letters;
    for (const auto* row : {&g.layout->listLetter01, &g.layout->listLetter02})
        for (GameObject* tile : *row) letters.push_back(tile->GetComponent<Letter08Script>()->letter);
    return letters;
}

TEST(Game08Scene, WithoutAWordTheSceneBuildsOceanoWithTwelveShuffledTiles) {
    // The seed is set before the scene is built, because building it draws the fillers and
    // shuffles the tiles. With a fixed seed the order checked below is the same on each run.
    Random::InitState(8);
    Word08Scene g;
    ASSERT_TRUE(g.Start());
    EXPECT_TRUE(LogSink::Contains("Nessuna parola ricevuta, si gioca \"oceano\""));
    EXPECT_EQ(SlotLetters(g), (std::vector<std::string>{"O", "C", "E", "A", "N", "O"}));
    // Object names count from 1 while list indexes count from 0: listSlots[0] is "Slot 1".
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g.layout->listSlots[i]->name, "Slot " + std::to_string(i + 1));
    ASSERT_EQ(g.layout->listLetter01.size(), 6u);
    ASSERT_EQ(g.layout->listLetter02.size(), 6u);
    const std::vector<std::string> tiles = MasterLetters(g);
    const std::set<std::string> distinct(tiles.begin(), tiles.end());
    // OCEANO has six slots but five distinct letters, so seven fillers make up the twelve tiles.
    // Both O slots are served by the one O master, since a drop makes a copy.
    EXPECT_EQ(distinct.size(), 12u);
    for (const char* l : {"O", "C", "E", "A", "N"}) EXPECT_TRUE(distinct.count(l)) << l;
    // The fillers are not all at the end: the rows are shuffled.
    EXPECT_NE(std::vector<std::string>(tiles.begin(), tiles.begin() + 5),
              (std::vector<std::string>{"O", "C", "E", "A", "N"}));
    // The rows are laid out left to right, centred, and the masters tilted back by 20°.
    const auto& row = g.layout->listLetter01;
    // Equal and opposite x at the two ends means the row is centred on zero. With the 1.65 spacing
    // below, six tiles span 5 * 1.65 = 8.25, so the outer ones stand at -4.125 and 4.125.
    EXPECT_NEAR(row.front()->transform().position().x, -row.back()->transform().position().x, 1e-4);
    for (size_t i = 1; i < row.size(); ++i)
        EXPECT_NEAR(row[i]->transform().position().x - row[i - 1]->transform().position().x, 1.65f, 1e-4);
    EXPECT_NEAR(row.front()->transform().eulerAngles().x, 20, 0.01);
    EXPECT_EQ(g.Text("Canvas/imgPoints/txtPoints"), "10000");
    EXPECT_FALSE(g.Active("Canvas/btnIconHelp"));
}

TEST(Game08Scene, TheSessionWordIsPlayedAndAWordTilesCannotSpellFallsBackToOceano) {
    struct Case {
        const char* stored;
        std::vector<std::string> slots;
        bool logged;
    };
    // The first two words can be spelt with letter tiles. "caffè" also shows that a two-byte UTF-8
    // letter is one slot and is upper-cased to "È". The space in "mela verde" and the digits of
    // "42" make those two fall back to oceano.
    const Case cases[] = {
        {"YOGURT", {"Y", "O", "G", "U", "R", "T"}, false},
        {"caffè", {"C", "A", "F", "F", "È"}, false},
        {"mela verde", {"O", "C", "E", "A", "N", "O"}, true},
        {"42", {"O", "C", "E", "A", "N", "O"}, true},
    };
    for (const Case& c : cases) {
        // The word must be stored before Start, which builds the scene and reads it. The log is
        // cleared for each case, or the message of an earlier fallback would still be found in a
        // later one.
        ObjectStorageScript::word = c.stored;
        LogSink::Clear();
        Word08Scene g;
        ASSERT_TRUE(g.Start()) << c.stored;
        EXPECT_EQ(SlotLetters(g), c.slots) << c.stored;
        // This message differs from the one for an absent word, so the log tells a word that was
        // refused from one that was not received.
        EXPECT_EQ(LogSink::Contains("Parola non giocabile, si gioca \"oceano\""), c.logged) << c.stored;
        const std::vector<std::string> tiles = MasterLetters(g);
        // The check goes from slots to tiles and not the other way, because the tiles also hold
        // fillers. A letter that fills two slots, such as the F of "caffè", needs just one tile.
        for (const std::string& l : c.slots)
            EXPECT_NE(std::find(tiles.begin(), tiles.end(), l), tiles.end())
                << c.stored << " has no tile " << l;
    }
}

TEST(Game08Scene, TheSponsorsLogoOrTheNeutralOneFitsTheTopLeftBox) {
    const SpriteRef square = MakeUiSprite(
        std::make_shared<giostra::Texture>(512, 512, std::vector<std::uint8_t>(512 * 512 * 4), "logo"),
        "logo_sponsor");
    // The empty reference stands for a session without a sponsor and must give the neutral logo;
    // the square one must be shown as stored.
    for (const SpriteRef& stored : {SpriteRef(), square}) {
        ObjectStorageScript::logo = stored;
        Word08Scene g;
        // Load is enough here: the logo is in place once the scene's objects are awake, before a
        // frame has run.
        g.Load();
        auto* logo = g.scene->Find("imgAdvertising")->GetComponent<SpriteRenderer>();
        ASSERT_NE(logo, nullptr);
        ASSERT_NE(logo->sprite, nullptr);
        EXPECT_EQ(logo->sprite->name, stored ? "logo_sponsor" : "Sprites/Games/Frame/LogoNeutro");
        // The sprite's own size times its world scale gives the extent on screen in world units,
        // so scaling by a parent is counted too.
        const Vector2 drawn = logo->size() * Vector2(logo->transform().lossyScale());
        EXPECT_LE(drawn.x, 3.2f + 1e-4f);
        EXPECT_LE(drawn.y, 1.2f + 1e-4f);
        // Fitting inside the box is not enough, as a tiny logo would pass. One side must also
        // reach its limit: a square logo that keeps its shape is stopped by the height, at 1.2 by
        // 1.2.
        EXPECT_TRUE(std::abs(drawn.x - 3.2f) < 1e-3f || std::abs(drawn.y - 1.2f) < 1e-3f)
            << "not as large as fits";
    }
}

TEST(Game08Scene, LongWordsAndWordsOfMoreThanTwelveLettersAreSolvedTileByTile) {
    // The server's longest word (narrower slots than a held tile) and words of fifteen and
    // seventeen distinct letters, every one of which has its tile.
    for (const char* word : {"FORMAGGIO", "PRECIPITEVOLISSIMEVOLMENTE", "QUALCHEFIGLIOBRAVODIZUPPE"}) {
        ObjectStorageScript::word = word;
        Word08Scene g;
        ASSERT_TRUE(g.Start()) << word;
        const auto letters = *SplitWord08(word);
        const std::set<std::string> distinct(letters.begin(), letters.end());
        // Twelve is the least number of tiles, not the greatest. FORMAGGIO has seven distinct
        // letters and is filled up to twelve; the last word has seventeen and gets seventeen
        // tiles.
        EXPECT_EQ(g.layout->listLetter01.size() + g.layout->listLetter02.size(),
                  std::max<size_t>(12, distinct.size()));
        // Every row keeps within the camera's view.
        for (const auto* row : {&g.layout->listLetter01, &g.layout->listLetter02, &g.layout->listSlots})
            for (GameObject* o : *row) {
                // Takes each object as one unit wide before scaling, so half its world scale is
                // the distance from centre to edge. The edges, not just the centres, must stay
                // between -6.75 and 6.75.
                const float x = o->transform().position().x, half = o->transform().lossyScale().x / 2;
                EXPECT_GE(x - half, -6.75f) << word << " " << o->name;
                EXPECT_LE(x + half, 6.75f) << word << " " << o->name;
            }
        // The verdict time grows with the word, by 0.15 s per slot. Twenty-six letters take about
        // 0.2 + 0.5 + 0.3 + 3.9 + 0.5 + 0.2 = 5.6 s, within the 10 s that WaitForVerdict allows.
        ASSERT_TRUE(g.RightAttempt()) << word;
        for (int i = 0; i < static_cast<int>(letters.size()); ++i)
            EXPECT_TRUE(g.layout->SlotOf(i)->isCorrectAnswer()) << word << " slot " << i;
        // The score does not depend on the word's length: 10000 to start with and 12000 for the
        // right word.
        EXPECT_EQ(g.gm->totalPoints, 22000) << word;
    }
}

TEST(Game08Scene, DropsMakeCopiesMoveThemAndTakeThemOff) {
    Random::InitState(9);
    Word08Scene g;
    ASSERT_TRUE(g.Start());
    // The sound's object is switched on to play it, so counting activations counts how often the
    // drop was heard.
    auto* sound =
        g.gm->audioManager08->audioG1_01LetteraNellaCasella->gameObject()->AddComponent<EnableCounter>();
    ASSERT_EQ(g.Drag("O", 0), "ok");
    Base08Script* first = g.layout->SlotOf(0);
    ASSERT_TRUE(first->isBusy());
    Letter08Script* copy = first->letterObjectAdded();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject()->name, "Letter O 0");
    EXPECT_NEAR(glm::distance(copy->transform().position(), first->transform().position()), 0, 1e-4);
    EXPECT_EQ(sound->enabled, 1);
    // The master went back to its row, upright at its place.
    Letter08Script* master = copy->previuosLetterPrefab;
    // The copy keeps a link to the master it was made from. The test follows it to reach the right
    // tile whichever row the shuffle put it in.
    ASSERT_NE(master, nullptr);
    EXPECT_NEAR(glm::distance(master->transform().position(), master->StartPosition()), 0, 1e-4);

    // A master on the busy slot comes back and makes nothing.
    ASSERT_EQ(g.Drag("C", 0), "ok");
    // Leaves time for the refused tile to travel back before its position is compared with its
    // start. The list, the slot's occupant and the sound count must all be as they were.
    RunSeconds(0.15);
    EXPECT_EQ(g.layout->listLetters().size(), 1u);
    EXPECT_EQ(first->letterObjectAdded(), copy);
    EXPECT_EQ(sound->enabled, 1);
    // The shuffle decides which row holds C, so both are searched. The conditional keeps an
    // earlier find when a later tile has another name.
    Letter08Script* c = nullptr;
    for (GameObject* t : g.layout->listLetter01)
        c = t->name == "Letter C" ? t->GetComponent<Letter08Script>() : c;
    for (GameObject* t : g.layout->listLetter02)
        c = t->name == "Letter C" ? t->GetComponent<Letter08Script>() : c;
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(glm::distance(c->transform().position(), c->StartPosition()), 0, 1e-4);

    // The copy onto another free slot, then off every slot.
    ASSERT_EQ(AutomationDriver::Execute("drag08 Letter O 0 6"), "ok");
    EXPECT_FALSE(first->isBusy());
    EXPECT_EQ(g.layout->SlotOf(5)->letterObjectAdded(), copy);
    // A move to a free slot sounds like a first placing, so the count goes from 1 to 2.
    EXPECT_EQ(sound->enabled, 2);
    ASSERT_EQ(AutomationDriver::Execute("drag08 Letter O 0 off"), "ok");
    RunSeconds(0.15);
    EXPECT_FALSE(g.layout->SlotOf(5)->isBusy());
    EXPECT_TRUE(g.layout->listLetters().empty());
    // The copy is gone from the scene itself, not just from the list of placed letters.
    EXPECT_EQ(g.scene->Find("Letter O 0"), nullptr);
}

TEST(Game08Scene, TheRightWordAtTheFirstCheckScores22000AndStores24025With40Point5SecondsLeft) {
    Random::InitState(10);
    Word08Scene g;
    ASSERT_TRUE(g.Start());
    auto* victory = g.gm->audioManager08->audioG1_03Vittoria->gameObject()->AddComponent<EnableCounter>();
    const std::vector<std::string> word = g.Word();
    // The last letter is left for its own drag, because filling the last free slot is what
    // schedules the check and the time is measured from there.
    for (int i = 0; i + 1 < static_cast<int>(word.size()); ++i) ASSERT_EQ(g.Drag(word[i], i), "ok");
    ASSERT_EQ(g.Drag(word.back(), static_cast<int>(word.size()) - 1), "ok");
    // The verdict comes 0.2 + 0.5 + 0.3 s after the last drop, then 0.15 s per slot, 0.5 and 0.2 s.
    ASSERT_TRUE(g.gm->isCheckActive);
    // For six slots this comes to 2.6 s.
    const double expected = 0.2 + 0.5 + 0.3 + 0.15 * 6 + 0.5 + 0.2;
    double waited = 0;
    // Frames are run one by one so that the wait is known to a frame. The 5 s limit ends the loop
    // if the total does not change, and the comparison below then fails.
    while (g.gm->totalPoints == 10000 && waited < 5) {
        RunFrames(1);
        waited += kFrame;
    }
    EXPECT_NEAR(waited, expected, 2 * kFrame);
    EXPECT_EQ(g.gm->totalPoints, 22000);
    EXPECT_EQ(g.Text("Canvas/imgPoints/txtPoints"), "22000");
    EXPECT_EQ(g.gm->lives, 2);
    // The play counts as over from the verdict on, although the state changes to pause only later.
    // That gap is what keeps further drops and resets out.
    EXPECT_TRUE(g.gm->IsPlayOver());
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(g.layout->SlotOf(i)->isCorrectAnswer()) << i;
    // The clock stops with the game-over sequence; the play is given 40.5 s left.
    ASSERT_TRUE(RunUntil([&] { return g.gm->state == GameState::pause; }, 2));
    // The time is set after the pause, when the clock no longer runs it down; set earlier, it
    // would have lost some frames. UpdateLevelTimer then brings the clock in line with the new
    // value.
    g.timer->timeToStart = 40.5f;
    g.timer->UpdateLevelTimer();
    // 40.5 s give 2025 points, or 50 a second. Added to 22000 they make the 24025 that the hub
    // receives.
    EXPECT_EQ(static_cast<int>(g.timer->TimeToAddExtraPoints()), 2025);
    ASSERT_TRUE(RunUntil([&] { return g.panel->pnlPunteggioFinale->activeSelf(); }, 3));
    EXPECT_EQ(g.Text("Canvas/pnlPunteggioFinale08/pnlPunteggioFinale/imgPannello/txtTimerCountDown"),
              "00:40.50");
    EXPECT_EQ(victory->enabled, 1);
    // The stored points are read only after the hub has loaded, as the total with the extra points
    // is handed over on the way there.
    ASSERT_TRUE(RunUntil(HubLoaded, 15));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 24025);
}

TEST(Game08Scene, TwoWrongChecksThenTheRightWordScore21500AndLeaveNoHelpButton) {
    Random::InitState(11);
    Word08Scene g;
    ASSERT_TRUE(g.Start());
    auto* offered =
        g.gm->audioManager08->audioG1_04ComparsaSuggerimento->gameObject()->AddComponent<EnableCounter>();
    // For OCEANO the rotated row is C E A N O O. The first five slots are wrong, but the last O is
    // right and stays confirmed, so later attempts place tiles on the other slots only.
    ASSERT_TRUE(g.WrongAttempt());
    EXPECT_EQ(g.gm->totalPoints, 9750);
    ASSERT_TRUE(g.WrongAttempt());
    EXPECT_EQ(g.gm->totalPoints, 9500);
    // The counter holds the wrong checks so far, and the right word sets it back to zero, as
    // checked below.
    EXPECT_EQ(g.gm->attemptCounter(), 2);
    ASSERT_TRUE(g.RightAttempt());
    EXPECT_EQ(g.gm->totalPoints, 21500);
    EXPECT_FALSE(g.Active("Canvas/btnIconHelp"));
    EXPECT_EQ(g.gm->attemptCounter(), 0);
    // It was offered at the third check (with its sound) and hidden by the right word at once.
    EXPECT_EQ(offered->enabled, 1);
    // The flag records that the offer was made, not that the button can be seen, so it stays true
    // after the right word has hidden the button.
    EXPECT_TRUE(g.gm->isBtnHelpActive());
}

TEST(Game08Scene, TheHelpCosts500AndIsNeverOfferedAgain) {
    Random::InitState(12);
    Word08Scene g;
    ASSERT_TRUE(g.Start());
    auto* used =
        g.gm->audioManager08->audioG1_05UtilizzoSuggerimento->gameObject()->AddComponent<EnableCounter>();
    // Three checks at 250 each take 10000 down to 9250, and the third one brings up the help
    // button.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(g.WrongAttempt());
    EXPECT_EQ(g.gm->totalPoints, 9250);
    ASSERT_TRUE(g.Active("Canvas/btnIconHelp"));
    // Right after the wrong check every slot still records its rejected tile; the help fills the first.
    LogSink::Clear();
    ASSERT_EQ(AutomationDriver::Execute("tap Canvas/btnIconHelp"), "ok");
    RunFrames(2);
    // The help takes 500 more: 9250 - 500 = 8750.
    EXPECT_EQ(g.gm->totalPoints, 8750);
    EXPECT_EQ(g.Text("Canvas/imgPoints/txtPoints"), "8750");
    EXPECT_TRUE(LogSink::Contains("Help attivato, togliere punti e tempo?"));
    EXPECT_EQ(used->enabled, 1);
    EXPECT_FALSE(g.Active("Canvas/btnIconHelp"));
    // Slot 0 is the first one without a confirmed letter, since the rotated row put C where O
    // belongs. The help therefore puts an O there.
    Letter08Script* help = g.layout->SlotOf(0)->letterObjectAdded();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->gameObject()->name, "Letter Help " + g.Word()[0]);
    EXPECT_EQ(help->CurrentColor(), Color(0, 1, 0, 1));
    // The help tile cannot be dragged away.
    ASSERT_EQ(AutomationDriver::Execute("drag08 Letter Help " + g.Word()[0] + " off"), "ok");
    RunSeconds(0.2);
    EXPECT_EQ(g.layout->SlotOf(0)->letterObjectAdded(), help);
    // These are checks 4 to 6. They cost 250 each as before, so 8750 - 750 = 8000, and the button
    // stays hidden although three more have gone wrong.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(g.WrongAttempt());
        EXPECT_FALSE(g.Active("Canvas/btnIconHelp")) << "offered again after check " << i + 4;
    }
    EXPECT_EQ(g.gm->totalPoints, 8000);
}

TEST(Game08Scene, APointsTextRisesFadesAndHidesRedForAWrongWordWhiteForTheRightOne) {
    Random::InitState(18);
    Word08Scene g;
    ASSERT_TRUE(g.Start());
    // Called without the flag for inactive objects, the search returns only texts on show. A text
    // that has faded and been switched off no longer counts, which lets the test expect exactly
    // one each time.
    auto shown = [&] {
        std::vector<TxtPunteggio08Script*> active;
        for (auto* t : g.scene->FindObjectsOfType<TxtPunteggio08Script>()) active.push_back(t);
        return active;
    };
    ASSERT_TRUE(g.WrongAttempt());
    auto texts = shown();
    ASSERT_EQ(texts.size(), 1u);
    TxtPunteggio08Script* wrong = texts.front();
    EXPECT_EQ(wrong->txtPunteggio->text(), "-250");
    EXPECT_EQ(wrong->txtPunteggio->color, Color(1, 0, 0, 1));
    // The verdict has only just been given, so the text must still be at its spawn point. The same
    // point is the base for measuring the rise.
    const Vector3 from = g.gm->positionSpawnerTxtPunteggioPrefab->position();
    EXPECT_NEAR(glm::distance(wrong->transform().position(), from), 0, 1e-4);
    // After 1.05 s the text is 2 units higher and fully transparent but still active. It is
    // switched off within the next 0.2 s, so fading and hiding are separate steps.
    RunSeconds(1.05);
    EXPECT_NEAR(wrong->transform().position().y - from.y, 2, 1e-3);
    EXPECT_NEAR(wrong->txtPunteggio->color.a, 0, 1e-3);
    EXPECT_TRUE(wrong->gameObject()->activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(wrong->gameObject()->activeSelf());
    ASSERT_TRUE(g.RightAttempt());
    texts = shown();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->txtPunteggio->text(), "+12000");
    EXPECT_EQ(texts.front()->txtPunteggio->color, Color(1, 1, 1, 1));
}

TEST(Game08Scene, TheCloudsDriftLeftAndComeBackOnTheRight) {
    Word08Scene g;
    ASSERT_TRUE(g.Start());
    auto* cloud = g.scene->Find("Nuvola1")->GetComponent<CloudsMovemnt08Script>();
    ASSERT_NE(cloud, nullptr);
    const Vector3 at = cloud->transform().position();
    RunSeconds(1);
    // The velocity is in units per second, so one second's drift equals it. The margin is one and
    // a half frames at 60 a second, for the frame on which the wait ends.
    EXPECT_NEAR(at.x - cloud->transform().position().x, cloud->velocity, cloud->velocity * 1.5 / 60);
    // Puts the cloud just 0.001 to the right of its limit, so that the next frame's drift carries
    // it past and it must reappear on the right at the same height.
    cloud->transform().SetPosition(Vector3(cloud->deactiveObjectLeft + 0.001f, at.y, at.z));
    RunFrames(1);
    EXPECT_FLOAT_EQ(cloud->transform().position().x, cloud->spawnerPositionRight);
    EXPECT_FLOAT_EQ(cloud->transform().position().y, at.y);
}

TEST(Game08Scene, FromAHundredPointsAWrongCheckLeavesZero) {
    Random::InitState(13);
    Word08Scene g;
    // Load is used in place of Start because the starting points must be changed before the first
    // frame runs and the play takes them over.
    g.Load();
    g.gm->pointsStart = 100;
    ASSERT_TRUE(RunUntil([&] { return g.gm->state == GameState::play; }, 2));
    EXPECT_EQ(g.Text("Canvas/imgPoints/txtPoints"), "100");
    ASSERT_TRUE(g.WrongAttempt());
    // A wrong check costs 250, but the total stops at zero: 100 - 250 gives 0, not -150.
    EXPECT_EQ(g.gm->totalPoints, 0);
    EXPECT_EQ(g.Text("Canvas/imgPoints/txtPoints"), "0");
}

TEST(Game08Scene, TheClockRunningOutDoesNotEndThePlayAndLeavesNoExtraPoints) {
    Random::InitState(14);
    Word08Scene g;
    ASSERT_TRUE(g.Start());
    RunSeconds(20);
    // playTime holds the remaining time in hundredths of a second, so 40 s left reads as about
    // 4000.
    EXPECT_NEAR(g.timer->playTime, g.timer->timeToStart * 100, 1e-2);
    EXPECT_NEAR(g.timer->timeToStart, 40, 1.5 / 60);
    // 20 + 41 = 61 s, just over the 60 s the clock starts with.
    RunSeconds(41);
    // This flag belongs to the timer alone. The manager's state stays at play, so the board still
    // takes drags and the right word still earns its 12000, with nothing added for time.
    EXPECT_TRUE(g.timer->isGameOver);
    EXPECT_EQ(g.gm->state, GameState::play);
    EXPECT_EQ(g.Text("Canvas/timer08/txtTimer"), "00:00.00");
    ASSERT_TRUE(g.RightAttempt());
    ASSERT_TRUE(RunUntil(HubLoaded, 15));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 22000);
}

TEST(Game08Scene, OneCheckAtATimeAndNoneAfterTheEnd) {
    Random::InitState(15);
    Word08Scene g;
    ASSERT_TRUE(g.Start());
    auto* checks = g.gm->audioManager08->audioG1_02CheckParola->gameObject()->AddComponent<EnableCounter>();
    auto* victory = g.gm->audioManager08->audioG1_03Vittoria->gameObject()->AddComponent<EnableCounter>();
    const std::vector<std::string> word = g.Word();
    for (int i = 0; i < static_cast<int>(word.size()); ++i) ASSERT_EQ(g.Drag(word[i], i), "ok");
    // At once after the last drop, a placed tile cannot be dragged off, nor can help or reset run.
    ASSERT_TRUE(g.gm->isCheckActive);
    // "ok" says that the gesture was carried out, not that the board accepted it. What shows the
    // refusal is the slot, still busy, and the unchanged number of placed letters.
    ASSERT_EQ(AutomationDriver::Execute("drag08 " + g.layout->SlotOf(1)->nameLetterAdded() + " off"), "ok");
    EXPECT_TRUE(g.layout->SlotOf(1)->isBusy());
    EXPECT_EQ(g.layout->listLetters().size(), word.size());
    // The manager is called directly, not through the buttons, so the test shows that the methods
    // themselves refuse while a check is running.
    g.gm->ResetLevel();
    EXPECT_FALSE(g.gm->HelpGame());
    EXPECT_EQ(g.layout->listLetters().size(), word.size());
    ASSERT_TRUE(g.WaitForVerdict());
    EXPECT_EQ(g.gm->totalPoints, 22000);
    // Between the verdict and the game-over pause the board takes nothing more: a drop on the
    // solved row makes no second verdict.
    ASSERT_EQ(g.gm->state, GameState::play);
    ASSERT_EQ(g.Drag(word[0], 0), "ok");
    EXPECT_FALSE(g.gm->isCheckActive);
    EXPECT_FALSE(g.gm->HelpGame());
    // Nor does the reset take the solved tiles off.
    g.gm->ResetLevel();
    EXPECT_TRUE(g.layout->SlotOf(0)->isCorrectAnswer());
    EXPECT_EQ(g.layout->listLetters().size(), word.size());
    ASSERT_TRUE(RunUntil([&] { return g.panel->pnlPunteggioFinale->activeSelf(); }, 5));
    // The time left depends on how many frames the drags took, so the extra points are read from
    // the timer and not written as a fixed number. They must be above zero, or the final sum would
    // not show that they were added.
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    EXPECT_GT(extra, 0);
    // One check and one victory sound for the whole play show that the late drop started no second
    // round.
    EXPECT_EQ(checks->enabled, 1);
    EXPECT_EQ(victory->enabled, 1);
    ASSERT_TRUE(RunUntil(HubLoaded, 15));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 22000 + extra);
}

TEST(Game08Scene, ConfirmedTilesStayAndTheResetStartsTheRowOver) {
    Random::InitState(16);
    Word08Scene g;
    ASSERT_TRUE(g.Start());
    // The first two letters right, the rest rotated: two slots are solved.
    std::vector<std::string> row = g.Word();
    // Only the part from the third letter on is rotated: O C E A N O becomes O C A N O E. The
    // first two slots are right and the other four wrong.
    std::rotate(row.begin() + 2, row.begin() + 3, row.end());
    ASSERT_TRUE(g.Attempt(row));
    ASSERT_TRUE(g.layout->SlotOf(0)->isCorrectAnswer());
    Letter08Script* green = g.layout->SlotOf(0)->letterObjectAdded();
    ASSERT_NE(green, nullptr);
    RunSeconds(0.5);  // the right-letter response has finished
    EXPECT_TRUE(green->isGreen);
    EXPECT_EQ(green->CurrentColor(), Color(0, 1, 0, 1));
    EXPECT_TRUE(g.Active("slotLetterParent/Slot 1/colliderBig"));
    // A confirmed tile cannot be picked up off its solved slot.
    ASSERT_EQ(AutomationDriver::Execute("drag08 " + green->gameObject()->name + " off"), "ok");
    RunSeconds(0.2);
    EXPECT_EQ(g.layout->SlotOf(0)->letterObjectAdded(), green);
    EXPECT_NEAR(glm::distance(green->transform().position(), g.layout->SlotOf(0)->transform().position()), 0,
                1e-3);

    // The real button is tapped here, so its link to the reset is covered as well. The reset also
    // clears confirmed slots, which a drag cannot do.
    ASSERT_EQ(AutomationDriver::Execute("tap Canvas/BtnResetLevelGame"), "ok");
    RunFrames(2);
    EXPECT_TRUE(g.layout->listLetters().empty());
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(g.layout->SlotOf(i)->isBusy()) << i;
        EXPECT_FALSE(g.layout->SlotOf(i)->isCorrectAnswer()) << i;
    }
    EXPECT_FALSE(g.Active("slotLetterParent/Slot 1/colliderBig"));
    // The confirmed letter's master shows green.
    Letter08Script* master = nullptr;
    // The exact name matches the master alone: a copy's name carries a number after the letter, as
    // in "Letter O 0".
    for (const auto* r : {&g.layout->listLetter01, &g.layout->listLetter02})
        for (GameObject* t : *r)
            if (t->name == "Letter " + g.Word()[0]) master = t->GetComponent<Letter08Script>();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->CurrentColor(), Color(0, 1, 0, 1));
    // The row is played again from scratch, and the points only count the checks.
    ASSERT_TRUE(g.RightAttempt());
    // 21750 in all: one wrong check and the right word. The reset itself costs nothing and gives
    // nothing back.
    EXPECT_EQ(g.gm->totalPoints, 10000 - 250 + 12000);
}

TEST(Game08Scene, OnADesktopTheMouseDragsTheTiles) {
    Random::InitState(17);
    Word08Scene g;
    ASSERT_TRUE(g.Start());
    EXPECT_FALSE(g.input->IsMobile());
    Letter08Script* master = nullptr;
    // Keeps the first tile of the row and passes over the rest. Its letter depends on the shuffle,
    // so the last check compares the slot with this tile's letter and not with a fixed one.
    for (GameObject* t : g.layout->listLetter01) master = master ? master : t->GetComponent<Letter08Script>();
    const Camera* camera = Camera::main();
    auto* target = g.scene->FindObjectOfType<Target08Script>();
    const Vector2 from(camera->WorldToScreenPoint(master->transform().position()));
    // The release point is asked of the drag target, as the tile follows that object while held;
    // the press point comes from the camera, as the tile is still at rest in its row.
    const Vector2 to = target->ScreenPointFor(g.layout->SlotOf(2)->transform().position());
    // The pointer is moved a frame before the button goes down, so the press already finds it over
    // the tile.
    Input::InjectMousePosition(from);
    RunFrames(1);
    Input::InjectMouseButton(0, true);
    RunFrames(1);
    EXPECT_TRUE(g.input->IsDragging());
    // Six steps of one frame each move the pointer evenly; at i = 6 the fraction is 1 and it is
    // exactly on the release point.
    for (int i = 1; i <= 6; ++i) {
        Input::InjectMousePosition(from + (to - from) * (i / 6.0f));
        RunFrames(1);
    }
    // Held, the tile is enlarged a fifth and stands 0.3 in front of the drag target.
    EXPECT_NEAR(master->transform().localScale.x, master->normalScale.x * 1.2f, 1e-4);
    EXPECT_NEAR(master->transform().position().z, -0.3f, 1e-4);
    // The tile is held still for three frames before the release, so that it is on the slot and
    // touching it when the drop is judged.
    RunFrames(3);
    Input::InjectMouseButton(0, false);
    RunFrames(2);
    EXPECT_FALSE(g.input->IsDragging());
    ASSERT_TRUE(g.layout->SlotOf(2)->isBusy());
    EXPECT_EQ(g.layout->SlotOf(2)->letterAdded(), master->letter);
}

}  // namespace
