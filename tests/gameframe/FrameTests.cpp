// The play frame on the headless clock: start countdown, lives, points, timer rules, game-over
// and final score sequences, and what the frame leaves in the session store.
#include <gtest/gtest.h>

#include "tests/gameframe/FrameTestSupport.h"

namespace {

// Runs the template game's frame scene step by step and reads its public state, texts and timings.
// Load must come first in a test, because it fills the pointers in f. PlayTo then waits for the
// play state and fixes the time left and the points, so that the ending starts from known numbers.
// From there GameOver leads through the final panel to the loading of the hub, with the total left
// in ObjectStorageScript. The variant at the end of the file sends other rules through the same
// steps.
class FrameTest : public testing::Test {
protected:
    FrameScene f;
    void Load(const std::function<void(Scene&, GameObject*)>& extra = {}) {
        // Captures extra by value, because the build list holds this function and can outlive the
        // argument passed to Load.
        LoadGame("frame", [this, extra](Scene& s) { BuildFrameScene(s, f, extra); });
    }
    /// Runs to the play state, then holds the clock with `secondsLeft` left and `points` scored.
    void PlayTo(float secondsLeft, int points) {
        ASSERT_TRUE(RunUntil([&] { return f.gm->state == GameState::play; }, 2));
        // Pausing comes first so the clock cannot move the value set next. UpdateLevelTimer is
        // called by hand because no frame runs before the caller reads the timer.
        f.timer->isPause = true;
        f.timer->timeToStart = secondsLeft;
        f.timer->UpdateLevelTimer();
        // Written directly, since SetPoints would add to the current points instead of replacing
        // them.
        f.gm->totalPoints = points;
    }
    std::string Text(const ::Text* t) const { return t->text(); }
};

TEST_F(FrameTest, CountdownShowsEachNumberOnTimeAndReleasesThePlayAtHalfASecond) {
    Load();
    std::vector<std::pair<std::string, double>> shown;
    double playAt = -1;
    const double start = Time::time;
    // The last text appears at 5.6 s and grows for 1 s, so 6.8 s covers its full size at 6.6 s.
    while (Time::time - start < 6.8) {
        RunFrames(1);
        const std::string text = f.canvas->txtTimeToStartDisplay->text();
        // Skips the empty text and repeats, which leaves one entry per text with the time it was
        // first seen.
        if (!text.empty() && (shown.empty() || shown.back().first != text))
            shown.push_back({text, Time::time - start});
        if (playAt < 0 && f.gm->state == GameState::play) {
            playAt = Time::time - start;
            EXPECT_FALSE(f.timer->isPause);
        }
    }
    ASSERT_EQ(shown.size(), 4u);
    // The first number comes at 2.0 s and the others follow 1.2 s apart: 3.2, 4.4, 5.6. The play
    // is released at 0.5 s, so the whole countdown is shown over a play that already runs.
    const std::pair<const char*, double> expected[] = {{"3", 2.0}, {"2", 3.2}, {"1", 4.4}, {"Vai !", 5.6}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[i].first, expected[i].first);
        EXPECT_NEAR(shown[i].second, expected[i].second, 2 * kFrame) << expected[i].first;
    }
    EXPECT_NEAR(playAt, 0.5, 2 * kFrame);
    // The pop-in has grown the last text back to full size, flat on z.
    EXPECT_EQ(f.canvas->txtTimeToStartDisplay->transform().localScale, Vector3(1, 1, 0));
}

TEST_F(FrameTest, PopInGrowsFromNothingOverOneSecond) {
    Load();
    // Stops on the very frame that first shows "3", so the scale read next is that of a single
    // growth step, about 1/60 = 0.017.
    ASSERT_TRUE(RunUntil([&] { return f.canvas->txtTimeToStartDisplay->text() == "3"; }, 3));
    const float first = f.canvas->txtTimeToStartDisplay->transform().localScale.x;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.05f);
    RunSeconds(0.5);
    EXPECT_NEAR(f.canvas->txtTimeToStartDisplay->transform().localScale.y, 0.5f + first, 0.04f);
}

TEST_F(FrameTest, SetPointsNeverGoesBelowZero) {
    Load();
    // SetPoints takes a change, not a total: 30 - 50 would be -20 and is held at 0, while 10 - 3
    // stays 7.
    struct Case {
        int start, change, expected;
    } cases[] = {{30, -50, 0}, {0, 10, 10}, {10, -3, 7}, {0, -1, 0}};
    for (const Case& c : cases) {
        f.gm->totalPoints = c.start;
        f.gm->SetPoints(c.change);
        EXPECT_EQ(f.gm->totalPoints, c.expected) << c.start << " + " << c.change;
        EXPECT_EQ(f.canvas->txtPoints->text(), std::to_string(c.expected));
    }
}

