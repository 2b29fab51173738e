// The tilting maze's scene on the headless clock: the start picture and the first ball, the board
// following the tilt, coins and diamonds under the roll's percentage, a fall into a hole and the
// ball's return, the goal counted once, the time-out that lets the play go on, and the final panel
// 2 s after the goal.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/format/Format.h"
#include "engine/scene/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/core/Time.h"
#include "games/g04/ColliderGameOver04Script.h"
#include "games/g04/ColliderVictory04Script.h"
#include "tests/games/g04/Game04TestSupport.h"

namespace {

std::string Text(const std::string& path) { return AutomationDriver::Execute("text " + path); }
bool Active(GameObject* o) { return o->activeInHierarchy(); }

/// The board's cell neighbour of `cell` toward `hole`, and the tilt that rolls the ball into it.
struct Approach {
    CellPos04 from;
    Vector2 tilt;
};
Approach ApproachTo(const Maze04& maze, CellPos04 hole) {
    for (CellPos04 s : {CellPos04{0, 1}, CellPos04{0, -1}, CellPos04{1, 0}, CellPos04{-1, 0}}) {
        const CellPos04 from{hole.row - s.row, hole.col - s.col};
        const Cell04 c = maze.At(from);
        if (c == Cell04::Wall || c == Cell04::Hole || !maze.Reachable(from)) continue;
        // Tilting by +x rolls the ball toward +z (the next column), by +y toward −x (the row above).
        return {from, Vector2(0.3f * s.col, -0.3f * s.row)};
    }
    ADD_FAILURE() << "no way to the hole";
    return {};
}

TEST(Game04Scene, TheStartPictureHoldsTheClockThreeSecondsThenTheBallComesAtTheDrawnMazesStart) {
    for (int maze = 0; maze < 3; ++maze) {
        SCOPED_TRACE("maze " + std::to_string(maze));
        Game04Play g;
        g.Load(maze);
        // The drawn maze only, and no ball yet.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(g.gm->tipoLabirinto[i]->activeSelf(), i == maze);
        EXPECT_EQ(g.gm->state, GameState::play);
        EXPECT_TRUE(Active(g.gm->canvasManager04->PnlImgStartGame));
        EXPECT_FALSE(Active(g.audio->gameObject())) << "the sounds wait for the ball";
        EXPECT_EQ(g.Ball(), nullptr);
        EXPECT_EQ(Text("Canvas/timer04/txtTimer"), "01:00.00");
        const double start = Time::time;
        ASSERT_TRUE(g.WaitForBall());
        EXPECT_NEAR(Time::time - start, 3.0, kFrame * 1.5);
        EXPECT_FALSE(Active(g.gm->canvasManager04->PnlImgStartGame));
        EXPECT_TRUE(Active(g.audio->gameObject()));
        EXPECT_TRUE(Active(g.audio->audioG1_00Sottofondo->gameObject())) << "the background track plays";
        EXPECT_EQ(Maze04::CellAt(g.BallOnBoard()), Mazes04()[maze].StartCell());
        EXPECT_EQ(AutomationDriver::Execute("maze04"),
                  "maze " + std::to_string(maze) + " ball " + std::to_string(Mazes04()[maze].StartCell().row) + " " +
                      std::to_string(Mazes04()[maze].StartCell().col) + " goal " +
                      std::to_string(Mazes04()[maze].GoalCell().row) + " " +
                      std::to_string(Mazes04()[maze].GoalCell().col));
        // The clock runs from here; no number countdown was shown.
        RunSeconds(1.0);
        EXPECT_NEAR(g.timer->timeToStart, 59.0, kFrame * 1.5);
        EXPECT_EQ(g.gm->state, GameState::play);
    }
}

TEST(Game04Scene, TheBoardFollowsTheTiltAndTheBallRollsTheWayThePhoneLeans) {
    Game04Play g;
    g.Load(0);
    ASSERT_TRUE(g.WaitForBall());
    RunSeconds(0.5);
    const Vector3 before = g.BallOnBoard();
    ASSERT_EQ(AutomationDriver::Execute("tilt 0.5 0 -1"), "ok");
    RunSeconds(0.5);
    // After half a second the board has covered most of its way to 17.5° about x (nlerp with
    // frame delta × 2 each frame), and keeps going toward it, never past it.
    const Quaternion target = math::Euler(17.5f, 0, 0);
    const float left = math::Angle(g.gm->Board()->rotation(), target);
    EXPECT_GT(left, 3.0f);
    EXPECT_LT(left, 9.0f);
    RunSeconds(2.0);
    EXPECT_LT(math::Angle(g.gm->Board()->rotation(), target), 0.5f);
    // Tilted right, the ball ran right along the first row (+z) to the wall.
    const Vector3 after = g.BallOnBoard();
    EXPECT_GT(after.z - before.z, 1.0f);
    EXPECT_NEAR(after.x, before.x, 0.2f);
    // On the screen it moved right as well.
    const Vector3 screenBefore = Camera::main()->WorldToScreenPoint(g.gm->Board()->TransformPoint(before));
    const Vector3 screenAfter = Camera::main()->WorldToScreenPoint(g.Ball()->transform().position());
    EXPECT_GT(screenAfter.x, screenBefore.x + 50);
    // Tilted away from the player (+y), it rolls up the screen: the board's −x is the screen's up.
    const Vector3 up = Camera::main()->WorldToScreenPoint(Vector3(-3, 0, 0));
    const Vector3 down = Camera::main()->WorldToScreenPoint(Vector3(3, 0, 0));
    EXPECT_GT(up.y, down.y + 200);
    g.Level();
}

TEST(Game04Scene, ACoinAndADiamondPayUnderTheRollsPercentageAndGoOnceTaken) {
    struct Case {
        int percent, coin, diamond;
        const char* shown;
    };
    for (const Case& c : {Case{150, 240, 7500, "7.740"}, Case{0, 160, 5000, "5.160"}}) {
        SCOPED_TRACE(std::to_string(c.percent) + " %");
        ObjectStorageScript::percentPoints = c.percent;
        Game04Play g;
        g.Load(1);
        ASSERT_TRUE(g.WaitForBall());
        const Maze04& maze = g.gm->Maze();
        // The nearest coin, then the diamond, each reached by tilting.
        const CellPos04 coin{1, 3}, diamond = maze.CellsOf(Cell04::Diamond).front();
        ASSERT_EQ(maze.At(coin), Cell04::Coin);
        ASSERT_TRUE(g.SteerTo(coin));
        EXPECT_EQ(g.gm->totalPoints, c.coin);
        int coinSounds = 0;
        for (AudioSource* s : g.audio->audioG1_01Coin) coinSounds += Active(s->gameObject());
        EXPECT_EQ(coinSounds, 1);
        ASSERT_TRUE(g.SteerTo(diamond));
        EXPECT_EQ(g.gm->totalPoints, c.coin + c.diamond);
        EXPECT_EQ(Text("Canvas/pnlPunti/txtPoints"), c.shown);
        EXPECT_TRUE(Active(g.audio->audioG1_03Diamante->gameObject()));
        // Both are gone from the board, and the diamond left its sparkle, which goes by itself.
        int coinsLeft = 0;
        for (const auto& child : g.gm->Board()->gameObject()->children())
            if (child->tag == "Coin" && child->activeSelf()) ++coinsLeft;
        EXPECT_EQ(coinsLeft, maze.Count(Cell04::Coin) - 1);
        GameObject* effect = g.scene->Find("EffectDiamond");
        ASSERT_NE(effect, nullptr);
        RunSeconds(GameManager04Script::kEffectSeconds + 0.1);
        EXPECT_EQ(g.scene->Find("EffectDiamond"), nullptr);
        // Rolling back over the emptied cell pays nothing more.
        ASSERT_TRUE(g.SteerTo(coin));
        EXPECT_EQ(g.gm->totalPoints, c.coin + c.diamond);
        g.Level();
    }
}

TEST(Game04Scene, ABallInAHoleComesBackAtTheStartTwoSecondsLaterAndThePointsStay) {
    Game04Play g;
    g.Load(0);
    ASSERT_TRUE(g.WaitForBall());
    const Maze04& maze = g.gm->Maze();
    ASSERT_TRUE(g.SteerTo({1, 4}));  // a coin on the way
    ASSERT_EQ(g.gm->totalPoints, 160);
    const CellPos04 hole = maze.CellsOf(Cell04::Hole).front();
    const Approach way = ApproachTo(maze, hole);
    ASSERT_TRUE(g.SteerTo(way.from));
    const int points = g.gm->totalPoints;
    Ball04Script* first = g.Ball();
    Game04Play::Tilt(way.tilt.x, way.tilt.y);
    ASSERT_TRUE(RunUntil([&] { return g.Ball() == nullptr; }, 5)) << "the ball did not fall";
    const double fell = Time::time;
    g.Level();
    EXPECT_TRUE(Active(g.audio->audioG1_03PallinaInBuca->gameObject()));
    EXPECT_EQ(AutomationDriver::Execute("maze04").find("ball none"), 7u);
    ASSERT_TRUE(RunUntil([&] { return g.Ball() != nullptr; }, 3));
    EXPECT_NEAR(Time::time - fell, GameManager04Script::kBallWait, kFrame * 1.5);
    EXPECT_NE(g.Ball(), first);
    EXPECT_EQ(Maze04::CellAt(g.BallOnBoard()), maze.StartCell());
    EXPECT_EQ(g.scene->FindObjectsOfType<Ball04Script>().size(), 1u);
    EXPECT_EQ(g.gm->totalPoints, points);
    EXPECT_EQ(Text("Canvas/pnlPunti/txtPoints"), giostra::FormatNumber(points));
    EXPECT_FALSE(g.gm->IsGameOverStarted());
    EXPECT_EQ(g.gm->Keeper().Made(), 2);
}

TEST(Game04Scene, TwoHolesReportingOneBallInOneStepMakeOneNewBall) {
    Game04Play g;
    g.Load(1);
    ASSERT_TRUE(g.WaitForBall());
    Ball04Script* ball = g.Ball();
    // What the physics reports when the ball touches two holes' triggers in one step.
    Contact touch;
    touch.other = ball->gameObject();
    touch.otherTag = "Ball";
    std::vector<ColliderGameOver04Script*> holes;
    for (auto* hole : g.scene->FindObjectsOfType<ColliderGameOver04Script>())
        if (hole->gameObject()->name == "Buca") holes.push_back(hole);
    ASSERT_GE(holes.size(), 2u);
    Scene::SendContact(holes[0]->gameObject(), ContactKind::TriggerEnter, touch);
    Scene::SendContact(holes[1]->gameObject(), ContactKind::TriggerEnter, touch);
    RunSeconds(GameManager04Script::kBallWait + 0.5);
    EXPECT_EQ(g.scene->FindObjectsOfType<Ball04Script>().size(), 1u);
    EXPECT_EQ(g.gm->Keeper().Made(), 2);
}

TEST(Game04Scene, ABallThatLeavesTheBoardIsCaughtAndComesBackAtTheStart) {
    Game04Play g;
    g.Load(2);
    ASSERT_TRUE(g.WaitForBall());
    // Flung out over the walls (a hard flick of the phone): it falls past the board.
    g.Ball()->GetComponent<Rigidbody>()->SetPosition(Vector3(0, 3, 9));
    ASSERT_TRUE(RunUntil([&] { return g.Ball() == nullptr; }, 5)) << "the ball fell for ever";
    ASSERT_TRUE(RunUntil([&] { return g.Ball() != nullptr; }, 3));
    EXPECT_EQ(Maze04::CellAt(g.BallOnBoard()), g.gm->Maze().StartCell());
}

TEST(Game04Scene, TheGoalCountsOnceForTwoBallsAndTheFinalPanelOpensTwoSecondsLater) {
    Game04Play g;
    g.Load(0);
    ASSERT_TRUE(g.WaitForBall());
    ASSERT_TRUE(g.SteerToGoal(50));
    const double reached = Time::time;
    const int points = g.gm->totalPoints;
    EXPECT_GE(points, kGoalPoints04);
    WeakRef<Ball04Script> first = g.Ball();
    ASSERT_NE(first.Get(), nullptr);
    auto* goal = g.scene->FindObjectOfType<ColliderVictory04Script>();
    EXPECT_FALSE(goal->capsuleCollider->IsEnabled());
    EXPECT_TRUE(Active(g.audio->audioG1_04Vittoria->gameObject()));
    EXPECT_FALSE(Active(g.audio->audioG1_00Sottofondo->gameObject()));
    // A second ball on the goal right after: nothing more.
    GameObject* second = g.scene->Instantiate(g.gm->ballPrefab);
    second->GetComponent<Ball04Script>()->gameManager04 = g.gm;
    second->transform().SetPosition(g.gm->Board()->TransformPoint(Maze04::CellCentre(g.gm->Maze().GoalCell()) +
                                                                  Vector3(0, 0.3f, 0)));
    EXPECT_EQ(g.gm->InstantiateBall(), nullptr) << "no new ball after the goal";
    RunSeconds(1.0);
    EXPECT_EQ(g.gm->totalPoints, points);
    EXPECT_FALSE(g.PanelShown());
    ASSERT_TRUE(RunUntil([&] { return g.PanelShown(); }, 2));
    EXPECT_NEAR(Time::time - reached, GameManager04Script::kBallWait, kFrame * 1.5);
    EXPECT_TRUE(g.gm->IsGameOverStarted());
    EXPECT_TRUE(g.timer->isGameOver);
    RunFrames(1);
    EXPECT_EQ(first.Get(), nullptr) << "the goal's ball is destroyed with the end of the play";
    // No fade-out: the panel opened at once, the clock stopped with it.
    const float left = g.timer->timeToStart;
    RunSeconds(0.5);
    EXPECT_EQ(g.timer->timeToStart, left);
    EXPECT_EQ(Text("Canvas/pnlPunteggioFinale04/pnlPunteggioFinale/imgPannello/txtScore"),
              giostra::FormatNumber(points));
}

TEST(Game04Scene, AGoalBallTakenByAHoleDuringTheWaitStillEndsThePlayWithNoNewBall) {
    Game04Play g;
    g.Load(0);
    ASSERT_TRUE(g.WaitForBall());
    ASSERT_TRUE(g.SteerToGoal(50));
    const int points = g.gm->totalPoints;
    // A hole reports the ball still on the goal.
    Contact touch;
    touch.other = g.Ball()->gameObject();
    touch.otherTag = "Ball";
    Scene::SendContact(g.scene->Find("BucaFuori"), ContactKind::TriggerEnter, touch);
    RunFrames(1);
    EXPECT_EQ(g.Ball(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return g.PanelShown(); }, 3));
    EXPECT_TRUE(g.scene->FindObjectsOfType<Ball04Script>().empty()) << "a new ball came after the goal";
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    ObjectStorageScript::puntiPartitaAttuale = -1;
    ASSERT_TRUE(RunUntil(HubLoaded, 10));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, points + extra);
}

