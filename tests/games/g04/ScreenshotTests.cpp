// Real renders of the tilting maze's scene on the offscreen OpenGL context, compared with stored
// references: a moment of play with the board tilted and the ball on its way, and the final panel
// once the count is over. Seeded draws and the fixed frame step make both frames the same on every
// run. Pixel checks pin down what a reference alone would let slide: the ball is drawn where the
// camera sees it, and the whole board is on screen under the display.
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/games/g04/Game04TestSupport.h"

namespace {


TEST(Game04Screenshot, MidPlayWithTheBoardTiltedAndTheBallRolling) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);  // what the window shows
    Game04Play g;
    g.Load(2);
    ASSERT_TRUE(g.WaitForBall());
    // Along the first row, down, right and back up to the coin in the top right corner, then
    // leaning back toward the middle.
    ASSERT_TRUE(g.SteerTo({1, 7}));
    EXPECT_EQ(g.gm->totalPoints, 160);
    Game04Play::Tilt(-0.1f, -0.3f);
    RunSeconds(0.6);
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    ASSERT_EQ(shot->width, 540);
    ASSERT_EQ(shot->height, 960);
    // The ball is red where the camera sees it.
    const glm::ivec2 ball = ShotPoint(g.Ball()->transform().position());
    const Pixel red = PixelAt(*shot, ball.x, ball.y);
    EXPECT_GT(red.r, red.g + 60) << "at " << ball.x << ", " << ball.y;
    // The board's four corners are on screen, below the display's pills.
    for (CellPos04 corner : {CellPos04{0, 0}, CellPos04{0, 8}, CellPos04{12, 0}, CellPos04{12, 8}}) {
        const glm::ivec2 p = ShotPoint(g.gm->Board()->TransformPoint(Maze04::CellCentre(corner)));
        EXPECT_GT(p.x, 0);
        EXPECT_LT(p.x, 540);
        EXPECT_GT(p.y, 150) << "under the display";
        EXPECT_LT(p.y, 960);
    }
    EXPECT_TRUE(MatchesSceneReference(*shot, "g04_mid_play"));
    g.Level();
}

TEST(Game04Screenshot, FinalPanelAfterTheGoal) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Game04Play g;
    g.Load(0);
    ASSERT_TRUE(g.WaitForBall());
    ASSERT_TRUE(g.SteerToGoal(50));
    ASSERT_TRUE(RunUntil([&] { return g.PanelShown(); }, 3));
    const int points = g.gm->totalPoints;
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    // The count runs its course: the play's points and the time bonus end up in the total.
    ASSERT_TRUE(RunUntil([&] { return g.panel->points == 0 && g.timer->TimeToAddExtraPoints() == 0; }, 10));
    RunSeconds(0.1);
    ASSERT_FALSE(HubLoaded());
    EXPECT_EQ(g.panel->TotalPoints(), points + extra);
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    EXPECT_TRUE(MatchesSceneReference(*shot, "g04_final_panel"));
}

}  // namespace
