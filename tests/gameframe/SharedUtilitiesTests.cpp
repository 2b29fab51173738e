// The small shared components: flip-book, sound bank throttle, tweens, music fades, curvature,
// speed slider.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "gameframe/AnimationGOScript.h"
#include "gameframe/AudioManagerScript.h"
#include "gameframe/ButtonSpriteAnimationScript.h"
#include "gameframe/TimeScaleSliderControllerScript.h"
#include "tests/gameframe/FrameTestSupport.h"

namespace {

// Tests each shared component in a tiny scene of its own, without the play frame. A test first
// loads its scene through LoadGame, where the components are created and linked, then steps the
// headless clock and reads the sprites, volumes, transforms or globals they changed. Frames
// supplies sprites named by their index, so the image a flip-book shows can be compared as text.
// The sound bank, the tween instance and the time scale are static, so they are reached without a
// scene pointer.
std::vector<SpriteRef> Frames(int n) {
    std::vector<SpriteRef> frames;
    for (int i = 0; i < n; ++i) frames.push_back(NamedSprite(std::to_string(i)));
    return frames;
}

TEST(FlipBook, OneShotStopsOnItsLastImageAndALoopWrapsToTheFirst) {
    ButtonSpriteAnimationScript *once = nullptr, *loop = nullptr;
    LoadGame("flip", [&](Scene& s) {
        // Loops over the addresses of both pointers, so the two flip-books get the same setup and
        // differ only in isLoop, set afterwards.
        for (auto** target : {&once, &loop}) {
            GameObject* o = framekit::MakeImage(s, target == &once ? "once" : "loop",
                                                s.CreateObject("Canvas"), {0, 0}, {10, 10})
                                ->gameObject();
            *target = o->AddComponent<ButtonSpriteAnimationScript>();
            (*target)->buttonSprites = Frames(3);
            (*target)->frameRate = 0.1f;
        }
        loop->isLoop = true;
    });
    // 1/50 s frames: five per image, so the switches land on whole frames.
    HeadlessLoop::frameStep = 0.02;
    std::vector<std::string> seenOnce, seenLoop;
    // 60 frames of 0.02 s are 1.2 s, or twelve image times of 0.1 s: enough for the loop to wrap
    // several times and for the one-shot to prove that it stays put.
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        // Adds a name only when it changes; "-" stands for the time before the component has an
        // image and a sprite.
        auto note = [](ButtonSpriteAnimationScript* b, std::vector<std::string>& seen) {
            const std::string name =
                b->buttonImage && b->buttonImage->sprite ? b->buttonImage->sprite->name : "-";
            if (seen.empty() || seen.back() != name) seen.push_back(name);
        };
        note(once, seenOnce);
        note(loop, seenLoop);
    }
    EXPECT_EQ(seenOnce, (std::vector<std::string>{"-", "0", "1", "2"}));
    EXPECT_FALSE(once->isAnimating);
    ASSERT_GE(seenLoop.size(), 8u);
    // Leaves out the leading "-" and compares seven images, which includes two wraps from "2" back
    // to "0".
    EXPECT_EQ(std::vector<std::string>(seenLoop.begin() + 1, seenLoop.begin() + 8),
              (std::vector<std::string>{"0", "1", "2", "0", "1", "2", "0"}));
}

TEST(SoundBank, UpdateSoundPlaysAtMostOncePerHalfSecondAfterInitialize) {
    using S = SoundsManagerScript::Sound;
    LoadGame("sounds", [](Scene&) {});
    EXPECT_TRUE(SoundsManagerScript::CanPlaySound(S::nameSoundUpdate));  // no Initialize: never throttled
    EXPECT_TRUE(SoundsManagerScript::CanPlaySound(S::nameSoundUpdate));
    SoundsManagerScript::Initialize();
    std::vector<double> played;
    int others = 0;
    for (int frame = 0; frame < 120; ++frame) {  // 2 s
        RunFrames(1);
        // CanPlaySound is more than a query for this sound: a true answer starts the next
        // half-second wait, even if nothing is played. Asking twice in a frame would therefore
        // give two different answers.
        if (SoundsManagerScript::CanPlaySound(S::nameSoundUpdate)) played.push_back(Time::time);
        // Adds the bool as 0 or 1; 120 out of 120 shows that the other sound is not throttled.
        others += SoundsManagerScript::CanPlaySound(S::nameSound01);
    }
    EXPECT_EQ(others, 120);
    // Once every half second (the summed frame steps land a hair past each half second).
    ASSERT_EQ(played.size(), 4u);
    // Starts at 0 because the wait counts from Initialize, which ran before the first frame. The
    // first permission therefore comes after half a second and not at once, giving four in 2 s
    // instead of five.
    double last = 0;
    for (double t : played) {
        EXPECT_GT(t - last, 0.5 - 1e-6);
        EXPECT_LT(t - last, 0.5 + kFrame);
        last = t;
    }

    ASSERT_NE(SoundsManagerScript::GetAudioClip(S::nameSound02), nullptr) << "built-in bank clip";
    // Two different sounds in a row, to show that the second call reuses the first one's object.
    SoundsManagerScript::PlaySound(S::nameSound02);
    SoundsManagerScript::PlaySound(S::nameSound03);
    Scene* scene = SceneManager::GetActiveScene();
    EXPECT_EQ(scene->FindObjectsOfType<AudioSource>().size(), 1u);  // one "One Shot Sound" object
    EXPECT_NE(scene->Find("One Shot Sound"), nullptr);
}