TEST(Game04Scene, TimeRunningOutLeavesZeroOnTheClockNoExtraPointsAndThePlayGoingOn) {
    Game04Play g;
    g.Load(2);
    ASSERT_TRUE(g.WaitForBall());
    RunSeconds(60.2);
    EXPECT_TRUE(g.timer->isGameOver);
    EXPECT_EQ(g.timer->timeToStart, 0);
    EXPECT_EQ(Text("Canvas/timer04/txtTimer"), "00:00.00");
    EXPECT_EQ(g.timer->TimeToAddExtraPoints(), 0);
    EXPECT_FALSE(g.gm->IsGameOverStarted());
    EXPECT_FALSE(g.PanelShown());
    EXPECT_EQ(g.gm->state, GameState::play);
    // The ball still rolls to the goal, and only the goal ends the play.
    ASSERT_TRUE(g.SteerToGoal(50));
    const int points = g.gm->totalPoints;
    ASSERT_TRUE(RunUntil([&] { return g.PanelShown(); }, 3));
    EXPECT_EQ(Text("Canvas/pnlPunteggioFinale04/pnlPunteggioFinale/imgPannello/txtTimerCountDown"), "00:00.00");
    ASSERT_TRUE(RunUntil(HubLoaded, 10));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, points);
}

TEST(Game04Scene, LivesAtZeroEndThePlayAtOnce) {
    Game04Play g;
    g.Load(1);
    ASSERT_TRUE(g.WaitForBall());
    g.gm->SetLives(2);
    RunFrames(1);
    EXPECT_FALSE(g.gm->IsGameOverStarted());
    g.gm->SetLives(0);
    EXPECT_TRUE(g.PanelShown()) << "the final panel opens in the same frame";
    EXPECT_TRUE(g.timer->isGameOver);
}

TEST(Game04Scene, TheLogoIsTheSponsorsOrTheNeutralOne) {
    struct Case {
        const char* logo;
        const char* shown;
    } cases[] = {{nullptr, "LogoNeutro"}, {"Sprites/Games/G04/Pallina", "Pallina"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ObjectStorageScript::logo = c.logo ? framekit::ResourceSprite(c.logo) : SpriteRef();
        Game04Play g;
        g.Load();
        const std::string shown = AutomationDriver::Execute("image Canvas/imgAdvertising");
        EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
    }
}

}  // namespace
