// The quiz scene played through taps on the headless clock: scoring by taps and percentage,
// extra points for the time left, the value left in the session store for the hub, the
// question's sources and the sponsor image modes.
#include <gtest/gtest.h>

#include "games/g03/QuizRules03.h"

#include "engine/core/Log.h"
#include "games/g03/Answer03Script.h"
#include "games/g03/GameManager03Script.h"
#include "games/g03/ImgAdvertising03Script.h"
#include "games/g03/PnlPunteggioFinale03Script.h"
#include "games/g03/QuizManager03Script.h"
#include "games/g03/Scene03.h"
#include "games/g03/Timer03Script.h"
#include "tests/gameframe/FrameTestSupport.h"

namespace {

// Plays whole rounds of the quiz by sending taps through the automation driver, then reads the
// result from the scene's components and from the session store. A test writes the question into
// the static fields of ObjectStorageScript before it loads the scene, since the scene takes its
// question from there. Load then fills the three component pointers that the other helpers and the
// checks go through, and a further Load in the same test replaces them. Most tests freeze the
// clock at a chosen time, tap, and run frames until the hub is loaded, when the play's total
// stands in the store.
class QuizTest : public testing::Test {
protected:
    GameManager03Script* gm = nullptr;
    Timer03Script* timer = nullptr;
    QuizManager03Script* quiz = nullptr;

    // Only the right answer and the percentage vary between tests. The texts are fixed, and the
    // test of the start sequence checks some of them word for word, so change both together.
    void StoreQuestion(int correct, int percent) {
        ObjectStorageScript::question = "Qual è il colore del cielo?";
        ObjectStorageScript::answers01 = "Verde";
        ObjectStorageScript::answers02 = "Rosso";
        ObjectStorageScript::answers03 = "Blu";
        ObjectStorageScript::correctAnswer = correct;
        ObjectStorageScript::percentPoints = percent;
    }
    void Load() {
        Scene& scene = LoadGame(kGame03SceneName, BuildGame03Scene);
        gm = scene.FindObjectOfType<GameManager03Script>(true);
        timer = scene.FindObjectOfType<Timer03Script>(true);
        quiz = scene.FindObjectOfType<QuizManager03Script>(true);
    }
    /// Waits for the answers to work, then holds the clock with `secondsLeft` left.
    void AnswerableWith(float secondsLeft) {
        // The third answer stands for all of them; the wait gives up after 3 s.
        ASSERT_TRUE(RunUntil([&] { return gm->btnsAnswers[2]->IsInteractable(); }, 3));
        // Paused first, so that frames run later in the test cannot eat into the time set here.
        timer->isPause = true;
        timer->timeToStart = secondsLeft;
        // With the clock held, the timer is refreshed by hand so that a test can read its values
        // at once, with no frame run in between.
        timer->UpdateLevelTimer();
    }
    // Answers count from 1 here but from 0 in btnsAnswers: Tap(2) presses btnsAnswers[1]. The
    // driver's reply is returned, and a refused command's reply starts with "error".
    std::string Tap(int answer) {
        return AutomationDriver::Execute("tap Canvas/btnAnswer0" + std::to_string(answer) + "_03");
    }
    std::string TextOf(const std::string& path) { return AutomationDriver::Execute("text " + path); }
};

// The right answer gives 44000 at the first tap, 20000 at the second and 10000 at the third, then
// the percentage scales it: 44000 at 33% is 14520. A percentage of 0 leaves the points unscaled.
TEST_F(QuizTest, PointsDependOnTheTapsNeededAndThePercentage) {
    struct Case {
        int correct, percent;
        std::vector<int> taps;
        int points;
    } cases[] = {
        {2, 100, {2}, 44000},   {2, 100, {1, 2}, 20000}, {3, 100, {1, 2, 3}, 10000}, {1, 50, {1}, 22000},
        {1, 50, {3, 1}, 10000}, {2, 0, {2}, 44000},      {2, 33, {2}, 14520},        {3, 50, {2, 1, 3}, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "right " << c.correct << " percent " << c.percent << " taps " << c.taps.size());
        StoreQuestion(c.correct, c.percent);
        Load();
        AnswerableWith(0);  // no time left: the stored total is the points alone
        for (int answer : c.taps) EXPECT_EQ(Tap(answer).rfind("error", 0), std::string::npos);
        EXPECT_EQ(gm->index, static_cast<int>(c.taps.size()));
        EXPECT_EQ(gm->totalPoints, c.points);
        ASSERT_TRUE(RunUntil(HubLoaded, 12));
        EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, c.points);
        // The rules the server checks a result by give the same total for these taps, at the
        // clock's end.
        std::vector<QuizTap03> taps;
        // Tap times are milliseconds into the 60 s play, so 60000 leaves no time to add, matching
        // the clock held at 0 above.
        for (int answer : c.taps) taps.push_back({answer, 60000});
        EXPECT_TRUE(QuizTapsGive03(c.correct, taps, c.percent, ObjectStorageScript::puntiPartitaAttuale));
        EXPECT_TRUE(QuizPointsReachable03(c.correct, c.percent, ObjectStorageScript::puntiPartitaAttuale));
    }
}