TEST_F(FrameTest, LivesDisplayFollowsLivesGoingDownAndIgnoresValuesOutOfRange) {
    Load();
    RunFrames(1);  // the start sequence sets 3 lives
    // Lists the life images by index, with "none" for an image that has not been given a sprite
    // yet.
    auto sprites = [&] {
        std::string s;
        for (Image* image : f.canvas->imgLives) s += image->sprite ? image->sprite->name + " " : "none ";
        return s;
    };
    EXPECT_EQ(f.gm->lives, 3);
    // SetLives(n) shows image n-1 as held and image n as lost, without touching those below n-1.
    // With 3 only the last image changes; with 2 the middle one becomes held and the last one
    // lost.
    EXPECT_EQ(sprites(), "none none held ");
    f.gm->SetLives(2);
    EXPECT_EQ(sprites(), "none held lost ");
    f.gm->SetLives(4);
    // The value is stored although there are only three images; just the display ignores it.
    EXPECT_EQ(f.gm->lives, 4);
    EXPECT_EQ(sprites(), "none held lost ");
    f.gm->SetLives(-1);
    EXPECT_EQ(sprites(), "none held lost ");
    f.gm->SetLives(1);
    f.gm->SetLives(0);
    EXPECT_EQ(sprites(), "lost lost lost ");
}

TEST_F(FrameTest, ASecondTimerDestroysItsOwnObject) {
    TimerTTScript* second = nullptr;
    Load([&](Scene& s, GameObject*) {
        second = s.CreateObject("timer2")->AddComponent<TimerTTScript>();
        // f is already filled here, because BuildFrameScene calls the extra callback last. Sharing
        // the first timer's canvas means anything this timer displayed would show up in txtTimer.
        second->gameManagerXX = f.gm;
        second->canvasManagerXX = f.canvas;
        second->time = 5;
    });
    RunFrames(2);
    Scene* scene = SceneManager::GetActiveScene();
    EXPECT_EQ(scene->Find("timer2"), nullptr);
    EXPECT_NE(scene->Find("timer"), nullptr);
    EXPECT_EQ(TimerTTScript::instance.Get(), f.timer);
    EXPECT_EQ(f.canvas->txtTimer->text(), "01:00.00");  // the second timer never showed its 5 s
}

TEST_F(FrameTest, TimerRunsOnlyInPlayAndHoldsWhilePaused) {
    Load();
    EXPECT_TRUE(RunUntil([&] { return f.gm->state == GameState::play; }, 1));
    RunSeconds(1);
    const float left = f.timer->timeToStart;
    EXPECT_NEAR(left, 59.0f, 3 * kFrame);
    // By default a tenth of a second is worth one point, cut to a whole number: 58.98 s gives 589.
    EXPECT_EQ(f.timer->TimeToAddExtraPoints(), std::trunc(left * 100.0f * 0.1f));

    f.timer->isPause = true;
    const std::string shown = f.canvas->txtTimer->text();
    RunSeconds(2);
    EXPECT_EQ(f.timer->timeToStart, left);
    EXPECT_EQ(f.canvas->txtTimer->text(), shown);

    f.timer->isPause = false;
    RunSeconds(0.5);
    EXPECT_LT(f.timer->timeToStart, left);

    f.gm->state = GameState::gameOver;  // a game that sets gameOver makes the timer hold its full time
    RunFrames(1);
    EXPECT_EQ(f.timer->timeToStart, 60.0f);
}

TEST_F(FrameTest, RunningOutOfTimeStopsTheClockAtZeroWithoutEndingThePlay) {
    Load();
    ASSERT_TRUE(RunUntil([&] { return f.gm->state == GameState::play; }, 1));
    // 0.05 s is three frames, so 0.2 s runs well past zero and shows that the clock is held there
    // instead of going negative.
    f.timer->timeToStart = 0.05f;
    RunSeconds(0.2);
    // The timer's isGameOver flag is separate from GameState::gameOver: it is set here while the
    // manager's state remains play.
    EXPECT_TRUE(f.timer->isGameOver);
    EXPECT_EQ(f.timer->timeToStart, 0.0f);
    EXPECT_EQ(f.timer->TimeToAddExtraPoints(), 0.0f);
    EXPECT_EQ(f.canvas->txtTimer->text(), "00:00.00");
    EXPECT_EQ(f.gm->state, GameState::play);
    f.timer->SetTimeToAddExtraPoints(-5);
    EXPECT_EQ(f.timer->TimeToAddExtraPoints(), 0.0f);
}

