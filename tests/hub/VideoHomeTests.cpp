// The hub's panel videos on the headless clock: the home video's automatic pause and the game
// popup at its end, the intro notice's continue button locked until its video ends, the play
// task's timings and the audio track's mute order; the button-label writer; the home video's clip
// chosen by the rolled game, and a game number outside the list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/ReadDataManagerScript.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "hub/ButtonsAnimationManager.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/GameManagerHomeScript.h"
#include "hub/ScriptableObjectsManagerScript.h"
#include "hub/VideoHomeScript.h"
#include "tests/hub/HubTestScene.h"
#include "tests/hub/HubWorld.h"
#include "tests/support/TestMain.h"

using hubtest::HubWorld;
using hubtest::kFrame;
using hubtest::Pnl;

namespace {

// Options for a hub that runs on the build's generated data, whose clips and their lengths the
// timing checks below count on.
HubWorld::Options GeneratedData() {
    HubWorld::Options options;
    options.generatedData = true;
    return options;
}

/// A generated clip of the build's data folder.
std::shared_ptr<VideoClip> GeneratedClip(const std::string& name) {
    // Without the variable the path starts at the current folder, so the tests must then be run
    // from the build folder.
    const char* build = std::getenv("GIOSTRA_BINARY_DIR");
    const auto path = std::filesystem::path(build ? build : ".") / "data" / "Resources" / (name + ".mp4");
    VideoClipLoad load = VideoClip::Load(path.string());
    // A failed load is recorded with its reason, but the function still returns, so a caller that
    // needs the clip checks the pointer itself.
    EXPECT_TRUE(load) << load.error;
    return load.clip;
}

// Counts lines, not occurrences, at exactly this level and since the log was last cleared. A part
// that ends in a number also matches longer numbers: "gioco 1" is found in "gioco 13".
int LinesContaining(LogLevel level, const std::string& part) {
    int n = 0;
    for (const LogLine& line : LogSink::Lines())
        if (line.level == level && line.text.find(part) != std::string::npos) ++n;
    return n;
}

// Pointers into a hub's scene, good for as long as that hub lives. Any of them may be null, so the
// tests assert them before use.
struct HomeVideo {
    GameObject* object = nullptr;
    VideoPlayer* player = nullptr;
    VideoHomeScript* script = nullptr;
};

HomeVideo HomeVideoOf(HubWorld& hub) {
    HomeVideo v;
    v.object = hub.At(Pnl("pnlHome/videoPlayerHome"));
    if (!v.object) return v;
    v.player = v.object->GetComponent<VideoPlayer>();
    v.script = v.object->GetComponent<VideoHomeScript>();
    return v;
}

}  // namespace