// Each hundredth of a second left is worth one point: 12.34 s gives 1234, and 44000 + 1234 =
// 45234.
TEST_F(QuizTest, RightAnswerAtTheFirstTapWith12point34sLeftStores45234) {
    StoreQuestion(2, 100);
    Load();
    AnswerableWith(12.34f);
    EXPECT_EQ(timer->TimeToAddExtraPoints(), 1234.0f);
    EXPECT_EQ(timer->playTime, 1234.0f);
    Tap(2);
    Scene* scene = SceneManager::GetActiveScene();
    auto* panel = scene->FindObjectOfType<PnlPunteggioFinale03Script>(true);
    // The answers lock at once; the final panel comes half a second later.
    for (Button* b : gm->btnsAnswers) EXPECT_FALSE(b->IsInteractable());
    EXPECT_TRUE(timer->isGameOver);
    EXPECT_FALSE(panel->pnlPunteggioFinale->activeSelf());
    // Two frames past the half second, so that rounding to whole frames cannot leave the panel
    // still hidden.
    RunSeconds(0.5 + 2 * kFrame);
    EXPECT_TRUE(panel->pnlPunteggioFinale->activeSelf());
    // The panel opens with the points and the time apart; the sum is checked only in the store,
    // once the hub is loaded.
    EXPECT_EQ(panel->txtScore->text(), "44.000");
    EXPECT_EQ(panel->txtTimerCountDown->text(), "00:12.34");
    EXPECT_EQ(gm->state, GameState::play);  // the quiz never leaves play
    ASSERT_TRUE(RunUntil(HubLoaded, 10));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 45234);
}

TEST_F(QuizTest, ColoursAndLocksEachTappedAnswer) {
    StoreQuestion(3, 100);
    Load();
    AnswerableWith(30);
    Tap(1);
    auto* first = gm->btnsAnswers[0]->gameObject();
    auto* answer = first->GetComponent<Answer03Script>();
    EXPECT_EQ(first->GetComponent<Image>()->color, answer->colorWrong);
    EXPECT_FALSE(gm->btnsAnswers[0]->IsInteractable());
    EXPECT_TRUE(gm->btnsAnswers[1]->IsInteractable());
    // The driver reports no error for a tap on a locked answer, so the unchanged index is what
    // proves the tap was ignored.
    EXPECT_EQ(Tap(1).rfind("error", 0), std::string::npos);  // a locked answer does not count again
    EXPECT_EQ(gm->index, 1);
    Tap(3);
    // The colour comes from the first answer's script, so this also expects the answers to share
    // one set of colours.
    EXPECT_EQ(gm->btnsAnswers[2]->GetComponent<Image>()->color, answer->colorCorrect);
}

TEST_F(QuizTest, StartShowsThePiecesInTurnAndReleasesTheClockAfter1point77s) {
    StoreQuestion(1, 100);
    Load();
    Scene* scene = SceneManager::GetActiveScene();
    RunFrames(1);
    for (const char* name : {"pnlLogo03", "timer03", "pnlQuestion", "btnAnswer01_03", "btnAnswer03_03"})
        EXPECT_FALSE(scene->FindPath(std::string("Canvas/") + name)->activeSelf()) << name;
    // Negative means not released yet. The condition notes the time on the first check that finds
    // the clock running, which is the moment compared with 1.77 s.
    double releasedAt = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!timer->isPause) releasedAt = Time::time;
            return releasedAt >= 0;
        },
        3));
    EXPECT_NEAR(releasedAt, 1.77, 3 * kFrame);
    EXPECT_TRUE(gm->btnsAnswers[0]->IsInteractable());
    EXPECT_EQ(TextOf("Canvas/timer03/txtTimer"), "01:00.00");
    EXPECT_EQ(TextOf("Canvas/pnlQuestion/txtQuestion"), "Qual è il colore del cielo?");
    EXPECT_EQ(TextOf("Canvas/btnAnswer03_03/txtAnswer"), "Blu");
    RunSeconds(1);
    EXPECT_NEAR(timer->timeToStart, 59.0f, 2 * kFrame);
}

TEST_F(QuizTest, RunningOutOfTimeKeepsThePlayGoingWithoutExtraPoints) {
    StoreQuestion(1, 100);
    Load();
    AnswerableWith(0.1f);
    // AnswerableWith leaves the clock held; it has to run again for the last 0.1 s to pass.
    timer->isPause = false;
    RunSeconds(0.3);
    EXPECT_TRUE(timer->isGameOver);
    EXPECT_EQ(timer->playTime, 0.0f);
    EXPECT_EQ(TextOf("Canvas/timer03/txtTimer"), "00:00.00");
    EXPECT_TRUE(gm->btnsAnswers[0]->IsInteractable());
    Tap(2);
    Tap(1);
    ASSERT_TRUE(RunUntil(HubLoaded, 12));
    // The right answer came at the second tap, and the spent clock adds nothing to its 20000.
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 20000);
}

