// Real renders of the can knockdown on the offscreen OpenGL context, compared with stored
// references: the cans tumbling off the counter after a throw, and the final panel's ×5 stage.
// The fixed frame step makes both frames the same on every run. Pixel checks pin down what a
// reference alone would let slide: where the stall stands in the frame, and the cans' colours.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/format/Format.h"
#include "engine/render/Image.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "games/g05/Cylinder05Script.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/games/g05/Game05TestSupport.h"

namespace gr = giostra::render;

namespace {


TEST(Game05Screenshot, CansTumblingOffTheCounter) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);  // what the window shows
    Game05Play g;
    g.Load();
    ASSERT_TRUE(g.WaitForBall());
    ASSERT_TRUE(RunUntil([&] { return g.watcher->stationaryChildren.size() == 10; }, 10));
    ASSERT_EQ(g.Flick(0.2, 0.5, 0.46), "ok");
    RunSeconds(0.85);
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    // Every can still in view shows its own colour at its centre: blue scoring cans, the green
    // extra-throw can, the gold ×5 can.
    int tumbling = 0;
    for (const auto& can : g.watcher->cylindersActive->children()) {
        const auto* component = can->GetComponent<Cylinder05Script>();
        const glm::ivec2 at = ShotPoint(can->transform().position());
        const Pixel p = PixelAt(*shot, at.x, at.y);
        switch (knockdown05::KindOfCan(component->point)) {
            case knockdown05::CanKind::Points:
                EXPECT_GT(p.b, p.r + 40) << can->name << " shows " << p.r << "," << p.g << "," << p.b;
                break;
            case knockdown05::CanKind::ExtraThrow:
                EXPECT_GT(p.g, p.r + 30) << can->name << " shows " << p.r << "," << p.g << "," << p.b;
                break;
            case knockdown05::CanKind::Multiplier:
                EXPECT_TRUE(p.r > 150 && p.g > 110 && p.b < 110)
                    << can->name << " shows " << p.r << "," << p.g << "," << p.b;
                break;
        }
        tumbling += glm::length(can->GetComponent<Rigidbody>()->velocity()) > 1;
    }
    EXPECT_GE(tumbling, 4) << "the shot shows no cans falling";
    // The counter's front edge spans the frame's middle, under the pyramid.
    const glm::ivec2 left = ShotPoint({-4.5f, 0, -1.5f}), right = ShotPoint({4.5f, 0, -1.5f});
    EXPECT_NEAR(left.x, 540 - right.x, 1);
    EXPECT_GT(left.y, 480);
    EXPECT_LT(left.y, 700);
    EXPECT_TRUE(MatchesSceneReference(*shot, "g05_cans_tumbling"));
}

TEST(Game05Screenshot, FinalPanelTimesFive) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Game05Play g;
    g.Load();
    ASSERT_TRUE(g.WaitForBall());
    for (int i = 0; i < 10; ++i) g.DropCan(i);
    ASSERT_TRUE(RunUntil([&] { return g.panel->pnlPunteggioFinale->activeSelf(); }, 5));
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    ASSERT_TRUE(RunUntil([&] { return g.panel->backgroundBonusX5->activeSelf(); }, 10));
    RunSeconds(1.2);
    ASSERT_FALSE(HubLoaded());
    EXPECT_EQ(g.Text("Canvas/pnlPunteggioFinale05/pnlPunteggioFinale/imgPannello/txtTotalPoints"),
              giostra::FormatNumber((3000 + extra) * 5));
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    // The ×5 stage's gold card stands where the time stage was.
    const Pixel gold = PixelAt(*shot, 250, 380);
    EXPECT_TRUE(gold.r > 200 && gold.g > 150 && gold.b < 120) << gold.r << "," << gold.g << "," << gold.b;
    EXPECT_TRUE(MatchesSceneReference(*shot, "g05_final_panel_x5"));
}

}  // namespace
