// Real renders of the coin drop scene on the offscreen OpenGL context, compared with stored
// references: a ball mid-fall among the coins, pegs and turning bars, a ball's panel, and the
// final panel after the third ball. Seeded random and the fixed frame step make both frames the same on every run.
// Pixel checks pin down what a reference alone would let slide: the coins draw in their kind's
// colour where they stand, and the ball where it is.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/games/g06/Game06TestSupport.h"

namespace gr = giostra::render;

namespace {



// The art's face colour of each coin (the palette's green, blue, yellow and red).
const std::map<std::string, Pixel> kCoinColours = {{"CoinGreen", {0x3f, 0xbf, 0x6f}},
                                                   {"CoinBlue", {0x3d, 0x7f, 0xe0}},
                                                   {"CoinYellow", {0xff, 0xcf, 0x3f}},
                                                   {"CoinRed", {0xef, 0x4b, 0x5a}}};

TEST(Game06Screenshot, ABallMidFall) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Random::InitState(46);
    Game06Play g;
    g.Load();
    ASSERT_EQ(AutomationDriver::Execute("drop06 -0.45"), "ok");
    Ball06Script* ball = g.WaitingBall();
    ASSERT_TRUE(RunUntil([&] { return ball->IsFalling() && ball->transform().position().y < 0.2f; }, 3));
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    const gr::PixelBuffer& frame = *shot;
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    // Every coin still on the board shows its kind's colour a little left of its centre (the
    // middle carries the coin's star).
    int checked = 0;
    for (const auto& coin : g.scene->FindPath("Board/Monete")->children()) {
        if (!coin->activeSelf() || !kCoinColours.count(coin->name)) continue;
        const glm::ivec2 at = ShotPoint(coin->transform().position() + Vector3(-0.06f, 0, 0));
        const Pixel p = PixelAt(frame, at.x, at.y);
        EXPECT_LT(Distance(p, kCoinColours.at(coin->name)), 120)
            << coin->name << " at " << at.x << "," << at.y << " shows " << p.r << "," << p.g << "," << p.b;
        ++checked;
    }
    EXPECT_GT(checked, 50);
    // The silver ball where the ball is.
    const glm::ivec2 at = ShotPoint(ball->transform().position());
    const Pixel p = PixelAt(frame, at.x, at.y);
    EXPECT_GT(std::min({p.r, p.g, p.b}), 150) << p.r << "," << p.g << "," << p.b;
    EXPECT_TRUE(MatchesSceneReference(frame, "g06_ball_mid_fall"));
}

TEST(Game06Screenshot, ABallsPanelWithItsMultiplierAndTheNextBallButton) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Random::InitState(48);
    Game06Play g;
    g.Load();
    g.SetEverySlot(3);
    g.OnlyTheseCoinsUnderTheBall({"CoinBlue", "CoinBlue", "CoinRed"});
    ASSERT_TRUE(g.DropAndCount(0));
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(g.ballPanel->btnPunteggioIndividuale->transform().localScale.x, 1) << "the button has grown in";
    EXPECT_EQ(AutomationDriver::Execute("text Canvas/pnlPunteggioIndividuale06/pnlPunteggioIndivuiduale/imgPannello/txtTotalPoints"),
              "750");
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    EXPECT_TRUE(MatchesSceneReference(*shot, "g06_ball_panel"));
}

TEST(Game06Screenshot, TheFinalPanelAfterTheThirdBall) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Random::InitState(47);
    Game06Play g;
    g.Load();
    for (float x : {-1.0f, 0.4f, 1.2f}) {
        ASSERT_TRUE(g.DropAndCount(x));
        if (!g.FinalPanelShown()) { ASSERT_TRUE(g.NextBall()); }
    }
    ASSERT_TRUE(RunUntil([&] { return g.FinalPanelShown(); }, 3));
    PnlPunteggioFinale06Script* panel = g.finalPanel;
    ASSERT_TRUE(RunUntil([&] { return panel->points == 0 && g.timer->TimeToAddExtraPoints() == 0; }, 10));
    RunSeconds(0.1);
    ASSERT_FALSE(HubLoaded());
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    EXPECT_TRUE(MatchesSceneReference(*shot, "g06_final_panel"));
}

}  // namespace
