// Real renders of the snake scene on the offscreen OpenGL context, compared with stored
// references: a moment of play (a grown snake, the fruit, the bomb, the gift box, a popup, the
// arrows and the joystick) and the final panel at its ×5 stage. Seeded random and the fixed frame
// step make both frames the same on every run. Pixel checks pin down what a reference alone would
// let slide: the snake's head and the field's objects stand where the field says they are.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/games/g11/Game11TestSupport.h"

namespace gr = giostra::render;

namespace {



TEST(Game11Screenshot, MidPlay) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);  // what the window shows
    Random::InitState(51);
    Play11 g;
    g.Load();
    ASSERT_TRUE(g.StartPlay());
    // Six fruits, then on until the gift box is laid; a hit's popup is still rising.
    ASSERT_TRUE(g.Bot([&] { return g.Field().itemsTaken >= 6; }, 60, false));
    ASSERT_TRUE(g.Bot([&] { return !g.Field().PickUps(PickUpKind::Bonus).empty(); }, 20, false, false));
    g.input->BtnArrowUp();
    RunFrames(1);
    g.gm->HitObstacleSetTxtPunteggio(CellToWorld(g.Head()) + Vector3(0, 0.3f, 0), -5, false);
    RunSeconds(0.3);
    g.snake->isGameOver = true;  // hold the snake where the picture shows it

    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    const gr::PixelBuffer& picture = *shot;
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    // The head's face is green where the field puts it; each pick-up is drawn over the background.
    const glm::ivec2 head = ShotPoint(CellToWorld(g.Head()) + Vector3(0.06f, 0, 0));
    const Pixel face = PixelAt(picture, head.x, head.y);
    EXPECT_GT(face.g, face.r + 40) << "the head at " << head.x << "," << head.y;
    const glm::ivec2 empty = ShotPoint(CellToWorld({-12, -20}));
    const Pixel ground = PixelAt(picture, empty.x, empty.y);
    for (const PickUp11* p : g.Field().PickUps()) {
        if (!p->active) continue;
        const glm::ivec2 at = ShotPoint(CellToWorld(p->cell));
        EXPECT_GT(Distance(PixelAt(picture, at.x, at.y), ground), 60) << "pick-up at " << p->cell.x << "," << p->cell.y;
    }
    EXPECT_TRUE(MatchesSceneReference(picture, "g11_mid_play"));
}

TEST(Game11Screenshot, FinalPanelTimesFive) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Random::InitState(52);
    Play11 g;
    g.Load();
    ASSERT_TRUE(g.StartPlay());
    g.snake->isGameOver = true;
    g.gm->SetPoints(300 - g.gm->totalPoints);
    g.gm->isMultiplier = true;
    g.timer->timeToStart = 20;
    g.timer->UpdateLevelTimer();
    g.timer->isPause = true;
    g.gm->GameOver();
    ASSERT_TRUE(RunUntil([&] { return g.panel->TotalPoints() == 31500; }, 15));
    RunSeconds(0.2);
    ASSERT_FALSE(HubLoaded());
    EXPECT_TRUE(g.panel->backgroundBonusX5->activeSelf());
    EXPECT_EQ(g.Text("Canvas/pnlPunteggioFinale11/pnlPunteggioFinale/imgPannello/txtTotalPoints"), "31.500");
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    EXPECT_TRUE(MatchesSceneReference(*shot, "g11_final_panel_x5"));
}

}  // namespace
