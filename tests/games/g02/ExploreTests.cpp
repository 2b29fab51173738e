/*
 * Shoots four different drags and prints where each arrow ends up beside the predicted distance,
 * the panel's text and the points, asserting only that the trial starts.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "tests/games/g02/Game02TestSupport.h"

TEST(Explore, Landings) {
    Game02 g;
    g.Load();
    ASSERT_TRUE(g.StartTrial());
    for (float dy : {240.f, 280.f}) for (float dx : {-300.f, -360.f}) {
        // Loading again for every drag keeps the previous shot's arrow and state out of the next
        // line printed.
        g.Load();
        ASSERT_TRUE(g.StartTrial());
        g.gm->isTestArrowLaunch = false;
        AutomationDriver::Execute("shoot02 " + std::to_string(dx) + " " + std::to_string(dy));
        bool rest = g.WaitRest();
        auto* a = g.player->LastArrow();
        std::printf("dx %.0f dy %.0f rest %d z %.2f y %.2f pred %.2f text %s color %s pts %d hit %d\n", dx, dy, rest, a ? a->transform().position().z : -1, a ? a->transform().position().y : -1, g.preview->arrowDistancePrediction, Game02::Text("Canvas/pnlProssimoTiro/txtDistanceTarget").c_str(), a->GetComponent<Arrow02Script>()->colorText.c_str(), a->GetComponent<Arrow02Script>()->points, g.gm->isHitTarget);
    }
}
