// A bot plays a whole scored play through the automation driver, tapping the positive bubbles
// it sees, to the final panel and the value left in the session store for the hub.
#include <gtest/gtest.h>

#include "tests/games/g07/Game07TestSupport.h"

namespace {

TEST(BotPlay, ThirtyPositiveBubblesEndThePlayAndTheTotalWithTheExtraPointsIsStored) {
    Random::InitState(701);
    Game07Play g;
    g.Load();
    int taps = 0, tapped = 0;
    while (g.gm->counterWaste < 30 && taps < 60) {
        const std::optional<int> points = g.Tap("positive", 15);
        ASSERT_TRUE(points) << "no positive bubble came into view";
        ++taps;
        tapped += *points;
        RunFrames(6);
    }
    EXPECT_EQ(taps, 30);
    EXPECT_EQ(g.gm->counterWaste, 30);
    EXPECT_EQ(g.gm->totalPoints, tapped);
    EXPECT_EQ(g.Text("Canvas/pnlCounterWaste/txtCounterWaste"), "30 / 30");
    ASSERT_TRUE(RunUntil([&] { return g.PanelShown(); }, 5));
    const int extra = static_cast<int>(g.timer->TimeToAddExtraPoints());
    EXPECT_EQ(extra, ExtraPoints07(g.timer->timeToStart));
    EXPECT_GT(extra, 0);
    ASSERT_TRUE(RunUntil(HubLoaded, 15));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, tapped + extra);
}

}  // namespace
