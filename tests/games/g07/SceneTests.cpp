// The bubble game's scene on the headless clock: what a tap on each kind of bubble shows and
// stores, the classes the spawner hands out, bubbles leaving at the top, the help at 40 seconds
// left, the end of the play.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "games/g07/TxtPunteggioOttenuto07Script.h"
#include "tests/games/g07/Game07TestSupport.h"

namespace {

TEST(Game07Scene, ThePlayRunsFromTheFirstFrameAndTheClockStartsTwoAndAHalfSecondsLater) {
    Random::InitState(1);
    Game07 g;
    g.Load();
    RunFrames(1);
    EXPECT_EQ(g.gm->state, GameState::play);
    EXPECT_EQ(g.Text("Canvas/pnlCounterWaste/txtCounterWaste"), "0 / 30");
    EXPECT_EQ(g.Text("Canvas/pnlCounterAnimal/txtCounterAnimal"), "0");
    const double start = Time::time;
    ASSERT_TRUE(RunUntil([&] { return g.timer->timeToStart < 60; }, 5));
    // The clock's first step is the frame after its release.
    EXPECT_NEAR(Time::time - start, 2.5 + kFrame, kFrame + 1e-6);
    // The first waste bubble came after 0.5 s, the first animal after 1 s.
    EXPECT_FALSE(Game07::Live(g.spawner->poolerListWastes).empty());
    EXPECT_FALSE(Game07::Live(g.spawner->poolerListAnimals).empty());
}

}  // namespace
