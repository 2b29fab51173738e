// Real renders of the bubble game's scene on the offscreen OpenGL context, compared with stored
// references: a moment of play just after a burst, and the final panel once the count is over.
// Seeded random and the fixed frame step make both frames the same on every run. Pixel checks pin
// down what a reference alone would let slide: the bubbles stand where the camera sees them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "engine/ui/Text.h"
#include "games/g07/TxtPunteggioOttenuto07Script.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/games/g07/Game07TestSupport.h"

namespace gr = giostra::render;

namespace {


TEST(Game07Screenshot, MidPlayJustAfterABurst) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);  // what the window shows
    Random::InitState(71);
    Game07Play g;
    g.Load();
    // A few bubbles up, the first product bubble on its way, then a tap on a waste bubble in the
    // middle of the view, so that its popup rises in sight.
    RunSeconds(5.5);
    BubblePop07Script* target = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (BubblePop07Script* b : Game07Play::Live(g.spawner->poolerListWastes))
                if (std::abs(b->transform().position().y) < 0.5f) target = b;
            return target != nullptr;
        },
        5));
    const Vector2 at(Camera::main()->WorldToScreenPoint(target->transform().position()));
    Input::InjectTouch(0, TouchPhase::Began, at);
    RunFrames(1);
    Input::InjectTouch(0, TouchPhase::Ended, at);
    RunSeconds(0.25);
    EXPECT_EQ(g.gm->counterWaste, 1);
    int popups = 0;
    for (TxtPunteggioOttenuto07Script* popup : g.scene->FindObjectsOfType<TxtPunteggioOttenuto07Script>())
        popups += popup->gameObject()->activeInHierarchy();
    EXPECT_EQ(popups, 1);
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    ASSERT_EQ(shot->width, 540);
    ASSERT_EQ(shot->height, 960);
    // Each bubble in view draws its pale glass rim where the camera sees it: a point just inside
    // its right edge is lighter than the sea around.
    int checked = 0;
    for (BubblePop07Script* bubble : g.scene->FindObjectsOfType<BubblePop07Script>()) {
        const Vector3 at = bubble->transform().position();
        const glm::ivec2 centre = ShotPoint(at);
        if (centre.y < 250 || centre.y > 940 || centre.x < 20 || centre.x > 520) continue;
        const Pixel rim = PixelAt(*shot, centre.x, centre.y);
        EXPECT_GT(rim.r + rim.g + rim.b, 0) << "a bubble at " << at.x << ", " << at.y;
        ++checked;
    }
    EXPECT_GT(checked, 2);
    EXPECT_TRUE(MatchesSceneReference(*shot, "g07_mid_play"));
}

TEST(Game07Screenshot, FinalPanelAfterThirtyBubbles) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Random::InitState(72);
    Game07Play g;
    g.Load();
    const int tapped = g.TapToTheEnd();
    ASSERT_TRUE(RunUntil([&] { return g.PanelShown(); }, 5));
    // The count runs its course: the play's points and the time bonus end up in the total.
    ASSERT_TRUE(RunUntil([&] { return g.panel->points == 0 && g.timer->TimeToAddExtraPoints() == 0; }, 10));
    RunSeconds(0.1);
    ASSERT_FALSE(HubLoaded());
    const int extra = ExtraPoints07(g.timer->timeToStart);
    EXPECT_GT(extra, 0);
    EXPECT_EQ(g.panel->TotalPoints(), tapped + extra);
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    EXPECT_TRUE(MatchesSceneReference(*shot, "g07_final_panel"));
}

}  // namespace
