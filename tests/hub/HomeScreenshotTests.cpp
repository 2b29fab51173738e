// Real renders of the home hub (offscreen OpenGL) with the generated art, compared with stored
// references: the idle home, the side menu open, the personal ranking and the error panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Image.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "tests/engine/render/ScreenshotCompare.h"
#include "tests/hub/HubWorld.h"

using hubtest::HubWorld;
using hubtest::Pnl;
namespace gr = giostra::render;

namespace {
bool RequireGl() {
    const char* no = std::getenv("GIOSTRA_NO_GL");
    if (no && std::string(no) == "1") return false;
    auto r = Screenshot::OffscreenRenderer();
    EXPECT_TRUE(r) << "no OpenGL context: " << r.Error() << " (set GIOSTRA_NO_GL=1 to skip on purpose)";
    return static_cast<bool>(r);
}

// The shared comparison reads references under <root>/tests/engine/render/references; the build
// tree maps that folder onto tests/hub/references (see CMakeLists.txt).
testing::AssertionResult MatchesHubReference(const gr::PixelBuffer& shot, const std::string& name) {
    const char* old = std::getenv("GIOSTRA_SOURCE_DIR");
    const std::string saved = old ? old : "";
    setenv("GIOSTRA_SOURCE_DIR", GIOSTRA_HUB_REFERENCE_ROOT, 1);
    auto result = MatchesReference(shot, name);
    setenv("GIOSTRA_SOURCE_DIR", saved.c_str(), 1);
    return result;
}

gr::PixelBuffer Shot() {
    auto shot = Screenshot::Capture();
    EXPECT_TRUE(shot) << shot.Error();
    return shot ? *shot : gr::PixelBuffer{};
}

void Showcase(UsersAuthApiResponse& a) {
    a.user.name = "Giulia Rossi";
    a.userGame.points = "12.450";
    a.userGame.numPending = 2;
    a.team.name = "Lazio";
    a.team.position = 2;
    a.team.url3 = "assets/assetbundles/squadre/lazio.png";
    a.team.url4 = "assets/assetbundles/squadre/lazio_bandiere.png";
}
}  // namespace

TEST(HomeScreenshots, IdleHomeSideMenuPersonalRankingAndErrorPanel) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    HubWorld::Options options;
    options.generatedData = true;
    options.signIn = Showcase;
    HubWorld hub(options);
    ASSERT_TRUE(ObjectStorageScript::assetBundle) << "the generated local bundle";
    hub.Advance(1);
    EXPECT_TRUE(MatchesHubReference(Shot(), "hub_home"));

    hub.Drive("tap " + Pnl("pnlHome/Pnl03Home_Btn02"));
    hub.Advance(1.3);  // the slide, and the guard's second
    EXPECT_TRUE(MatchesHubReference(Shot(), "hub_menu"));

    hub.Answer("game/games/getUsersRanking", 200,
               R"({"txtTitle":"Classifica personale","btnLabel":"Torna alla home",
      "ranking":[
      {"order":"1","user":{"id":11,"name":"Luca","points":"15.900"},"team":{"url3":"assets/assetbundles/squadre/toscana.png"}},
      {"order":"2","user":{"id":12,"name":"Niccolò","points":"14.800"},"team":{"url3":"assets/assetbundles/squadre/puglia.png"}},
      {"order":"3","user":{"id":41,"name":"Giulia Rossi","points":"12.450"},"team":{"url3":"assets/assetbundles/squadre/lazio.png"}},
      {"order":"4","user":{"id":13,"name":"Sara","points":"11.700"},"team":{"url3":"assets/assetbundles/squadre/lombardia.png"}},
      {"order":"5","user":{"id":14,"name":"Marco","points":"9.250"},"team":{"url3":"assets/assetbundles/squadre/campania.png"}},
      {"order":"6","user":{"id":15,"name":"Chiara","points":"8.100"},"team":{"url3":"assets/assetbundles/squadre/piemonte.png"}}]})");
    hub.Drive("tap " + Pnl("pnlMenuLaterale/Pnl10MenuLaterale_BtnClassificaPersonale"));
    ASSERT_TRUE(hub.RunUntil([&] {
        return hub.nav->pnlClassificaPersonale->activeSelf() &&
               hub.nav->pnlClassificaPersonale->GetComponent<CanvasGroup>()->alpha == 1 &&
               !hub.nav->pnlLoadingAPI->activeSelf();
    }));
    hub.Advance(1.5);
    EXPECT_TRUE(MatchesHubReference(Shot(), "hub_classifica_personale"));

    hub.Answer("game/utilities/faq", 500, R"({"error":"guasto"})");
    hub.nav->Pnl10MenuLaterale_BtnAssistenza();
    ASSERT_TRUE(hub.RunUntil([&] { return hub.nav->pnlErrorAPI->activeSelf(); }));
    hub.Advance(0.6);
    EXPECT_TRUE(MatchesHubReference(Shot(), "hub_errore"));
    Graphics::UseFontMetrics(false);
}