// On the test's clock the video is enabled at 0, starts at 1 and pauses at 7.1, which is 6.1 into
// the clip. After ContinuePlayback the remaining 1.9 of its 8 seconds run, and then the popup
// opens.
TEST(HomeVideo, PausesAtItsPauseTimeUntilContinuedThenEndsInTheGamePopup) {
    HubWorld hub(GeneratedData());
    auto* manager = hub.scene->FindObjectOfType<GameManagerHomeScript>(true);
    HomeVideo video = HomeVideoOf(hub);
    ASSERT_TRUE(manager && video.object && video.player && video.script);
    EXPECT_FALSE(video.object->activeSelf()) << "the idle home shows the flower, not the video";
    ASSERT_EQ(manager->videoPlayerHome, video.player);
    // Twelve games, numbered from 1, plus position 0, which has no video. A game number is
    // therefore used directly as the index.
    ASSERT_EQ(manager->pnlHomeVideos.size(), 13u);
    // The idle hub holds no roll, so the test sets the clip itself.
    video.player->clip = manager->pnlHomeVideos[3];
    ASSERT_TRUE(video.player->clip);
    ASSERT_NEAR(video.player->length(), 8, 0.05);
    // Set before the video runs, since the popup is expected to show this text when the video
    // ends.
    hub.rdm->txtNomeGiocoCompletoDaGiocare_03PnlHome = "Tiro ai barattoli!";

    video.object->SetActive(true);
    const double enabled = Time::time;
    // The position must be above zero so that a player held on its first picture before the start
    // is not taken for the automatic pause.
    ASSERT_TRUE(hub.RunUntil([&] { return video.player->isPaused() && video.player->time() > 0; }));
    // The pause can fall up to one frame late because the clock moves in whole frames. The tiny
    // extra amount covers rounding.
    EXPECT_NEAR(video.player->time(), 6.1, kFrame + 1e-6) << "paused where the roll is shown";
    EXPECT_NEAR(Time::time - enabled, 1 + 6.1, kFrame + 1e-6) << "it started playing one second after enable";
    const double heldAt = video.player->time();
    hub.Advance(3);
    EXPECT_TRUE(video.player->isPaused());
    EXPECT_DOUBLE_EQ(video.player->time(), heldAt) << "it stays paused";
    EXPECT_FALSE(hub.nav->pnlHomePopup->activeSelf());

    video.script->ContinuePlayback();
    const double continued = Time::time;
    ASSERT_TRUE(hub.RunUntil([&] { return hub.nav->pnlHomePopup->activeSelf(); }));
    // Two frames are allowed here, as both the start and the end of this stretch fall on frame
    // steps. The expected time is taken from the position actually held, not from 6.1.
    EXPECT_NEAR(Time::time - continued, 8 - heldAt, 2 * kFrame) << "the popup opens at the end of the video";
    EXPECT_DOUBLE_EQ(video.player->time(), video.player->length());
    EXPECT_EQ(hub.nav->txtHomePopup->text(), "Tiro ai barattoli!");
    EXPECT_EQ(hub.nav->btnTxtHomePopup->text(), "Procedi");

    // Shown again, it plays from the start straight past the pause time.
    video.object->SetActive(false);
    video.object->SetActive(true);
    // Stops on either outcome, past 7 seconds or paused again, so a returning pause fails at the
    // next check instead of running out the wait.
    ASSERT_TRUE(hub.RunUntil(
        [&] { return video.player->time() > 7 || (video.player->isPaused() && video.player->time() > 0); }));
    EXPECT_TRUE(video.player->isPlaying()) << "the automatic pause does not come back after ContinuePlayback";
}

// The lock must follow the video, not the panel. The clip lasts 6 seconds and starts 1 second
// after the panel opens, so the button must stay locked until second 7.
TEST(IntroVideoNotice, ContinueButtonIsLockedWithItsLabelUntilTheVideoEnds) {
    HubWorld hub(GeneratedData());
    CanvasManagerHomeScript& nav = *hub.nav;
    const std::string buttonPath = Pnl("pnlVideoIntroduttivo/Contenuto/Pnl01VideoIntroduttivo_Btn01");
    GameObject* buttonObject = hub.At(buttonPath);
    GameObject* label = hub.At(buttonPath + "/lblBtnProseguiDisable");
    ASSERT_TRUE(buttonObject && label);
    auto* button = buttonObject->GetComponent<Button>();
    EXPECT_FALSE(button->IsInteractable()) << "locked since the first start set the panel up";
    EXPECT_TRUE(label->activeSelf());

    nav.ActivePanel(nav.pnlVideoIntroduttivo);
    const double opened = Time::time;
    // At 6.5 a lock counted from the opening of the panel would already be gone, while the video
    // still has half a second to run.
    hub.Advance(6.5);
    EXPECT_FALSE(button->IsInteractable()) << "the 6 s video started a second after the panel opened";
    EXPECT_TRUE(label->activeSelf());
    // The answer to this tap is not checked. What counts is that the coupon intro stays closed.
    hub.Drive("tap " + buttonPath);
    hub.Advance(0.2);
    EXPECT_FALSE(nav.pnlCouponIntro->activeSelf()) << "a tap on the locked button does nothing";

    ASSERT_TRUE(hub.RunUntil([&] { return button->IsInteractable(); }));
    EXPECT_NEAR(Time::time - opened, 1 + 6, 2 * kFrame);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(hub.Drive("tap " + buttonPath), "ok");
    hub.Advance(0.5);
    EXPECT_TRUE(nav.pnlCouponIntro->activeSelf()) << "the unlocked button leads on to the coupon intro";
}

