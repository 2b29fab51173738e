// The coin drop scene on the headless clock.
#include <gtest/gtest.h>

#include "tests/games/g06/Game06TestSupport.h"

namespace {

TEST(Game06Scene, ThreeBallsPlayToTheHub) {
    Random::InitState(6);
    Game06 g;
    g.Load();
    RunFrames(2);
    EXPECT_EQ(g.gm->lives, 3);
    for (int ball = 0; ball < 3; ++ball) {
        SCOPED_TRACE(ball);
        const float x = -1.0f + ball;
        ASSERT_TRUE(g.DropAndCount(x));
        if (ball < 2) ASSERT_TRUE(g.NextBall());
    }
    ASSERT_TRUE(RunUntil([&] { return g.FinalPanelShown(); }, 5));
    ASSERT_TRUE(RunUntil(HubLoaded, 10));
    printf("stored %d\n", ObjectStorageScript::puntiPartitaAttuale);
}

}  // namespace
