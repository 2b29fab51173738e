#include "hub/VideoHomeScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "hub/CanvasManagerHomeScript.h"

namespace {
// The playback clock is a sum of frame deltas: the frame that gets to the pause time counts.
constexpr double kEpsilon = 1e-6;
}  // namespace

VideoPlayer* VideoHomeScript::Player() {
    // The first enable comes before the first frame: the player must be found already then.
    if (!videoPlayer) videoPlayer = GetComponent<VideoPlayer>();
    return videoPlayer;
}

void VideoHomeScript::SetLocked(bool locked) {
    if (!isHasBtnProsegui) return;
    if (btnProsegui) btnProsegui->SetInteractable(!locked);
    if (lblBtnProseguiDisable) lblBtnProseguiDisable->gameObject()->SetActive(locked);
}

void VideoHomeScript::Start() {
    if (auto* own = GetComponent<VideoPlayer>()) videoPlayer = own;
    if (!videoPlayer) {
        // Without a player the video can never end: a continue button locked now would stay locked.
        LogWarning("VideoHomeScript on \"" + gameObject()->Path() + "\": no video player");
        return;
    }
    videoPlayer->Prepare();
    videoPlayer->SetDirectAudioMute(0, true);
    endListener_ = videoPlayer->loopPointReached.AddListener([this](VideoPlayer& vp) { OnVideoEnd(vp); });
    endSource_ = videoPlayer;
    // A clip that cannot be opened never ends: locking the continue button for it would keep the
    // user on this panel for good.
    if (videoPlayer->isPrepared())
        SetLocked(true);
    else
        LogWarning("VideoHomeScript on \"" + gameObject()->Path() + "\": the video cannot be played (" +
                   videoPlayer->lastError() + "), the continue button stays free");
}

void VideoHomeScript::OnEnable() {
    if (!Player()) return;
    videoPlayer->SetDirectAudioMute(0, false);
    RestartVideo();
    StartTask(PlayTask());
}

FrameTask VideoHomeScript::PlayTask() {
    videoPlayer->Prepare();
    if (!videoPlayer->isPrepared()) co_await WaitSeconds(0.5f);
    videoPlayer->SetFrame(0);
    co_await WaitSeconds(1.0f);
    videoPlayer->Play();
}

void VideoHomeScript::Update() {
    if (!isPnlHome || isPasuse || !videoPlayer || !videoPlayer->isPlaying()) return;
    if (videoPlayer->time() + kEpsilon >= pauseTime) videoPlayer->Pause();
}

void VideoHomeScript::OnDestroy() {
    if (VideoPlayer* source = endSource_.Get()) source->loopPointReached.RemoveListener(endListener_);
    endListener_ = 0;
}

void VideoHomeScript::PlayVideo() {
    if (Player()) videoPlayer->Play();
}

void VideoHomeScript::RestartVideo() {
    if (!Player()) return;
    videoPlayer->Stop();
    videoPlayer->SetFrame(0);
    videoPlayer->Play();
    videoPlayer->Pause();
}

void VideoHomeScript::PauseVideo() {
    if (Player()) videoPlayer->Pause();
}

void VideoHomeScript::PausePlayback() {
    if (Player()) videoPlayer->Pause();
}

void VideoHomeScript::ContinuePlayback() {
    if (Player()) videoPlayer->Play();
    isPasuse = true;
}

void VideoHomeScript::OnVideoEnd(VideoPlayer&) {
    SetLocked(false);
    if (isPnlHome && canvasManagerHome) canvasManagerHome->Pnl03Home_Btn03ForVideoHome();
}