namespace {

// The same three pointers as HomeVideo, but for a bare player outside the hub, so the script is
// tested without the navigator or a rolled game.
struct VideoRig {
    GameObject* object = nullptr;
    VideoPlayer* player = nullptr;
    VideoHomeScript* script = nullptr;
};

/// An inactive object with a player (no clip) and a VideoHomeScript, in a fresh scene.
VideoRig MakeVideoRig() {
    VideoRig rig;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
        rig.object = s.CreateObject("video", canvas);
        rig.player = rig.object->AddComponent<VideoPlayer>();
        // Only the script may start the player. If it started by itself, the measured delays would
        // say nothing about the script.
        rig.player->playOnAwake = false;
        rig.script = rig.object->AddComponent<VideoHomeScript>();
        // Left inactive so that a test's own SetActive(true) is the moment from which the delays
        // are counted.
        rig.object->SetActive(false);
    });
    HeadlessLoop::RunFrames(1);
    return rig;
}

}  // namespace

// A clip present at enable is ready when the first second is over, so play starts at 1.0. A clip
// that arrives after enable is not prepared in time, and the script waits another half second, to
// 1.5.
TEST(VideoHomeScript, PlaysOneSecondAfterEnableAndWaitsHalfASecondMoreOnlyWhenNotPrepared) {
    struct Case {
        const char* name;
        bool clipAtEnable;
        double firstPlay;
    };
    const Case cases[] = {
        {"prepared when enabled", true, 1.0},
        {"clip given just after enable", false, 1.5},
    };
    const auto clip = GeneratedClip("Video/Intro/VideoIntroduttivo");
    ASSERT_TRUE(clip);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh rig, because a second showing of the same object behaves
        // differently from the first.
        VideoRig rig = MakeVideoRig();
        if (c.clipAtEnable) rig.player->clip = clip;
        rig.object->SetActive(true);
        const double enabled = Time::time;
        // Given after SetActive in the same frame, so the script's enable finds no clip to
        // prepare.
        if (!c.clipAtEnable) rig.player->clip = clip;
        EXPECT_FALSE(rig.player->isPlaying()) << "enable shows the first picture and holds it";
        // The result is the clock time at which the condition held, so subtracting the enable time
        // gives the delay. Zero or less means that play did not start within 5 seconds.
        const double played = hubtest::RunUntil([&] { return rig.player->isPlaying(); }, 5);
        ASSERT_GT(played, 0);
        EXPECT_NEAR(played - enabled, c.firstPlay, kFrame + 1e-6);
        EXPECT_NEAR(rig.player->time(), 0, 1e-9) << "from the first frame";
    }
}

// The mute depends on order. Enable unmutes track 0, then the set-up one frame later mutes it
// again, so the first showing is silent. On a later showing enable still unmutes but the set-up
// does not mute again, so the sound is heard.
TEST(VideoHomeScript, FirstShowingPlaysWithTrackZeroMutedLaterShowingsWithIt) {
    VideoRig rig = MakeVideoRig();
    rig.player->clip = GeneratedClip("Video/Intro/VideoIntroduttivo");
    rig.object->SetActive(true);
    EXPECT_FALSE(rig.player->GetDirectAudioMute(0)) << "enable unmutes";
    HeadlessLoop::RunFrames(1);
    EXPECT_TRUE(rig.player->GetDirectAudioMute(0)) << "the first-frame set-up comes after and mutes";
    hubtest::RunUntil([&] { return rig.player->isPlaying(); }, 2);
    EXPECT_TRUE(rig.player->GetDirectAudioMute(0)) << "the first showing plays muted";

    rig.object->SetActive(false);
    // Switched off and on with no frame between. The next check also runs before any frame, so the
    // unmuting must happen inside the enable itself.
    rig.object->SetActive(true);
    EXPECT_FALSE(rig.player->GetDirectAudioMute(0));
    ASSERT_GT(hubtest::RunUntil([&] { return rig.player->isPlaying(); }, 2), 0);
    EXPECT_FALSE(rig.player->GetDirectAudioMute(0)) << "shown again, it plays with its sound";
}