TEST(SoundBank, PositionalSoundObjectGoesAwayAfterItsClip) {
    using S = SoundsManagerScript::Sound;
    LoadGame("sounds", [](Scene&) {});
    SoundsManagerScript::PlaySoundUpdate(S::nameSound01);
    Scene* scene = SceneManager::GetActiveScene();
    GameObject* sound = scene->Find("Sound");
    ASSERT_NE(sound, nullptr);
    auto* source = sound->GetComponent<AudioSource>();
    EXPECT_EQ(source->volume, 0.3f);
    EXPECT_EQ(source->spatialBlend, 1.0f);
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Linear);
    // The length is read before any frame runs, while source still exists. Its object is gone
    // afterwards, so the check below searches by name and leaves the pointer alone.
    RunSeconds(source->clip->length() + 2 * kFrame);
    EXPECT_EQ(scene->Find("Sound"), nullptr);
}

TEST(Tweens, ASecondInstanceRemovesItselfAndTweensEndOnTheirEndValue) {
    AnimationGOScript* first = nullptr;
    GameObject* target = nullptr;
    LoadGame("tweens", [&](Scene& s) {
        // The order of creation decides which one stays: the first takes the static instance, and
        // the second finds it taken.
        first = s.CreateObject("AnimationGO")->AddComponent<AnimationGOScript>();
        s.CreateObject("AnimationGO2")->AddComponent<AnimationGOScript>();
        target = s.CreateObject("target");
    });
    // The message is logged while the scene loads, but the object's removal is checked only after
    // a frame has run.
    EXPECT_TRUE(LogSink::Contains("Gia esiste una instance"));
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("AnimationGO2"), nullptr);
    EXPECT_EQ(AnimationGOScript::instance.Get(), first);

    // The arguments are the start x and y, the end x and y, and the seconds. Both tweens run on
    // the same target at once.
    first->Scale(target, 0, 0, 2, 4, 0.5f);
    first->Position(target, 1, 1, 3, 5, 0.5f);
    RunSeconds(0.25);
    // Halfway through 0.5 s, x has gone from 0 to 1 of 2; the tolerance covers a frame or so of
    // drift.
    EXPECT_NEAR(target->transform().localScale.x, 1.0f, 0.1f);
    // Brings the total to 0.55 s, past the end. The exact comparisons below hold because the end
    // value itself is written, with z at 0.
    RunSeconds(0.3);
    EXPECT_EQ(target->transform().localScale, Vector3(2, 4, 0));
    EXPECT_EQ(target->transform().position(), Vector3(3, 5, 0));
}

TEST(MusicFade, FadesBetweenTheVolumesAndLeavesTheObjectAsAsked) {
    AudioManagerScript* music = nullptr;
    LoadGame("music", [&](Scene& s) {
        music = s.CreateObject("AudioManager")->AddComponent<AudioManagerScript>();
        music->audioSourceMenu = framekit::MakeSound(s, "audioSourceMenu", nullptr, "", true);
        music->audioSourceGame = framekit::MakeSound(s, "audioSourceGame", nullptr, "", true);
    });
    RunFrames(1);
    // After the flag come the start volume, the end volume and the seconds. The last argument says
    // whether the object stays active once the fade is over; during the fade it is active in
    // either case.
    music->MusicMenu(true, 0, 1, 1, false);
    EXPECT_TRUE(music->audioSourceMenu->gameObject()->activeSelf());
    RunSeconds(0.5);
    EXPECT_NEAR(music->audioSourceMenu->volume, 0.5f, 0.05f);
    RunSeconds(0.6);
    EXPECT_EQ(music->audioSourceMenu->volume, 1.0f);
    EXPECT_FALSE(music->audioSourceMenu->gameObject()->activeSelf());  // isEnd false
    // Fades down this time, from 1 to 0.2 in 0.5 s, and keeps the object active so that the music
    // goes on at the lower volume.
    music->MusicGame(true, 1, 0.2f, 0.5f, true);
    RunSeconds(0.6);
    EXPECT_NEAR(music->audioSourceGame->volume, 0.2f, 1e-6f);
    EXPECT_TRUE(music->audioSourceGame->gameObject()->activeSelf());
}

TEST(CurvatureAndSpeed, CurvatureReachesTheGlobalVectorAndTheSliderScalesTime) {
    CurvedWorldScript* curved = nullptr;
    Slider* slider = nullptr;
    LoadGame("misc", [&](Scene& s) {
        curved = s.CreateObject("CurvedWorld")->AddComponent<CurvedWorldScript>();
        GameObject* canvas = s.CreateObject("Canvas");
        slider = framekit::MakeUi(s, "timeScaleSlider", canvas, {0, 0}, {400, 40})->AddComponent<Slider>();
        s.CreateObject("TimeScale")->AddComponent<TimeScaleSliderControllerScript>()->timeScaleSlider =
            slider;
    });
    RunFrames(1);
    // The vector holds Curvature in x, y and z, with w at 0; this is the component's default, bent
    // on y alone.
    EXPECT_EQ(ShaderGlobals::GetGlobalVector("_Curvature"), Vector4(0, 0.0009f, 0, 0));
    curved->Curvature = Vector3(0.001f, 0, 0.002f);
    // A changed field reaches the shaders only when the component runs, hence the frame before the
    // check.
    RunFrames(1);
    EXPECT_EQ(ShaderGlobals::GetGlobalVector("_Curvature"), Vector4(0.001f, 0, 0.002f, 0));

    // The slider value is multiplied by 4: 0.5 gives 2 and 1.0 gives 4. SetValue informs the
    // controller directly, so no frame is needed in between.
    slider->SetValue(0.5f);
    EXPECT_EQ(Time::timeScale, 2.0f);
    EXPECT_TRUE(LogSink::Contains("2"));
    slider->SetValue(1.0f);
    EXPECT_EQ(Time::timeScale, 4.0f);
}

}  // namespace