TEST_F(FrameTest, NoPointsAndNoTimeLeftEndWithoutCoinsOrCountSoundAndStoreZero) {
    Load();
    PlayTo(0, 0);
    // A nonzero start value tells a stored 0 apart from nothing having been stored.
    ObjectStorageScript::puntiPartitaAttuale = 777;
    f.gm->GameOver();
    bool coins = false, sound = false;
    GameObject* coinsObject = f.panel->animMonete;
    GameObject* soundObject = f.panel->audio_ConteggioRisultato->gameObject();
    const bool loaded = RunUntil([&] {
        // The hub check comes before the reads, so that scene objects are not examined once the
        // hub is active.
        if (HubLoaded()) return true;
        // Latched on each frame, because an object switched on and off again would be missed by a
        // single look at the end.
        coins = coins || coinsObject->activeSelf();
        sound = sound || soundObject->activeSelf();
        return false;
    });
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(coins);
    EXPECT_FALSE(sound);
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 0);
}

TEST_F(FrameTest, TimeLeftBecomesExtraPointsCountedDownAsTimeSpansAndTheHubLoadsAbout7point2sLater) {
    Load();
    PlayTo(12.34f, 1000);
    // 12.34 s is 123.4 tenths, cut to 123.
    EXPECT_EQ(f.timer->TimeToAddExtraPoints(), 123.0f);
    const double overAt = Time::time;
    f.gm->GameOver();

    // The game-over steps: background fades to silence, clock stopped, confetti, then the panel.
    RunSeconds(0.55);
    EXPECT_EQ(f.audio->audioG1_00Sottofondo->volume, 0.0f);
    EXPECT_FALSE(f.audio->audioG1_00Sottofondo->isPlaying());
    EXPECT_TRUE(f.audio->audioG1_01Vittoria->gameObject()->activeSelf());
    EXPECT_EQ(f.gm->state, GameState::pause);
    EXPECT_TRUE(f.timer->isGameOver);
    ASSERT_TRUE(RunUntil([&] { return f.panel->pnlPunteggioFinale->activeSelf(); }, 2));
    EXPECT_TRUE(f.canvas->pnlConfetti->activeSelf());
    EXPECT_NEAR(Time::time - overAt, 2.0, 2 * kFrame);
    EXPECT_EQ(f.panel->txtTimerCountDown->text(), "00:12.34");
    // The dot is the thousands separator that ResetFrameState sets, not a decimal point.
    EXPECT_EQ(f.panel->txtScore->text(), "1.000");

    std::vector<std::string> countDown;
    double loadedAt = -1, storedAt = -1, countEndedAt = -1;
    ASSERT_TRUE(RunUntil([&] {
        if (HubLoaded()) {
            loadedAt = Time::time;
            return true;
        }
        const std::string t = f.panel->txtTimerCountDown->text();
        // The panel first shows the real time left, 00:12.34. Later texts are the extra points
        // written as seconds, from 123 = 02:03.00 downwards; countEndedAt keeps the time of the
        // last change, when zero is reached.
        if (t != "00:12.34" && (countDown.empty() || countDown.back() != t)) {
            countDown.push_back(t);
            countEndedAt = Time::time;
        }
        // A nonzero value marks the moment of storing, so the store has to hold 0 until then.
        if (storedAt < 0 && ObjectStorageScript::puntiPartitaAttuale != 0) storedAt = Time::time;
        return false;
    }));
    EXPECT_NEAR(storedAt - countEndedAt, 1.0, 2 * kFrame);
    EXPECT_NEAR(loadedAt - storedAt, 0.5, 2 * kFrame);
    // 02:03.00 … 00:00.00: whole seconds only, never going up, ending at zero.
    ASSERT_GE(countDown.size(), 5u);
    // Turns "02:03.00" back into 2 * 60 + 3 = 123; the fixed positions need the eight-character
    // form checked first.
    auto seconds = [](const std::string& t) {
        EXPECT_EQ(t.size(), 8u) << t;
        EXPECT_EQ(t.substr(5), ".00") << t;  // whole seconds
        return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3, 2));
    };
    int previous = 123;
    for (const std::string& t : countDown) {
        EXPECT_LE(seconds(t), previous) << t;
        previous = seconds(t);
    }
    EXPECT_GE(seconds(countDown.front()), 110);  // the first step, one frame into 02:03.00
    EXPECT_EQ(countDown.back(), "00:00.00");
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 1123);
    // Of the 7.2 s, 2.0 pass before the panel appears and 1.5 after the count ends, which leaves
    // about 3.7 s for the panel's own steps down to zero.
    EXPECT_NEAR(loadedAt - overAt, 7.2, 0.1);
}

TEST_F(FrameTest, FinalTotalStopsAtTheCap) {
    Load();
    PlayTo(5.0f, 49990);  // 5 s left: 50 extra points
    EXPECT_EQ(f.timer->TimeToAddExtraPoints(), 50.0f);
    f.gm->GameOver();
    ASSERT_TRUE(RunUntil(HubLoaded));
    // 49990 + 50 would be 50040.
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 50000);
}

