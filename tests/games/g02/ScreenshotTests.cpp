// Real renders of the archery scene on the offscreen OpenGL context, compared with stored
// references: the archer aiming with the trajectory line and the landing preview, and the last
// shot's summary with the play's total. The fixed frame step makes both frames the same on every
// run; pixel checks pin down what a reference alone would let slide.
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/LineRenderer.h"
#include "engine/scene/Screenshot.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/games/g02/Game02TestSupport.h"

namespace gr = giostra::render;

namespace {



TEST(Game02Screenshot, Aiming) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Game02Play g;
    g.Load();
    ASSERT_TRUE(g.StartTrial());
    ASSERT_EQ(AutomationDriver::Execute("aim02 -300 240"), "ok");
    ASSERT_GT(g.preview->Line()->positionCount(), 100);
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    // The nearest target's yellow centre stands where the camera sees it.
    const glm::ivec2 centre = ShotPoint({0, 1.7f, 6.25f - 0.05f});
    EXPECT_LT(Distance(PixelAt(*shot, centre.x, centre.y), {0xff, 0xd6, 0x1f}), 150);
    EXPECT_TRUE(MatchesSceneReference(*shot, "g02_aiming"));
}

TEST(Game02Screenshot, LastSummary) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Game02Play g;
    g.Load();
    ASSERT_TRUE(g.StartTrial());
    ASSERT_GE(g.Shoot("-300 240"), 0);
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_TRUE(g.NextShot());
        ASSERT_GE(g.Shoot("-360 280"), 0);
    }
    // The last summary, its counts over; the play ends 2 s later.
    ASSERT_TRUE(RunUntil([&] { return g.gm->IsGameOverStarted(); }, 10));
    RunSeconds(1.0);
    EXPECT_FALSE(g.Active(g.cm->btnProssimoTiro->gameObject()));
    EXPECT_EQ(Game02Play::Text("Canvas/pnlProssimoTiro/txtTotalPoints"), giostra::FormatNumber(g.gm->totalPoints));
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    EXPECT_TRUE(MatchesSceneReference(*shot, "g02_last_summary"));
}

}  // namespace