// StoreQuestion is not called, so the scene falls back on its own question, whose right answer is
// the second, "Cane".
TEST_F(QuizTest, WithoutAStoredQuestionTheBuiltInOneIsAsked) {
    Load();
    RunFrames(1);
    EXPECT_EQ(quiz->questionAndAnswers.front().question, QuizManager03Script::kBuiltInQuestion);
    const char* answers[] = {"Gallina", "Cane", "Delfino"};
    for (int i = 0; i < 3; ++i) {
        auto* answer = gm->btnsAnswers[i]->gameObject()->GetComponent<Answer03Script>();
        EXPECT_EQ(answer->isCorrect, i == 1);
        EXPECT_EQ(gm->btnsAnswers[i]->gameObject()->GetChild(0)->GetComponent<::Text>()->text(), answers[i]);
    }
}

TEST_F(QuizTest, ARightAnswerOutsideOneToThreeMarksNoneAndTheLastTapEndsThePlayWithNoPoints) {
    for (int correct : {0, 4, -1}) {
        SCOPED_TRACE(correct);
        StoreQuestion(correct, 100);
        // Emptied on each round, so that a message logged for an earlier value cannot satisfy the
        // check below.
        LogSink::Clear();
        Load();
        AnswerableWith(20);
        EXPECT_FALSE(quiz->HasCorrectAnswer());
        EXPECT_TRUE(LogSink::Contains("Risposta corretta non valida: " + std::to_string(correct)));
        Tap(1);
        Tap(2);
        EXPECT_FALSE(timer->isGameOver);  // two wrong answers: the play goes on
        Tap(3);
        ASSERT_TRUE(RunUntil(HubLoaded, 12));
        EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 0);
    }
}

// Makes a tiny 2 × 2 picture, 16 bytes at four per pixel. The tests tell pictures apart by name
// alone.
std::shared_ptr<Sprite> Picture(std::string name) {
    auto texture = std::make_shared<const giostra::Texture>(2, 2, std::vector<uint8_t>(16, 200));
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = giostra::TextureRef::Owning(texture);
    return s;
}

// Mode 1 puts the sponsor in the logo, mode 2 shows the big picture and expects the logo panel at
// x = -600, and mode 0 shows neither. In modes 1 and 2 a missing picture is replaced by the
// logoNull sprite.
TEST_F(QuizTest, SponsorImageAsLogoAsBigPictureOrNotAtAll) {
    struct Case {
        int mode;
        bool hasImage;
        bool bigShown;
        float logoX;
    } cases[] = {{1, true, false, 0},
                 {1, false, false, 0},
                 {2, true, true, -600},
                 {2, false, true, -600},
                 {0, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " image " << c.hasImage);
        StoreQuestion(1, 100);
        ObjectStorageScript::valueImgOrLogo = c.mode;
        // Static fields outlive a round, so a case without a picture must clear what the case
        // before it stored.
        ObjectStorageScript::logo = c.hasImage ? Picture("logoSponsor") : nullptr;
        ObjectStorageScript::imgBig = c.hasImage ? Picture("fotoDomanda") : nullptr;
        Load();
        auto* holder = SceneManager::GetActiveScene()->FindObjectOfType<ImgAdvertising03Script>(true);
        // Longer than the 1.77 s start sequence, so the panels are read after it has finished.
        RunSeconds(2.0);
        EXPECT_EQ(holder->imgBig->gameObject()->activeSelf(), c.bigShown);
        EXPECT_NEAR(holder->pnlLogo03->anchoredPosition().x, c.logoX, 1e-3f);
        const std::string logo = holder->imgAdvertising->sprite ? holder->imgAdvertising->sprite->name : "";
        const std::string big = holder->imgBig->sprite ? holder->imgBig->sprite->name : "";
        if (c.mode == 1) {
            EXPECT_EQ(logo, c.hasImage ? "logoSponsor" : holder->logoNull->name);
        } else if (c.mode == 2) {
            EXPECT_EQ(big, c.hasImage ? "fotoDomanda" : holder->logoNull->name);
        } else {
            EXPECT_EQ(logo, "");
        }
    }
}

TEST(QuizPercent, RoundsTheScaledPointsHalfToEven) {
    struct Case {
        int amount, percent, expected;
    } cases[] = {{44000, 100, 44000}, {44000, 50, 22000}, {44000, 0, 44000}, {44000, 33, 14520},
                 {10000, 1, 100},     {50, 1, 0},         {150, 1, 2}};
    for (const Case& c : cases) {
        ObjectStorageScript::percentPoints = c.percent;
        // No scene is loaded: the scaling needs only the amount and the stored percentage.
        GameManager03Script gm;
        EXPECT_EQ(gm.PercentPoints(c.amount), c.expected) << c.amount << " × " << c.percent << "%";
    }
}

}  // namespace
