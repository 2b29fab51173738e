// The first start's notice chain chosen from the sign-in answer: which notice opens first, that
// each leads on to the idle home, the play button exactly when turns are left, and the ranking
// the host asked for once the last notice is dismissed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "tests/hub/HubWorld.h"

using hubtest::HubWorld;

namespace {

// Builds a record of the sign-in answer from a JSON literal through the JSON reader, so a case
// names just the fields it needs. It returns the parsed value and nothing else the reader may
// report.
template <typename T>
T Present(const std::string& json) {
    return giostra::FromJson<T>(json).value;
}

// The last child of pnlsHome counts as the panel on top. The list must have at least one child, as
// an empty one would ask for index -1.
GameObject* Top(CanvasManagerHomeScript& nav) {
    return nav.pnlsHome->GetChild(static_cast<int>(nav.pnlsHome->childCount()) - 1);
}

struct Chain {
    const char* name;
    // Null for a row that needs nothing beyond its turns. It runs after numGiocate has been set,
    // so it could still change the turns.
    std::function<void(UsersAuthApiResponse&)> signIn;
    int turns;
    int popupToOpen;
    /// The notice expected first (by field), null for none.
    GameObject* CanvasManagerHomeScript::*first;
    // Null when the chain ends in the idle home. Otherwise the row is finished once this request
    // has been sent.
    const char* rankingRequest;
};

TEST(StartUpChain, EachChainOpensItsFirstNoticeAndEndsInTheIdleHome) {
    const Chain chains[] = {
        {"no flag, no turns", nullptr, 0, 0, nullptr, nullptr},
        {"plays available", nullptr, 3, 0, &CanvasManagerHomeScript::pnlGiocateDisponibili, nullptr},
        {"first access",
         [](UsersAuthApiResponse& r) {
             r.userGame.intro = Present<UsersAuthApiUserGameIntro>(R"({"title":"Benvenuta"})");
         },
         3, 0, &CanvasManagerHomeScript::pnlBenvenuto, nullptr},
        {"commitment",
         [](UsersAuthApiResponse& r) { r.brivo = Present<UsersAuthApiBrivo>(R"({"id":1,"title":"Impegno"})"); },
         0, 0, &CanvasManagerHomeScript::pnlImpegnoBrivo, nullptr},
        {"coupon",
         [](UsersAuthApiResponse& r) { r.coupon = Present<UsersAuthApiCoupon>(R"({"id":"c1","name":"Sconto"})"); },
         2, 0, &CanvasManagerHomeScript::pnlGiocateDisponibili, nullptr},
        {"coupon without turns",
         [](UsersAuthApiResponse& r) { r.coupon = Present<UsersAuthApiCoupon>(R"({"id":"c1","name":"Sconto"})"); },
         0, 0, &CanvasManagerHomeScript::pnlCouponIntro, nullptr},
        {"team change",
         [](UsersAuthApiResponse& r) {
             r.userGame.isNewTeam = true;
             r.userGame.showNewTeam = {"Hai una nuova squadra!", "Scopri"};
         },
         0, 0, &CanvasManagerHomeScript::pnlHomePopup, nullptr},
        {"commitment, host asked for the personal ranking",
         [](UsersAuthApiResponse& r) { r.brivo = Present<UsersAuthApiBrivo>(R"({"id":1,"title":"Impegno"})"); },
         0, 1, &CanvasManagerHomeScript::pnlImpegnoBrivo, "game/games/getUsersRanking"},
        {"coupon, host asked for the team ranking",
         [](UsersAuthApiResponse& r) { r.coupon = Present<UsersAuthApiCoupon>(R"({"id":"c1","name":"Sconto"})"); },
         0, 2, &CanvasManagerHomeScript::pnlCouponIntro, "game/games/getTeamsRanking"},
    };
    for (const Chain& c : chains) {
        SCOPED_TRACE(c.name);
        HubWorld::Options options;
        // Leaves the start-up chain for the test to walk, so the first notice can still be seen
        // after the world is built.
        options.runToIdleHome = false;
        // Holding c by reference is sound because the table outlives the world made in each pass.
        options.signIn = [&c](UsersAuthApiResponse& r) {
            r.userGame.numGiocate = c.turns;
            if (c.signIn) c.signIn(r);
        };
        // This is static and outlives a world, so each row writes its own value before building
        // one, replacing what the row before left.
        ObjectStorageScript::popupToOpen = c.popupToOpen;
        HubWorld world(options);
        CanvasManagerHomeScript& nav = *world.nav;
        if (c.first) {
            // The table holds a pointer to member, since each world has its own panels. It is
            // resolved here against this row's navigator.
            GameObject* expected = nav.*c.first;
            // Being active is not enough: the notice must also be the last child. The shared popup
            // must have grown to full scale too, so its text is read once it is fully open.
            ASSERT_TRUE(world.RunUntil([&] {
                return Top(nav) == expected && expected->activeSelf() &&
                       (expected != nav.pnlHomePopup || expected->transform().localScale.x >= 1);
            })) << "the first notice did not open";
            EXPECT_FALSE(nav.butterflyAnimHome->activeSelf()) << "no idle home while a notice is up";
            if (expected == nav.pnlHomePopup) {
                EXPECT_EQ(nav.txtHomePopup->text(), "Hai una nuova squadra!");
            }
        }
        if (c.rankingRequest) {
            // The condition also does the work: each check dismisses whatever notice is up, then
            // looks for the request. Its own result is ignored because this chain ends in a
            // ranking, not in the idle home.
            ASSERT_TRUE(world.RunUntil([&] {
                hubtest::PassNoticeToIdleHome(&nav);
                return !world.Sent(c.rankingRequest).empty();
            })) << "the ranking the host asked for was not requested";
            // The idle home and play button checks below do not apply to a row that ends in a
            // ranking.
            continue;
        }
        ASSERT_TRUE(world.RunUntil([&] { return hubtest::PassNoticeToIdleHome(&nav); })) << "no idle home";
        if (c.turns > 0) {
            // The button may not take taps yet when the idle home is reached, so this waits for it
            // instead of checking once.
            ASSERT_TRUE(world.RunUntil([&] { return nav.btnGiocaAnimationHome->GetComponent<Button>()->IsInteractable(); }));
            EXPECT_TRUE(nav.btnGiocaAnimationHome->activeSelf());
        } else {
            EXPECT_FALSE(nav.btnGiocaAnimationHome->activeSelf()) << "no play button without turns";
        }
        ObjectStorageScript::popupToOpen = 0;
    }
}

}  // namespace
