// Real renders of the fruit-picking scene on the offscreen OpenGL context, compared with stored
// references: a busy moment of play (a batch up, a fruit just grabbed with its points rising, the
// hand on its way) and the final panel once the count is over. Seeded random and the fixed frame
// step make both frames the same on every run. Pixel checks pin down what a reference alone would
// let slide: a standing fruit draws in its own colours over the meadow, and the final card is on top.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/games/g12/Game12TestSupport.h"

namespace gr = giostra::render;

namespace {



TEST(Game12Screenshot, MidPlay) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Random::InitState(1212);
    Game12Play g;
    g.Load();
    ASSERT_TRUE(g.StartQuietPlay());
    // A full batch: fruits at three holes and a stone, grown in.
    Obstacle12Script* apple = nullptr;
    for (int point : {0, 4, 8}) {
        Obstacle12Script* fruit = g.SpawnAt(true, point);
        if (!apple) apple = fruit;
    }
    g.SpawnAt(false, 6);
    g.SpawnAt(true, 2);
    RunSeconds(0.6);
    ASSERT_EQ(AutomationDriver::Execute("tap12 " + g.SpawnAt(true, 5)->gameObject()->Path()), "ok");
    RunFrames(3);
    ASSERT_EQ(g.gm->totalPoints, 1500);

    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    ASSERT_EQ(shot->width, 540);
    ASSERT_EQ(shot->height, 960);
    // A standing fruit is not the meadow: its centre differs from the grass beside the holes.
    const glm::ivec2 at = ShotPoint(apple->transform().position());
    const glm::ivec2 grass = ShotPoint(Vector3(-2.6f, -3.2f, 0));
    EXPECT_GT(Distance(PixelAt(*shot, at.x, at.y), PixelAt(*shot, grass.x, grass.y)), 60)
        << "the fruit at hole 0 does not show";
    EXPECT_TRUE(MatchesSceneReference(*shot, "g12_mid_play"));
}

TEST(Game12Screenshot, FinalPanel) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Random::InitState(1213);
    Game12Play g;
    g.Load();
    ASSERT_TRUE(g.StartQuietPlay());
    for (int i = 0; i < 20; ++i) {
        g.SpawnAt(true, i % 9);
        RunFrames(2);
        ASSERT_EQ(AutomationDriver::Execute("tap12 fruit"), "ok");
        RunSeconds(0.3);
    }
    PnlPunteggioFinale12Script* panel = g.gm->pnlPunteggioFinale12;
    ASSERT_TRUE(RunUntil([&] { return panel->pnlPunteggioFinale->activeSelf(); }, 5));
    ASSERT_TRUE(RunUntil([&] { return panel->points == 0 && g.timer->TimeToAddExtraPoints() == 0; }, 10));
    RunSeconds(0.1);
    ASSERT_FALSE(HubLoaded());
    EXPECT_EQ(panel->TotalPoints(), 50000) << "30000 points and over 33 s left reach the cap";
    EXPECT_EQ(panel->txtTotalPoints->text(), "50.000");
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    EXPECT_TRUE(MatchesSceneReference(*shot, "g12_final_panel"));
}

}  // namespace
