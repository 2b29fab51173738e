// Real renders of the ring scene on the offscreen OpenGL context, compared with stored references:
// a moment of play (the ring flying up toward the pearl, the tuna school crossing, a caught
// sponsor bubble's product on its way to the player) and the final score panel. Seeded random
// and the fixed frame step make both frames the same on every run. Pixel checks pin down what a
// reference alone would let slide: the ring draws where its body is, in its texture's colours.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "games/g09/Sponsor09Script.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/games/g09/Game09TestSupport.h"

namespace gr = giostra::render;

namespace {


// Whether a pixel within `radius` of `at` passes `test`.
template <class Test>
bool AnyPixelNear(const gr::PixelBuffer& shot, glm::ivec2 at, int radius, Test test) {
    for (int y = at.y - radius; y <= at.y + radius; ++y)
        for (int x = at.x - radius; x <= at.x + radius; ++x)
            if (x >= 0 && y >= 0 && x < shot.width && y < shot.height && test(PixelAt(shot, x, y))) return true;
    return false;
}

bool Orange(Pixel p) { return p.r > 170 && p.g > 70 && p.g < 200 && p.b < 90; }

TEST(Game09Screenshot, RingInPlay) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Random::InitState(91);
    Game09Play g;
    g.Load();
    ASSERT_TRUE(g.ReachPlay());
    ASSERT_TRUE(g.PlayPasses(2, 30));
    // The school swims in early, and a bubble is thrown at the ring: its product flies out.
    g.gm->PesciTonno();
    g.gm->pesciTonno->transform().SetPosition(Vector3(-1.0f, 2.3f, 0));
    g.gm->InstantiateSponsor();
    auto* bubble = g.scene->FindObjectsOfType<Sponsor09Script>().back();
    bubble->rb->SetPosition(g.rb->position() + Vector3(0.9f, 0, 0));
    bubble->rb->SetVelocity(Vector3(-4, 0, 0));
    ASSERT_TRUE(RunUntil([&] { return bubble->IsCaught(); }, 1));
    RunSeconds(0.25);
    ASSERT_EQ(AutomationDriver::Execute("tap09 left"), "ok");
    RunFrames(8);

    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    ASSERT_EQ(shot->width, 540);
    ASSERT_EQ(shot->height, 960);
    // The ring draws where its body is, in its texture's orange; the sea around it is blue.
    const glm::ivec2 centre = ShotPoint(g.rb->position());
    EXPECT_TRUE(AnyPixelNear(*shot, centre, 30, Orange)) << "no ring at " << centre.x << ", " << centre.y;
    const glm::ivec2 away = ShotPoint(g.rb->position() + Vector3(g.rb->position().x > 0 ? -1.5f : 1.5f, 0, 0));
    EXPECT_FALSE(AnyPixelNear(*shot, away, 10, Orange));
    const Pixel sea = PixelAt(*shot, 270, 200);
    EXPECT_GT(sea.b, sea.r + 40) << "the sea behind the tank is blue";
    EXPECT_TRUE(MatchesSceneReference(*shot, "g09_ring_in_play"));
}

TEST(Game09Screenshot, FinalPanel) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Random::InitState(92);
    Game09Play g;
    g.Load();
    ASSERT_TRUE(g.ReachPlay());
    ASSERT_TRUE(g.PlayPasses(10, 120));
    auto* panel = g.gm->pnlPunteggioFinale09;
    ASSERT_TRUE(RunUntil([&] { return panel->pnlPunteggioFinale->activeSelf(); }, 10));
    ASSERT_TRUE(RunUntil([&] { return panel->points == 0 && g.timer->TimeToAddExtraPoints() == 0; }, 10));
    RunSeconds(0.1);
    ASSERT_FALSE(HubLoaded());
    EXPECT_EQ(AutomationDriver::Execute("text Canvas/pnlCounterBascket/txtCounterBascket"), "10 / 10");
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    // The card is white in the middle of the dimmed play.
    const Pixel card = PixelAt(*shot, 270, 600);
    EXPECT_GT(card.r + card.g + card.b, 3 * 230);
    EXPECT_TRUE(MatchesSceneReference(*shot, "g09_final_panel"));
}

}  // namespace