// Each label is optional. AnimationEnd must write to those that are set and pass over the ones
// left null, including when none is set.
TEST(ButtonsAnimationManager, WritesExactlyTheLabelsThatAreSet) {
    struct Case {
        const char* name;
        bool benvenuto, caricamento, dopoRuota, tutorial;
    };
    const Case cases[] = {
        {"none", false, false, false, false},    {"welcome", true, false, false, false},
        {"loading", false, true, false, false},  {"after the roll", false, false, true, false},
        {"tutorial", false, false, false, true}, {"all four", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* texts[4] = {};
        ButtonsAnimationManager* writer = nullptr;
        hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
            for (Text*& t : texts) {
                t = s.CreateObject("label", canvas)->AddComponent<Text>();
                // A mark that no label text uses, so a text left alone can be told from one that
                // was written.
                t->SetText("?");
            }
            auto* api = s.CreateObject("api", canvas)->AddComponent<ReadDataManagerScript>();
            // The only button text the test supplies, so it proves that the welcome label is read
            // from the data manager. The other three are expected without being set here.
            api->txtButton_00PnlPrivacy = "Accetto e continuo";
            writer = s.CreateObject("button", canvas)->AddComponent<ButtonsAnimationManager>();
            writer->readDataManager = api;
        });
        if (c.benvenuto) writer->txtButtonBenvenuto = texts[0];
        if (c.caricamento) writer->txtButtonCaricamento = texts[1];
        if (c.dopoRuota) writer->txtButtonDopoRuota = texts[2];
        if (c.tutorial) writer->txtButtonTutorialGioco = texts[3];
        // Called directly, without an animator. The next test checks that the animation reaches
        // the same method.
        writer->AnimationEnd();
        EXPECT_EQ(texts[0]->text(), c.benvenuto ? "Accetto e continuo" : "?");
        EXPECT_EQ(texts[1]->text(), c.caricamento ? "Continua" : "?");
        EXPECT_EQ(texts[2]->text(), c.dopoRuota ? "Procedi" : "?");
        EXPECT_EQ(texts[3]->text(), c.tutorial ? "Gioca" : "?");
    }
}

// The label is written by the end of the button's pop-in, not by the panel being shown. It must
// still be untouched at 0.2 seconds and be written by 0.4.
TEST(ButtonsAnimationManager, HomeButtonsGetTheirLabelsWhenTheirPopInEnds) {
    HubWorld hub(GeneratedData());
    CanvasManagerHomeScript& nav = *hub.nav;
    hub.rdm->txtButton_00PnlPrivacy = "Accetto e continuo";
    struct Shown {
        GameObject* panel;
        const char* button;
        const char* label;
    };
    const Shown shown[] = {
        {nav.pnlBenvenuto, "Contenuto/Pnl00Benvenuto_Btn01", "Accetto e continuo"},
        {nav.pnlCaricamentoGioco, "Contenuto/Pnl06CaricamentoGioco_Btn01", "Continua"},
        {nav.pnlTutorialGioco, "Contenuto/Pnl07TutorialGioco_Btn01", "Gioca"},
    };
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.button);
        GameObject* button = s.panel->Find(s.button);
        ASSERT_TRUE(button);
        Text* text = button->Find("Text")->GetComponent<Text>();
        // Overwrites whatever the label held, so the text found later can only come from this
        // pop-in.
        text->SetText("?");
        s.panel->SetActive(true);
        hub.Advance(0.2);
        EXPECT_EQ(text->text(), "?") << "not before the pop-in has ended";
        hub.Advance(0.2);
        EXPECT_EQ(text->text(), s.label);
        s.panel->SetActive(false);
    }

    // The popup's button also carries the team-change label: showing the popup does not cover it,
    // only the button's own pop-in does.
    nav.btnTxtHomePopup->SetText("Cambia squadra");
    nav.pnlHomePopup->SetActive(true);
    // Much longer than the 0.4 seconds within which the panels above got their labels, so a pop-in
    // started by showing the popup would have been noticed.
    hub.Advance(1);
    EXPECT_EQ(nav.btnTxtHomePopup->text(), "Cambia squadra");
    // The animator sits on the button, which is the parent of the text object.
    auto* animator = nav.btnTxtHomePopup->gameObject()->parent()->GetComponent<Animator>();
    // The closing flag is lowered before the opening one is raised, so the animator is not asked
    // to do both at once.
    animator->SetBool("BtnClose", false);
    animator->SetBool("BtnOpen", true);
    hub.Advance(0.5);
    EXPECT_EQ(nav.btnTxtHomePopup->text(), "Procedi");
}

