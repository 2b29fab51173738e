#pragma once
// The intro panel that opens the play: its video plays into a picture of the screen's size, and
// the continue button or the end of the video closes the panel and starts the trial shot's
// announcement, once per play (a video that ends after the button was pressed changes nothing).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

class AudioSource;
class Button;
class GameManager02Script;
class RawImage;
class VideoPlayer;
struct RgbaFrameBuffer;

class VideoIntro02Script : public Component {
public:
    /// The player (looked up again on this object before the first frame).
    VideoPlayer* videoPlayer = nullptr;
    RawImage* rawImage = nullptr;
    Button* btnProsegui = nullptr;
    GameManager02Script* gameManager02 = nullptr;
    /// The button-close sound.
    AudioSource* audioH_02ChiusuraTasto = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// The continue button: closes the intro.
    void StartTiroDiProva();
    /// The end of the video: closes the intro.
    void OnVideoEnd(VideoPlayer& vp);
    void PlayVideo();
    /// Stop, frame 0, play, pause.
    void RestartVideo();
    void PauseVideo();
    /// Plays `audio` once (its object active for the clip's length).
    void PlayAudio(AudioSource* audio);

    /// The intro has been closed in this play.
    bool IsClosed() const { return isClosed_; }
    /// The picture the video plays into.
    const std::shared_ptr<RgbaFrameBuffer>& RenderTexture() const { return renderTexture; }

private:
    VideoPlayer* Player();
    FrameTask PlayTask();
    FrameTask Close();
    FrameTask PlayAudioTask(AudioSource* audio);

    std::shared_ptr<RgbaFrameBuffer> renderTexture;
    bool isClosed_ = false;
    WeakRef<VideoPlayer> endSource_;
    int endListener_ = 0;
};
