/*
 * Plays an intro video into a frame buffer of the screen's size and closes the panel once, on the
 * button's click or at the video's end, whichever comes first. Enabling the object rewinds the
 * player and starts a task that plays it after a short wait, while Start creates the buffer and
 * connects both ways of closing. Both meet in StartTiroDiProva, whose flag lets one Close task
 * through. Close runs the sound and the animations, then hands the play over to the camera
 * controller.
 */
#include "games/g02/VideoIntro02Script.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/video/VideoPlayer.h"
#include "games/g02/CameraController02Script.h"
#include "games/g02/GameManager02Script.h"
#include "games/g02/PnlPunteggioFinale02Script.h"
#include "hub/AnimationPnlHomeScript.h"

VideoPlayer* VideoIntro02Script::Player() {
    // The first enable comes before the first frame: the player must be found already then.
    if (!videoPlayer) videoPlayer = GetComponent<VideoPlayer>();
    return videoPlayer;
}

void VideoIntro02Script::Start() {
    // A player on this object takes precedence over the one already referenced; without one the
    // existing reference stays.
    if (auto* own = GetComponent<VideoPlayer>()) videoPlayer = own;
    GIOSTRA_ASSERT(videoPlayer && rawImage && btnProsegui && gameManager02, "the intro panel is wired");
    videoPlayer->Prepare();
    videoPlayer->SetDirectAudioMute(0, true);
    endListener_ = videoPlayer->loopPointReached.AddListener([this](VideoPlayer& vp) { OnVideoEnd(vp); });
    // Remembers the player that got the listener, so that OnDestroy removes it from that one even
    // if videoPlayer has changed since.
    endSource_ = videoPlayer;
    renderTexture = std::make_shared<RgbaFrameBuffer>();
    renderTexture->Resize(Screen::width, Screen::height);
    videoPlayer->targetTexture = renderTexture;
    btnProsegui->onClick.AddListener([this] { StartTiroDiProva(); });
}

void VideoIntro02Script::OnEnable() {
    if (!Player()) return;
    videoPlayer->SetDirectAudioMute(0, false);
    RestartVideo();
    StartTask(PlayTask());
}

void VideoIntro02Script::OnDestroy() {
    // The listener captures this object and must not outlive it. The weak reference is empty if
    // the player went first or Start never ran, and then there is nothing to remove.
    if (VideoPlayer* source = endSource_.Get()) source->loopPointReached.RemoveListener(endListener_);
    endListener_ = 0;
}

FrameTask VideoIntro02Script::PlayTask() {
    videoPlayer->Prepare();
    // One wait, not a loop: a player still unprepared after 0.5 s is started anyway. Playback thus
    // begins about 0.5 s after the call when prepared, about 1 s otherwise.
    if (!videoPlayer->isPrepared()) co_await WaitSeconds(0.5f);
    videoPlayer->SetFrame(0);
    co_await WaitSeconds(0.5f);
    videoPlayer->Play();
}

void VideoIntro02Script::StartTiroDiProva() {
    // The button and the end of the video both close the intro: only the first of them does, or
    // a video ending late would announce the trial shot again in the middle of the play.
    if (isClosed_) return;
    // Set before the task starts, because Close waits a frame and a second call could arrive
    // meanwhile.
    isClosed_ = true;
    StartTask(Close());
}

void VideoIntro02Script::OnVideoEnd(VideoPlayer&) {
    Log("Video Finito01");
    StartTiroDiProva();
}

FrameTask VideoIntro02Script::Close() {
    PlayAudio(audioH_02ChiusuraTasto);
    if (auto* animator = btnProsegui->GetComponent<Animator>()) animator->SetBool("BtnClose", true);
    co_await NextFrame();
    // The closing animation is looked up on the parent object, so this component must sit directly
    // under the panel.
    GameObject* panel = gameObject()->parent();
    auto* animation = panel ? panel->GetComponent<AnimationPnlHomeScript>() : nullptr;
    GIOSTRA_ASSERT(animation, "the intro panel closes with its panel animation");
    animation->BtnPnlCloseZoomOut();
    gameManager02->cameraController->StartTiroDiProva();
}

void VideoIntro02Script::PlayVideo() {
    if (Player()) StartTask(PlayTask());
}

void VideoIntro02Script::RestartVideo() {
    if (!Player()) return;
    videoPlayer->Stop();
    videoPlayer->SetFrame(0);
    videoPlayer->Play();
    // Leaves the player paused at the start rather than stopped; PlayTask resumes it.
    videoPlayer->Pause();
}

void VideoIntro02Script::PauseVideo() {
    if (Player()) videoPlayer->Pause();
}

void VideoIntro02Script::PlayAudio(AudioSource* audio) {
    if (audio) StartTask(PlayAudioTask(audio));
}

FrameTask VideoIntro02Script::PlayAudioTask(AudioSource* audio) {
    // The source may be destroyed during the wait, so it is checked again before its object is
    // switched off. A source without a clip waits 0 s.
    WeakRef<AudioSource> alive(audio);
    audio->gameObject()->SetActive(true);
    co_await WaitSeconds(audio->clip ? audio->clip->length() : 0.0f);
    if (alive) audio->gameObject()->SetActive(false);
}