// The valid numbers are 1 to 12. The cases try both ends, 13 as the first number past the list,
// one far beyond it, and a negative one. A number outside the list must change no clip, log one
// error and raise the error panel.
TEST(GameManagerHome, HomeVideoGetsTheRolledGamesClipAndAnUnknownGameShowsTheErrorPanel) {
    HubWorld hub(GeneratedData());
    auto* manager = hub.scene->FindObjectOfType<GameManagerHomeScript>(true);
    HomeVideo video = HomeVideoOf(hub);
    ASSERT_TRUE(manager && video.player);
    for (int game = 1; game <= 12; ++game) ASSERT_TRUE(manager->pnlHomeVideos[game]) << game;
    EXPECT_EQ(video.player->clip, nullptr) << "a fresh hub holds no roll: position 0 has no video";

    struct Case {
        const char* name;
        int gameId;
        bool known;
    };
    const Case cases[] = {
        {"first game", 1, true},          {"last game", 12, true},
        {"one past the list", 13, false}, {"far past the list", 1000, false},
        {"negative", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub.Advance(1.5);  // the error panel's re-entry guard of the case before has passed
        // Lines left by the hub's start or by the case before would otherwise be counted too.
        LogSink::Clear();
        // Game 5 is not among the cases, so finding this clip afterwards proves that it was left
        // alone, neither replaced nor cleared.
        video.player->clip = manager->pnlHomeVideos[5];
        // An unknown game in the case before leaves the panel open, which would make the next
        // check meaningless.
        hub.nav->pnlErrorAPI->SetActive(false);
        // Must be in place before the new manager is activated, because that is when it reads the
        // number.
        hub.rdm->responseGameRollApi.userPlayed.gameId = c.gameId;
        // A GameManagerHomeScript made now, configured like the scene's.
        GameObject* holder = hub.scene->CreateObject("GameManagerHomeProva");
        // Kept inactive while the component is added and its references are filled in. On an
        // active object its start-up could run with those pointers still null.
        holder->SetActive(false);
        auto* created = holder->AddComponent<GameManagerHomeScript>();
        created->readDataManager = hub.rdm;
        created->canvasManagerHome = hub.nav;
        created->videoPlayerHome = video.player;
        created->pnlHomeVideos = manager->pnlHomeVideos;
        // Activation runs the choice of clip at once: the checks that follow come without a frame
        // in between.
        holder->SetActive(true);
        // The number is kept as rolled even when it is outside the list, so code that uses it as
        // an index must check its range first.
        EXPECT_EQ(created->numberGameToPlay, c.gameId);
        if (c.known) {
            EXPECT_EQ(video.player->clip, manager->pnlHomeVideos[c.gameId]);
            EXPECT_FALSE(hub.nav->pnlErrorAPI->activeSelf());
        } else {
            EXPECT_EQ(video.player->clip, manager->pnlHomeVideos[5]) << "the clip is left as it was";
            EXPECT_EQ(LinesContaining(LogLevel::Error, "gioco " + std::to_string(c.gameId)), 1);
            EXPECT_TRUE(hub.nav->pnlErrorAPI->activeSelf());
            // Being active is not enough, since another panel could cover it. It must be the last
            // child of pnlsHome.
            EXPECT_EQ(hub.nav->pnlsHome->GetChild(static_cast<int>(hub.nav->pnlsHome->childCount()) - 1),
                      hub.nav->pnlErrorAPI)
                << "the error panel is on top";
        }
        // Removes this case's manager so that the next case does not run with two of them sharing
        // the same player.
        GameObject::Destroy(holder);
    }
}