TEST_F(FrameTest, TheFinalPanelRunsOncePerPlay) {
    Load();
    PlayTo(1.0f, 100);
    f.gm->GameOver();
    ASSERT_TRUE(RunUntil([&] { return f.panel->pnlPunteggioFinale->activeSelf(); }, 3));
    // The panel appears about 2 s after GameOver, so the second call comes at about 5 s, with its
    // sequence started and the hub not yet loaded.
    RunSeconds(3);
    f.panel->ActivePnlPunteggioFinale();  // a late second call must not count the points again
    ASSERT_TRUE(RunUntil(HubLoaded));
    // 1.0 s left gives 10 extra points: 100 + 10, added a single time.
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 110);
}

TEST_F(FrameTest, CountsWriteTruncatedValuesAndEndExactlyOnTheEndValue) {
    Load();
    std::vector<int> values;
    RunFrames(1);  // inside the play, counts start with a frame's delta
    // The third argument is a rate: 2 per second completes the count in 0.5 s. The callback refers
    // to the local vector, so the count has to finish inside this test, which the 1 s run ensures.
    f.gm->StartTask(CountPoints(0, 1000, 2, [&](int v) { values.push_back(v); }));
    RunSeconds(1);
    ASSERT_FALSE(values.empty());
    // One frame at rate 2 is 1/30 of the way: 33.3, cut to 33.
    EXPECT_EQ(values.front(),
              CountValue(0, 1000, static_cast<float>(kFrame * 2)));  // first step in the starting frame
    EXPECT_EQ(values.back(), 1000);
    EXPECT_NEAR(static_cast<double>(values.size()), 30, 1);  // 0.5 s at 60 frames a second
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(CountValue(10, 0, 0.55f), 4);  // 4.5 truncated toward zero
}

}  // namespace

// A game's copy that changes the rules, as the bubble game does: no countdown, the clock released
// after 2.5 s, 400 points per second left, a longer wait before the final panel, and its own
// step when the clock stops.
class GameManagerVVScript;
class TimerVVScript;
class PnlPunteggioFinaleVVScript;
// Each templated component takes FrameVV and finds its partners' types through these aliases.
// Since the types refer to each other, the classes are only declared before this struct and
// defined after it. The canvas and audio managers are not templates, so the template game's
// versions are reused.
struct FrameVV {
    using GameManager = GameManagerVVScript;
    using Timer = TimerVVScript;
    using CanvasManager = CanvasManagerTTScript;
    using PnlPunteggioFinale = PnlPunteggioFinaleVVScript;
    using AudioManager = AudioManagerTTScript;
    // Rules not named here keep their defaults. A factor of 4 on hundredths of a second gives the
    // 400 points per second, against 10 for the template game.
    static constexpr FrameRules rules{
        .extraPointsFactor = 4, .runsCountdown = false, .startWait = 2.5f, .confettiWait = 1.5f};
};
class TimerVVScript : public TimerXXScript<FrameVV> {};
class PnlPunteggioFinaleVVScript : public PnlPunteggioFinaleXXScript<FrameVV> {};
class GameManagerVVScript : public GameManagerXXScript<FrameVV> {
public:
    // Counts the calls to OnPlayStopped, so that the test can tell exactly one from none or
    // several.
    int stopped = 0;

protected:
    void OnPlayStopped() override { ++stopped; }
};

TEST(FrameVariant, AGameCopyRunsTheSameFrameWithItsOwnRules) {
    FrameSceneOf<FrameVV> f;
    LoadGame("variant", [&](Scene& s) { BuildFrameScene(s, f); });
    double playAt = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (f.gm->state == GameState::play) playAt = Time::time;
            return playAt >= 0;
        },
        3));
    // Compares the clock itself, not a difference, so game time has to start at 0 for this test.
    EXPECT_NEAR(playAt, 2.5, 2 * kFrame);
    // Reaches about 6.5 s, past the 5.6 s at which the default countdown would have shown its last
    // text.
    RunSeconds(4);
    EXPECT_EQ(f.canvas->txtTimeToStartDisplay->text(), "");  // no countdown

    f.timer->isPause = true;
    f.timer->timeToStart = 40;
    f.timer->UpdateLevelTimer();
    EXPECT_EQ(f.timer->TimeToAddExtraPoints(), 16000.0f);
    f.gm->SetPoints(1500);
    const double overAt = Time::time;
    f.gm->GameOver();
    ASSERT_TRUE(RunUntil([&] { return f.panel->pnlPunteggioFinale->activeSelf(); }, 4));
    // 0.5 s later than the template game's 2.0 s, caused by the longer confettiWait.
    EXPECT_NEAR(Time::time - overAt, 2.5, 2 * kFrame);
    EXPECT_EQ(f.gm->stopped, 1);
    ASSERT_TRUE(RunUntil(HubLoaded));
    // 1500 + 40 * 400 = 17500, below the cap of 50000.
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 17500);
}
