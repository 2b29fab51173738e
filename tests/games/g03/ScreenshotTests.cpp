// Real renders of the quiz scene on the offscreen OpenGL context with the generated art and the
// local bundle, compared with stored references: the question in play with one wrong answer
// tapped and the clock running, and the final score panel once its count has run. The fixed
// frame step makes both frames the same on every run; a few pixel checks pin down what a
// reference alone would let slide (the tapped answer's colour, the timer badge showing only the
// live time).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "backend/BundleImage.h"
#include "engine/assets/DataFolders.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "games/g03/Answer03Script.h"
#include "games/g03/GameManager03Script.h"
#include "games/g03/PnlPunteggioFinale03Script.h"
#include "games/g03/Scene03.h"
#include "games/g03/Timer03Script.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/gameframe/FrameTestSupport.h"

namespace gr = giostra::render;

namespace {

class QuizScreenshot : public testing::Test {
protected:
    GameManager03Script* gm = nullptr;
    Timer03Script* timer = nullptr;
    PnlPunteggioFinale03Script* panel = nullptr;

    void SetUp() override {
        if (!RequireGl()) GTEST_SKIP() << "no GL";
        const char* build = std::getenv("GIOSTRA_BINARY_DIR");
        giostra::DataFolders::SetDataPath(std::filesystem::path(build ? build : ".") / "data");
        Graphics::UseFontMetrics(true);  // what the window shows
        // The seed's first question, as the hub leaves it in the session store: its sponsor's
        // logo from the local bundle, right answer 1, full percentage.
        ObjectStorageScript::LoadAssetBrivo();
        ASSERT_TRUE(ObjectStorageScript::assetBundle) << "the generated local bundle";
        ObjectStorageScript::valueImgOrLogo = 1;
        ObjectStorageScript::logo = BundleImage("assets/assetbundles/quiz/caseificio_valverde.png");
        ASSERT_TRUE(ObjectStorageScript::logo);
        ObjectStorageScript::question = "Quale latte si usa per il Parmigiano Reggiano?";
        ObjectStorageScript::answers01 = "Latte vaccino";
        ObjectStorageScript::answers02 = "Latte di capra";
        ObjectStorageScript::answers03 = "Latte di bufala";
        ObjectStorageScript::correctAnswer = 1;
        ObjectStorageScript::percentPoints = 100;
        Scene& scene = LoadGame(kGame03SceneName, BuildGame03Scene);
        gm = scene.FindObjectOfType<GameManager03Script>(true);
        timer = scene.FindObjectOfType<Timer03Script>(true);
        panel = scene.FindObjectOfType<PnlPunteggioFinale03Script>(true);
    }
    void TearDown() override {
        Graphics::UseFontMetrics(false);
        giostra::DataFolders::SetDataPath({});
    }
    static std::string Tap(int answer) {
        return AutomationDriver::Execute("tap Canvas/btnAnswer0" + std::to_string(answer) + "_03");
    }
    static gr::PixelBuffer Shot() {
        auto shot = Screenshot::Capture();
        EXPECT_TRUE(shot) << shot.Error();
        return shot ? *shot : gr::PixelBuffer{};
    }
};

// A point of a UI object's rectangle in a picture of the screen (x from the left, y from the
// top): `at` is the fraction across and up the rectangle.
glm::ivec2 PointOf(GameObject* o, Vector2 at, const gr::PixelBuffer& picture) {
    const Rect r = RectTransform::Of(o)->screenRect();
    const float scale = static_cast<float>(picture.width) / Screen::width;
    return {static_cast<int>((r.x + r.width * at.x) * scale),
            static_cast<int>((Screen::height - (r.y + r.height * at.y)) * scale)};
}

int Distance(Pixel p, Color c) {
    return std::abs(p.r - static_cast<int>(c.r * 255 + 0.5f)) + std::abs(p.g - static_cast<int>(c.g * 255 + 0.5f)) +
           std::abs(p.b - static_cast<int>(c.b * 255 + 0.5f));
}

TEST_F(QuizScreenshot, QuestionInPlayWithAWrongAnswerTapped) {
    ASSERT_TRUE(RunUntil([&] { return gm->btnsAnswers[2]->IsInteractable(); }, 3));
    RunSeconds(3);
    ASSERT_EQ(Tap(2), "ok");  // goat's milk: wrong
    RunSeconds(0.5);
    EXPECT_FALSE(timer->isPause);
    EXPECT_LT(timer->timeToStart, 60 - 3);
    const gr::PixelBuffer shot = Shot();
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    // The wrong answer shows its colour beside its label; the others stay white.
    auto* answer = gm->btnsAnswers[1]->gameObject()->GetComponent<Answer03Script>();
    const glm::ivec2 tapped = PointOf(gm->btnsAnswers[1]->gameObject(), {0.06f, 0.5f}, shot);
    EXPECT_LT(Distance(PixelAt(shot, tapped.x, tapped.y), answer->colorWrong), 40) << tapped.x << "," << tapped.y;
    const glm::ivec2 other = PointOf(gm->btnsAnswers[0]->gameObject(), {0.06f, 0.5f}, shot);
    EXPECT_LT(Distance(PixelAt(shot, other.x, other.y), Color::White()), 40);
    EXPECT_TRUE(MatchesSceneReference(shot, "g03_domanda"));

    // The timer badge carries the live time only: with its text hidden, the badge's middle row is
    // one colour from end to end (no time painted into the art).
    GameObject* badge = timer->gameObject();
    GameObject* time = badge->Find("txtTimer");
    ASSERT_NE(time, nullptr);
    time->SetActive(false);
    const gr::PixelBuffer bare = Shot();
    time->SetActive(true);
    const glm::ivec2 left = PointOf(badge, {0.25f, 0.5f}, bare), right = PointOf(badge, {0.75f, 0.5f}, bare);
    const Pixel first = PixelAt(bare, left.x, left.y);
    int worst = 0;
    for (int x = left.x; x <= right.x; ++x) {
        const Pixel p = PixelAt(bare, x, left.y);
        worst = std::max(worst, std::abs(p.r - first.r) + std::abs(p.g - first.g) + std::abs(p.b - first.b));
    }
    EXPECT_LT(worst, 12) << "the badge's art varies across its middle";
}

TEST_F(QuizScreenshot, FinalScorePanelAfterTheCount) {
    ASSERT_TRUE(RunUntil([&] { return gm->btnsAnswers[2]->IsInteractable(); }, 3));
    RunSeconds(4);
    ASSERT_EQ(Tap(3), "ok");
    ASSERT_EQ(Tap(1), "ok");  // right at the second tap: 20,000 points and the time left
    ASSERT_TRUE(RunUntil([&] { return panel->pnlPunteggioFinale->activeSelf(); }, 2));
    ASSERT_TRUE(RunUntil([&] { return panel->points == 0 && timer->TimeToAddExtraPoints() == 0; }, 10));
    RunSeconds(0.1);
    ASSERT_FALSE(HubLoaded());
    EXPECT_GT(panel->totalPoints, 20000);
    const gr::PixelBuffer shot = Shot();
    EXPECT_TRUE(MatchesSceneReference(shot, "g03_punteggio_finale"));
    // The total reads on the white card: a good share of its box is dark ink.
    const glm::ivec2 from = PointOf(panel->txtTotalPoints->gameObject(), {0.2f, 0.8f}, shot);
    const glm::ivec2 to = PointOf(panel->txtTotalPoints->gameObject(), {0.8f, 0.2f}, shot);
    int ink = 0, all = 0;
    for (int y = from.y; y <= to.y; ++y)
        for (int x = from.x; x <= to.x; ++x, ++all) {
            const Pixel p = PixelAt(shot, x, y);
            ink += p.r + p.g + p.b < 300;
        }
    EXPECT_GT(ink, all / 10) << "the total is not drawn in a dark ink";
}

}  // namespace
