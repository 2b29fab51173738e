// The coin drop scene on the headless clock: a ball's coins and slot on the per-ball panel and
// the display, the seeded board, the handle and its limits, the nudge of a ball at rest, the
// stuck ball, one slot per ball, and the end of the play after the third ball.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/MeshRenderer.h"
#include "games/g06/Obstacle06Script.h"
#include "tests/games/g06/Game06TestSupport.h"

namespace {

// Counts how often its object is switched on.
struct EnableCounter : Component {
    // Counting begins when the component is attached, so the tests add it while the object is
    // still hidden and then read how many showings followed.
    int enabled = 0;
    void OnEnable() override { ++enabled; }
};

// The driver's reply comes back as it is, so expected values are written the way the panels format
// them: a total of 2000 is "2.000".
std::string Text(const std::string& path) {
    return AutomationDriver::Execute("text " + path);
}
// The names must match the scene's objects letter for letter. The closing slash lets a label's
// name be appended directly.
const char* kBallPanel = "Canvas/pnlPunteggioIndividuale06/pnlPunteggioIndivuiduale/imgPannello/";

// One ball of a play. Its coins are listed from the top of the column down, and the strings are
// what the labels must read. panelPoints is the sum before the slot multiplies it, while total is
// the play's running total after this ball.
struct BallCase {
    std::vector<const char*> coins;
    int multiplier;
    const char* panelPoints;
    const char* panelMultiplier;
    const char* total;
};

// Each case loads its own scene, and the balls inside a case share one play so that the total
// carries over. Two blue and one red give 140 + 140 - 30 = 250, and x3 makes 750. In the second
// case 1000 x 2 gives 2000, then two reds give -60 x 2 = -120, leaving 1880.
TEST(Game06Scene, ABallsCoinsAndSlotShowOnItsPanelAndMoveTheTotal) {
    struct Case {
        const char* what;
        int percent;
        std::vector<BallCase> balls;
    } cases[] = {
        {"two blue and one red into x3", 0, {{{"CoinBlue", "CoinBlue", "CoinRed"}, 3, "250", "x3", "750"}}},
        {"a red-only ball lowers the total by points x multiplier",
         0,
         {{{"Diamond"}, 2, "1.000", "x2", "2.000"}, {{"CoinRed", "CoinRed"}, 2, "-60", "x2", "1.880"}}},
        {"a red-only first ball takes the total below 0", 0, {{{"CoinRed"}, 5, "-30", "x5", "-150"}}},
        {"at 50 % a diamond gives 500", 50, {{{"Diamond"}, 1, "500", "x1", "500"}}},
        {"at 50 % a red coin gives -15", 50, {{{"CoinRed"}, 4, "-15", "x4", "-60"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The percentage is static and outlives a scene, so each case sets its own instead of
        // inheriting the one before.
        ObjectStorageScript::percentPoints = c.percent;
        Random::InitState(60);
        Game06Play g;
        g.Load();
        RunFrames(2);
        for (size_t i = 0; i < c.balls.size(); ++i) {
            const BallCase& b = c.balls[i];
            // With the same value in every slot the expected total does not depend on where the
            // ball bounces.
            g.SetEverySlot(b.multiplier);
            const std::vector<GameObject*> placed = g.OnlyTheseCoinsUnderTheBall(b.coins);
            // The helper leaves out a coin it cannot find on the board, so a short list here means
            // the seeded layout lacked one.
            ASSERT_EQ(placed.size(), b.coins.size());
            ASSERT_EQ(AutomationDriver::Execute("drop06 0"), "ok");
            // Each coin goes as it is taken, and its points rise where it was, in its colour.
            ASSERT_TRUE(RunUntil([&] { return !placed.back()->activeSelf(); }, 2));
            // The last coin placed is the lowest, so once it is gone the ball has passed the whole
            // column. The texts of the earlier coins must still be on show at that moment. At 50 %
            // a diamond's text reads 500, not 1000.
            for (size_t k = 0; k < placed.size(); ++k) {
                const CoinRule06& rule = *FindCoinRule06(b.coins[k]);
                EXPECT_TRUE(g.PointTextShown(std::to_string(PercentPoints06(rule.points, c.percent)), rule.colour))
                    << b.coins[k];
            }
            // The limit covers the fall through the board as well as the 2 s the ball spends in
            // its slot before the panel opens.
            ASSERT_TRUE(RunUntil([&] { return g.BallPanelShown(); }, 20));
            EXPECT_EQ(Text(std::string(kBallPanel) + "txtScore"), b.panelPoints);
            EXPECT_EQ(Text(std::string(kBallPanel) + "txtMoltiplicatore"), b.panelMultiplier);
            // The display reaches the new total some time after the panel opens, so it is polled.
            // The panel's own total is read once the two should agree.
            ASSERT_TRUE(RunUntil([&] { return Text("Canvas/txtPoints") == b.total; }, 4));
            EXPECT_EQ(Text(std::string(kBallPanel) + "txtTotalPoints"), b.total);
            // The button is pressed only between balls. After a case's last ball the next case
            // starts from a fresh scene.
            if (i + 1 < c.balls.size()) {
                ASSERT_TRUE(g.NextBall());
            }
        }
    }
}

// The kinds are filled in a fixed order, red, yellow, blue, diamond, and green takes what is left.
// With 57 spots, 9 + 18 + 28 = 55 leaves 2 diamonds and no green; with 40, 9 + 18 = 27 leaves 13
// blue.
TEST(Game06Scene, TheSeededBoardLaysOutItsCoinsAndASmallBoardRunsOut) {
    struct Case {
        int keep;  // spots left on the board
        std::map<std::string, int> counts;
    } cases[] = {
        {board06::kSpots, {{"CoinRed", 9}, {"CoinYellow", 18}, {"CoinBlue", 28}, {"Diamond", 3}, {"CoinGreen", 7}}},
        {57, {{"CoinRed", 9}, {"CoinYellow", 18}, {"CoinBlue", 28}, {"Diamond", 2}, {"CoinGreen", 0}}},
        {40, {{"CoinRed", 9}, {"CoinYellow", 18}, {"CoinBlue", 13}, {"Diamond", 0}, {"CoinGreen", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keep) + " spots");
        // Each board as (kind, x, y) in the order of the spots' places.
        std::map<std::string, std::vector<std::tuple<float, float, std::string>>> boards;
        // Seed 61 runs twice to show that a layout repeats, and 62 shows that it changes with the
        // seed.
        for (uint32_t seed : {61u, 61u, 62u}) {
            Random::InitState(seed);
            Game06Play g;
            // The scene is built but its first frame is held back, because the coins are laid out
            // in that frame and the spots must be removed before it.
            g.Load(false);
            GameObject* spots = g.scene->FindPath("Board/Monete");
            ASSERT_EQ(static_cast<int>(spots->childCount()), board06::kSpots);
            // Spots taken off the board before its first frame.
            while (static_cast<int>(spots->childCount()) > c.keep) {
                // Spots are taken from the end, so those that remain keep their order.
                GameObject* spot = spots->GetChild(static_cast<int>(spots->childCount()) - 1);
                // Leaving the parent is what lowers the child count and ends the loop. Switching
                // the spot off as well keeps it from showing as a loose object.
                spot->SetParent(nullptr);
                spot->SetActive(false);
            }
            // The places are noted before the layout runs, so the coins are checked against the
            // spots as they stood beforehand.
            std::vector<Vector3> spotPositions;
            for (const auto& spot : spots->children()) spotPositions.push_back(spot->transform().position());
            RunFrames(1);
            std::map<std::string, int> counts;
            std::vector<std::tuple<float, float, std::string>> layout;
            for (const auto& coin : spots->children()) {
                // An inactive child is not a coin on show, so it enters neither the counts nor the
                // layout.
                if (!coin->activeSelf()) continue;
                ++counts[coin->name];
                const Vector3 at = coin->transform().position();
                layout.emplace_back(at.x, at.y, coin->name);
                // Every coin stands on a spot.
                EXPECT_TRUE(std::any_of(spotPositions.begin(), spotPositions.end(),
                                        [&](Vector3 p) { return glm::distance(p, at) < 1e-5f; }));
            }
            // Looking up a kind that was never laid yields 0, which is what the zero entries in
            // the table expect.
            for (const auto& [name, count] : c.counts) EXPECT_EQ(counts[name], count) << name;
            EXPECT_EQ(static_cast<int>(layout.size()), c.keep) << "one coin on every spot";
            // Sorting by place makes two boards comparable whatever order their children are in.
            std::sort(layout.begin(), layout.end());
            // The first run of seed 61 is stored as "61". The second finds that key taken and
            // becomes "61b", so neither overwrites the other.
            boards[std::to_string(seed) + (boards.count(std::to_string(seed)) ? "b" : "")] = layout;
        }
        // The same seed lays the same board; another seed another one.
        ASSERT_EQ(boards.size(), 3u);
        EXPECT_EQ(boards["61"], boards["61b"]);
        EXPECT_NE(boards["61"], boards["62"]);
    }
}

// The three cases spend the three balls of a single play, so their order matters and a fourth case
// would have no ball left.
TEST(Game06Scene, TheBallStopsAtOnePointFiveHoweverFarTheHandleGoes) {
    struct Case {
        float handleX, ballX;
    } cases[] = {{5, 1.5f}, {-5, -1.5f}, {-0.7f, -0.7f}};
    Random::InitState(63);
    Game06Play g;
    g.Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handleX);
        // The ball is fetched before the drag and kept, because the handle refers to the next ball
        // once that one is made.
        Ball06Script* ball = g.WaitingBall();
        g.DragHandleTo(c.handleX);
        EXPECT_NEAR(g.handle->transform().position().x, c.handleX, 0.02f) << "the handle goes where it is dragged";
        EXPECT_NEAR(ball->transform().position().x, c.ballX, 0.006f);
        // There is no tolerance here: the ball may settle slightly short of the edge but must not
        // go past 1.5.
        EXPECT_LE(std::abs(ball->transform().position().x), 1.5f);
        // A far drag holds the ball at the edge for good.
        RunSeconds(1);
        EXPECT_LE(std::abs(ball->transform().position().x), 1.5f);
        g.LiftFinger();
        // The ball is let go 0.2 s after the finger lifts. At 0.25 s it is already free but has
        // fallen too briefly to have drifted from its place.
        RunSeconds(0.25);
        EXPECT_FALSE(ball->rb->isKinematic);
        EXPECT_NEAR(ball->transform().position().x, c.ballX, 0.006f) << "released where it was";
        ASSERT_TRUE(RunUntil([&] { return g.BallPanelShown(); }, 20));
        // The button appears only while balls remain. After the third ball lives is 0, the final
        // panel follows instead, and the loop ends.
        if (g.gm->lives > 0) { ASSERT_TRUE(RunUntil([&] { return g.NextBallButtonShown(); }, 4) && g.NextBall()); }
        if (g.gm->lives == 0) break;
    }
}

// The scene is recorded while the panel is up, a full drag and release is tried, and nothing may
// have changed. Then the same waiting ball is dropped through the reopened handle to show that it
// was only held back.
TEST(Game06Scene, TheHandleIgnoresTouchesWhileABallPanelIsShownAndTheClockIsHeld) {
    Random::InitState(64);
    Game06Play g;
    g.Load();
    ASSERT_EQ(AutomationDriver::Execute("drop06 0"), "ok");
    ASSERT_TRUE(RunUntil([&] { return g.BallPanelShown(); }, 20));
    // The next ball is made and waits under the open handle, behind the panel.
    Ball06Script* next = g.WaitingBall();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(g.handle->gameObject()->activeInHierarchy());
    // The handle takes 0.5 s to open, so the positions and the clock are read after that, from a
    // settled scene.
    RunSeconds(0.6);
    const Vector3 handleAt = g.handle->transform().position(), ballAt = next->transform().position();
    const std::string clock = Text("Canvas/timer06/txtTimer");
    // The ball is not expected to follow, so the helper's wait for it runs to its 1.5 s limit. Its
    // outcome is ignored and the checks below decide.
    g.DragHandleTo(1.2f);
    g.LiftFinger();
    // This is longer than the 0.2 s between a release and the fall, so a ball wrongly let go would
    // show by now.
    RunSeconds(1);
    EXPECT_EQ(g.handle->transform().position(), handleAt);
    EXPECT_EQ(next->transform().position(), ballAt);
    EXPECT_TRUE(next->rb->isKinematic) << "the ball was not released";
    EXPECT_TRUE(g.handle->gameObject()->activeSelf());
    EXPECT_EQ(AutomationDriver::Execute("drop06 1"), "error: the handle is not open");
    // The handle is still closed, yet the reply is about usage: the driver checks the argument
    // before the handle.
    EXPECT_EQ(AutomationDriver::Execute("drop06 left"), "error: usage: drop06 X");
    EXPECT_EQ(Text("Canvas/timer06/txtTimer"), clock) << "the clock is held on the panel";
    // The next-ball button opens the handle again and releases the clock 0.7 s later.
    ASSERT_TRUE(RunUntil([&] { return g.NextBallButtonShown(); }, 4));
    ASSERT_TRUE(g.NextBall());
    RunSeconds(0.2);
    EXPECT_NE(Text("Canvas/timer06/txtTimer"), clock);
    ASSERT_EQ(AutomationDriver::Execute("drop06 1"), "ok");
    // This is the ball that was waiting behind the panel, not a newly made one.
    EXPECT_NEAR(next->transform().position().x, 1.0f, 0.006f);
}

// The heights bracket the zone where the push applies: 0.99 is pushed and 1.01 is not, -1.57 is
// pushed and -1.59 is not. The limits therefore lie near 1 and -1.58.
TEST(Game06Scene, ABallAtRestOnTheBoardIsPushedSidewaysWithAnImpulseOfPointTwo) {
    struct Case {
        float x, y;
        bool nudged;
    } cases[] = {{0, 0.5f, true},    {-0.5f, 0.99f, true}, {0, 1.01f, false},
                 {0, -1.57f, true},  {0, -1.59f, false},   {0.5f, -1.2f, true}};
    Random::InitState(65);
    Game06Play g;
    g.Load();
    RunFrames(2);
    Ball06Script* ball = g.WaitingBall();
    // This stops the turning bars, so that none of them strikes the ball and adds speed of its
    // own.
    g.gm->isStartRotate = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // Held in the air with no speed at all: at rest as far as the rule can tell.
        ball->rb->isKinematic = false;
        // Without gravity the ball gains no speed during the frame, so it still counts as at rest
        // and its vertical speed can be compared with exactly 0.
        ball->rb->useGravity = false;
        ball->rb->SetPosition(Vector3(c.x, c.y, 0));
        // This clears the push left over from the previous case.
        ball->rb->SetVelocity(Vector3(0));
        RunFrames(1);
        const Vector3 v = ball->rb->velocity();
        EXPECT_EQ(v.y, 0);
        if (c.nudged) {
            // The push may go either way, so only its size is checked. An impulse of 0.2 gives a
            // speed of 0.2 on a body of mass 1.
            EXPECT_NEAR(std::abs(v.x), 0.2f, 1e-5f);
        } else {
            EXPECT_EQ(v.x, 0);
        }
    }
}

// A wedged ball gets the hard nudge after 10 s without getting lower and is landed 3 s later,
// hence 13. A ball off the board is landed at once. Each must score in the slot nearest to its x.
TEST(Game06Scene, ABallTheBoardCannotBringDownIsLandedInTheNearestSlot) {
    struct Case {
        const char* what;
        Vector3 at;
        bool held;             // kept in place (wedged), or let go off the board
        double landedBy;       // seconds after it is stuck or lost
        const char* multiplier;
    } cases[] = {
        {"wedged on the board", {-0.6f, 0.3f, 0}, true, 13.0, "x3"},
        {"thrown off the board", {3.5f, 0.0f, 0}, false, 0.1, "x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Random::InitState(66);
        Game06Play g;
        g.Load();
        ASSERT_EQ(AutomationDriver::Execute("drop06 0"), "ok");
        Ball06Script* ball = g.WaitingBall();
        // The ball stays held for a moment after the drop command. It is moved by hand only once
        // it falls by itself.
        ASSERT_TRUE(RunUntil([&] { return ball->IsFalling(); }, 1));
        ball->rb->SetPosition(c.at);
        ball->rb->SetVelocity(Vector3(0));
        // Wedged: nothing the board does moves it, not even the hard nudge.
        if (c.held) ball->rb->constraints = kFreezePosition | kFreezeRotation;
        // The stuck-ball watch starts afresh whenever the ball gets lower, so its time runs from
        // the moment the ball is put in place.
        const double start = Time::time;
        ASSERT_TRUE(RunUntil([&] { return ball->HasLanded(); }, 20));
        EXPECT_NEAR(Time::time - start, c.landedBy, 0.1);
        ASSERT_TRUE(RunUntil([&] { return g.BallPanelShown(); }, 3));
        // A ball landed by the rule still waits the usual 2 s before its panel: 13 + 2 = 15 s for
        // the wedged one.
        EXPECT_NEAR(Time::time - start, c.landedBy + 2, 0.1);
        EXPECT_EQ(Text(std::string(kBallPanel) + "txtMoltiplicatore"), c.multiplier);
        EXPECT_EQ(g.gm->lives, 2);
        ASSERT_TRUE(RunUntil([&] { return g.NextBallButtonShown(); }, 4));
    }
}

TEST(Game06Scene, ABallCountsInOneSlotOnceHoweverItBouncesAbout) {
    Random::InitState(67);
    Game06Play g;
    g.Load();
    RunFrames(2);
    g.OnlyTheseCoinsUnderTheBall({"CoinYellow"});
    auto* panelShown = g.ballPanel->pnlPunteggioIndivuiduale->AddComponent<EnableCounter>();
    ASSERT_EQ(AutomationDriver::Execute("drop06 0"), "ok");
    Ball06Script* ball = g.WaitingBall();
    ASSERT_TRUE(RunUntil([&] { return ball->HasLanded(); }, 20));
    const int multiplier = ball->LandedMultiplier();
    // The second slot must have another multiplier than the one landed in, otherwise a wrong
    // second count would not show in the panel's text. This relies on the first slot and slots[3]
    // having different values.
    Bonus06Script* other = g.gm->slots.front()->valueBonus == multiplier ? g.gm->slots[3] : g.gm->slots.front();
    Bonus06Script* first = g.NearestSlot(ball->transform().position().x);
    // Out into another slot, then back into its own, within its 2 s in the slot.
    RunSeconds(0.3);
    ball->rb->SetPosition(other->transform().position());
    RunSeconds(0.5);
    // Placed 0.3 above its slot, the ball drops in again and makes a second entry. The moves take
    // 0.3 + 0.5 + 0.5 = 1.3 s, inside the 2 s.
    ball->rb->SetPosition(first->transform().position() + Vector3(0, 0.3f, 0));
    RunSeconds(0.5);
    ASSERT_TRUE(RunUntil([&] { return g.BallPanelShown(); }, 3));
    // The extra time lets a wrongly started second panel open, so that the counter would catch it.
    RunSeconds(3);
    EXPECT_EQ(panelShown->enabled, 1);
    EXPECT_EQ(g.gm->lives, 2) << "one ball spent";
    // Inactive objects are searched too, so a spent ball that was merely hidden would be counted.
    EXPECT_EQ(g.scene->FindObjectsOfType<Ball06Script>(true).size(), 1u) << "one next ball";
    // Appended: g++ 12 sees a false overlap in "x" + std::to_string(…).
    EXPECT_EQ(Text(std::string(kBallPanel) + "txtMoltiplicatore"),
              std::string("x").append(std::to_string(multiplier)));
    EXPECT_EQ(g.gm->totalPoints, 150 * multiplier);
}

// Two balls are played through the helper. The third is followed step by step, because the times
// of its landing, its count and the final panel are each measured from the one before.
TEST(Game06Scene, AfterTheThirdBallTheFinalPanelOpensASecondAfterTheCountAndTheHubAbout5Point2sLater) {
    Random::InitState(68);
    Game06Play g;
    g.Load();
    auto* button = g.ballPanel->btnPunteggioIndividuale->gameObject()->AddComponent<EnableCounter>();
    for (int i = 0; i < 2; ++i) {
        g.OnlyTheseCoinsUnderTheBall({"Diamond"});
        ASSERT_TRUE(g.DropAndCount(0));
        ASSERT_TRUE(g.NextBall());
    }
    g.OnlyTheseCoinsUnderTheBall({"CoinGreen"});
    ASSERT_EQ(AutomationDriver::Execute("drop06 0"), "ok");
    // The handle keeps referring to the dropped ball until another is made, so it can still be
    // fetched after the drop.
    Ball06Script* last = g.WaitingBall();
    ASSERT_TRUE(RunUntil([&] { return last->HasLanded(); }, 20));
    const double landed = Time::time;
    EXPECT_TRUE(g.gm->isStartRotate);
    // 2 s in the slot: the play's clock and obstacles stop for good, no next ball is made.
    ASSERT_TRUE(RunUntil([&] { return !g.gm->isStartRotate; }, 3));
    // Time moves in whole frames, so an event may be seen up to a frame or so late. The tolerances
    // are given in frames for that reason.
    EXPECT_NEAR(Time::time - landed, 2.0, kFrame * 1.5);
    EXPECT_TRUE(g.timer->isGameOver);
    EXPECT_EQ(g.gm->lives, 0);
    EXPECT_EQ(g.scene->FindObjectsOfType<Ball06Script>(true).size(), 0u);
    // The green coin adds its 130 times the slot, so the display must change, and that change
    // marks the moment of the count.
    const std::string before = Text("Canvas/txtPoints");
    ASSERT_TRUE(RunUntil([&] { return Text("Canvas/txtPoints") != before; }, 4));
    const double counted = Time::time;
    const int total = g.gm->totalPoints;
    const std::string clock = Text("Canvas/timer06/txtTimer");
    ASSERT_TRUE(RunUntil([&] { return g.FinalPanelShown(); }, 3));
    EXPECT_NEAR(Time::time - counted, 1.0, kFrame * 1.5);
    EXPECT_FALSE(g.BallPanelShown());
    EXPECT_EQ(button->enabled, 2) << "the next-ball button is not shown after the third ball";
    // The extra points are read as the final panel opens, because they run down to 0 while the
    // panel adds them.
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    EXPECT_GT(total, 0);
    EXPECT_GT(extra, 0);
    EXPECT_EQ(Text("Canvas/timer06/txtTimer"), clock) << "the clock stopped";
    const double finalShown = Time::time;
    ASSERT_TRUE(RunUntil(HubLoaded, 10));
    EXPECT_NEAR(Time::time - finalShown, 5.2, kFrame * 2.5);
    // Both parts were checked to be above 0, so the stored result is their plain sum.
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, total + extra);
}

}  // namespace

namespace {

TEST(Game06Scene, TheLogoIsTheSponsorsOrTheNeutralOne) {
    struct Case {
        const char* logo;  // the session store's logo, or none
        const char* shown;
    } cases[] = {{nullptr, "LogoNeutro"}, {"Sprites/Games/G06/Diamante", "Diamante"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The logo is static, so the first case clears it explicitly. It is set before the load so
        // that the scene finds it there.
        ObjectStorageScript::logo = c.logo ? framekit::ResourceSprite(c.logo) : SpriteRef();
        Game06Play g;
        g.Load();
        const std::string shown = AutomationDriver::Execute("image Canvas/imgAdvertising");
        // The reply may hold more than the sprite's name, so the name is looked for anywhere in
        // it.
        EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
    }
}

// Three reds make -90, x5 gives -450, and three such balls come to -1350. The negative total stays
// visible through the play and the final panel, and is raised to 0 only in the stored result.
TEST(Game06Scene, APlayWhoseBallsTookMoreThanTheyGaveCountsBelowZeroAndStoresZero) {
    Random::InitState(69);
    Game06Play g;
    g.Load();
    g.SetEverySlot(5);
    for (int i = 0; i < 3; ++i) {
        g.OnlyTheseCoinsUnderTheBall({"CoinRed", "CoinRed", "CoinRed"});
        ASSERT_TRUE(g.DropAndCount(0));
        if (i < 2) { ASSERT_TRUE(g.NextBall()); }
    }
    EXPECT_EQ(g.gm->totalPoints, -1350);
    EXPECT_EQ(Text("Canvas/txtPoints"), "-1.350");
    ASSERT_TRUE(RunUntil([&] { return g.FinalPanelShown(); }, 3));
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    ASSERT_GT(extra, 0);
    // The extra points must be fewer than the loss. With 500, for example, the sum is -850 and
    // storing 0 proves the lower limit; with more than 1350 it would be positive and prove
    // nothing.
    ASSERT_LT(extra, 1350);
    // The final panel counts the play's total down below 0 before the extra points.
    ASSERT_TRUE(RunUntil([&] { return g.finalPanel->points == 0; }, 4));
    EXPECT_EQ(Text("Canvas/pnlPunteggioFinale06/pnlPunteggioFinale/imgPannello/txtTotalPoints"), "-1.350");
    // The extra points count down as they are added, so 0 here means that the panel's total is
    // complete.
    ASSERT_TRUE(RunUntil([&] { return g.timer->TimeToAddExtraPoints() == 0; }, 4));
    EXPECT_EQ(g.finalPanel->TotalPoints(), -1350 + extra);
    // A value the play cannot store shows that the 0 below was written by this play and not left
    // from earlier.
    ObjectStorageScript::puntiPartitaAttuale = -1;
    ASSERT_TRUE(RunUntil(HubLoaded, 5));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 0) << "the backend refuses a negative result";
}

}  // namespace

namespace {

// The bars are sorted by whether they turn. The turning ones are measured over one second, then
// one standing bar is touched by the ball and left again, and at last the turning is switched off.
TEST(Game06Scene, TurningBarsTurnAtSixtyDegreesASecondStandingOnesNeverAndBothGlowUnderTheBall) {
    Random::InitState(70);
    Game06Play g;
    g.Load();
    std::vector<Obstacle06Script*> turning, standing;
    for (Obstacle06Script* o : g.scene->FindObjectsOfType<Obstacle06Script>())
        if (o->gameObject()->name == "Ostacolo") (o->isrotateObstacle ? turning : standing).push_back(o);
    ASSERT_EQ(turning.size(), 6u);
    ASSERT_EQ(standing.size(), 2u);
    // Past every direction draw (at most 1 s), one second of turning.
    RunSeconds(1.1);
    std::vector<float> before;
    for (Obstacle06Script* o : turning) before.push_back(o->transform().localEulerAngles().z);
    const float standingBefore = standing[0]->transform().localEulerAngles().z;
    RunSeconds(1.0);
    for (size_t i = 0; i < turning.size(); ++i) {
        float turned = turning[i]->transform().localEulerAngles().z - before[i];
        // Angles wrap at 360, so a bar going from 330 to 30 seems to have turned -300. The
        // remainder brings that back to 60.
        turned = std::remainder(turned, 360.0f);
        EXPECT_NEAR(turned, turning[i]->Clockwise() ? 60 : -60, 1.5f) << "bar " << i;
    }
    EXPECT_FLOAT_EQ(standing[0]->transform().localEulerAngles().z, standingBefore);

    // The ball dropped onto a standing bar lights it while it touches it.
    Obstacle06Script* bar = standing[0];
    auto* art = bar->GetComponentInChildren<MeshRenderer>();
    // The bar's own material is kept for comparison, both to see the glow begin and to see it end.
    const auto unlit = art->sharedMaterial;
    ASSERT_EQ(AutomationDriver::Execute("drop06 0"), "ok");
    Ball06Script* ball = g.WaitingBall();
    ASSERT_TRUE(RunUntil([&] { return ball->IsFalling(); }, 1));
    // The ball is set just above the bar's centre with no speed, so it comes down on this bar and
    // not on a neighbour.
    ball->rb->SetPosition(bar->transform().position() + Vector3(0, 0.13f, 0));
    ball->rb->SetVelocity(Vector3(0));
    ASSERT_TRUE(RunUntil([&] { return art->sharedMaterial != unlit; }, 0.5)) << "no glow under the ball";
    EXPECT_EQ(art->sharedMaterial, bar->emissionMat);
    // Once the ball has gone, the bar is as it was.
    ball->rb->SetPosition(Vector3(1.5f, -1.2f, 0));
    ASSERT_TRUE(RunUntil([&] { return art->sharedMaterial == unlit; }, 0.5));

    // With the last ball spent the bars stop.
    g.gm->isStartRotate = false;
    // The angle is taken after the switch, so any movement in the next half second would be a bar
    // that kept turning.
    const float stopped = turning[0]->transform().localEulerAngles().z;
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(turning[0]->transform().localEulerAngles().z, stopped);
}

}  // namespace

namespace {

TEST(Game06Scene, ATapWithoutADragDropsTheBallWhereItIsAndTheHandleCloses) {
    Random::InitState(71);
    Game06Play g;
    g.Load();
    RunSeconds(0.6);  // the handle has opened (0.5 s)
    EXPECT_NEAR(g.handle->transform().localScale.x, 0.257f, 1e-6f);
    Ball06Script* ball = g.WaitingBall();
    // One screen point serves for both the press and the release, so the touch contains no
    // movement at all.
    const Vector2 at(Camera::main()->WorldToScreenPoint(g.handle->transform().position()));
    Input::InjectTouch(0, TouchPhase::Began, at);
    // A frame between press and release lets the handle see them as two separate events.
    RunFrames(1);
    Input::InjectTouch(0, TouchPhase::Ended, at);
    RunFrames(1);
    EXPECT_TRUE(ball->rb->isKinematic) << "it falls 0.2 s after the release";
    RunSeconds(0.25);
    EXPECT_FALSE(ball->rb->isKinematic);
    // The comparison is exact because a tap must leave the ball where it was made, not merely near
    // it.
    EXPECT_EQ(ball->transform().position().x, 0.0f);
    // The handle closes over 0.25 s and goes.
    EXPECT_FALSE(g.handle->gameObject()->activeSelf());
    EXPECT_FALSE(g.gm->isActivePnlTouchScreen);
    ASSERT_TRUE(RunUntil([&] { return g.BallPanelShown(); }, 20));
}

}  // namespace
