// Real renders of the lane runner on the offscreen OpenGL context, compared with stored
// references: a moment of play (the runner on its lane, items coming down the road, the drone
// with its billboard, the turbo button) and the final panel once its counts are over. Seeded
// random and the fixed frame step make both frames the same on every run; pixel checks pin down
// what a reference alone would let slide.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/games/g01/Game01TestSupport.h"

namespace gr = giostra::render;

namespace {



TEST(Game01Screenshot, MidPlay) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Random::InitState(101);
    Game01Play g;
    g.Load(true);
    // The bot plays the first 12 s or so: a few strikes, the drone hanging over the road; the
    // picture is taken while a strike's text rises.
    auto rising = [&] {
        for (GameObject* text : g.pooler->listTxtPunteggioOttenuto)
            if (text->activeSelf() && text->transform().localPosition.y > 2.0f) return true;
        return false;
    };
    for (double t = 0; t < 30 && !(t > 12 && rising()); t += 2 * kFrame01) g.BotStep();
    ASSERT_TRUE(rising());
    EXPECT_GT(g.gm->totalPoints, 0);
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    ASSERT_EQ(shot->width, 540);
    ASSERT_EQ(shot->height, 960);
    // The sky at the top, the road's grey under the runner's feet just ahead of it.
    EXPECT_LT(Distance(PixelAt(*shot, 30, 250), {0x8e, 0xc9, 0xf0}), 60) << "no sky";
    const glm::ivec2 road = ShotPoint(Vector3(g.runner->transform().position().x < 0 ? 1.5f : -1.5f, 0, 2));
    EXPECT_LT(Distance(PixelAt(*shot, road.x, road.y), {0x4a, 0x4f, 0x5c}), 90) << "no road ahead of the runner";
    EXPECT_TRUE(MatchesSceneReference(*shot, "g01_mid_play"));
}

TEST(Game01Screenshot, FinalPanel) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Random::InitState(102);
    Game01Play g;
    g.Load(false);
    RunFrames(1);
    g.gm->AddToTotalPoints(12750);
    g.gm->distanceTravelled = 799;
    ASSERT_TRUE(RunUntil([&] { return g.panel->pnlPunteggioFinale->activeSelf(); }, 5));
    ASSERT_TRUE(RunUntil([&] { return g.panel->points == 0 && g.timer->TimeToAddExtraPoints() == 0; }, 10));
    RunSeconds(0.1);
    ASSERT_FALSE(HubLoaded());
    const int total = g.panel->TotalPoints();
    EXPECT_GT(total, 12750);
    EXPECT_EQ(Game01Play::TextOf("Canvas/pnlPunteggioFinale01/pnlPunteggioFinale/imgPannello/txtTotalPoints"),
              giostra::FormatNumber(total));
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    EXPECT_TRUE(MatchesSceneReference(*shot, "g01_final_panel"));
}

}  // namespace
