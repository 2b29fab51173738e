#pragma once
// VideoPlayer: plays a VideoClip (or a file path) into an RGBA frame buffer that a raw UI image
// or a material shows.
//
// Playback time follows game time by default: a time scale of 0 (a paused play) holds the video
// together with the waits that are timed against it (an intro that ends while the play is frozen
// would otherwise run its closing sequence behind a frozen screen). UnscaledGameTime plays on.
// Time advances once a frame, from the frame after Play: k frames after Play, time is k × delta.
// At the end of the clip loopPointReached fires once; a looping player goes on from the start, any
// other player stops on its last frame (Play then starts again from the beginning).
//
// Two ways to run, chosen for the whole process (Video::SetDecoding): decoding, with
// libavcodec pictures and the first audio track through the audio output (windowed runs); and
// clock only (the default, headless runs): the same timing and events from the clip's real frame
// rate and length, with no pictures.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/video/RgbaFrameBuffer.h"

class VideoClip;
class VideoDecoder;
class AudioClip;
class VideoPlayer;

/// The process's video mode.
class Video {
public:
    /// True: decode pictures and sound; false: clock only.
    static void SetDecoding(bool decode);
    static bool IsDecoding();
};

/// Listeners called with the player (registered in order, called in order).
class VideoEvent {
public:
    int AddListener(std::function<void(VideoPlayer&)> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(VideoPlayer& player);

private:
    std::vector<std::pair<int, std::function<void(VideoPlayer&)>>> listeners_;
    int nextId_ = 1;
};

enum class VideoTimeUpdateMode { GameTime, UnscaledGameTime };

class VideoPlayer : public Component {
public:
    std::shared_ptr<VideoClip> clip;
    /// A file to play when no clip is set.
    std::string url;
    /// Plays whenever the player becomes enabled on an active object.
    bool playOnAwake = true;
    bool isLooping = false;
    VideoTimeUpdateMode timeUpdateMode = VideoTimeUpdateMode::GameTime;
    /// Where pictures go; made at the clip's size on Prepare when not set (a set one keeps its size).
    std::shared_ptr<RgbaFrameBuffer> targetTexture;

    /// After a successful Prepare, on the player's next frame.
    VideoEvent prepareCompleted;
    /// Each time playback reaches the end of the clip.
    VideoEvent loopPointReached;
    /// When the clip cannot be opened or decoded (lastError() says why).
    VideoEvent errorReceived;

    /// Opens the clip (and the decoder when decoding); isPrepared is true when it returns, unless it failed.
    void Prepare();
    bool isPrepared() const { return prepared_; }
    /// Plays from the current time (prepares first when needed).
    void Play();
    void Pause();
    /// Stops and goes back to the start (the clip stays prepared).
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    /// Seconds from the start of the clip.
    double time() const { return time_; }
    /// Moves to a time (clamped into the clip); the picture follows at once.
    void SetTime(double seconds);
    /// The picture index at the current time (0 is the first).
    int64_t frame() const;
    void SetFrame(int64_t index);
    int64_t frameCount() const;
    double frameRate() const;
    /// Seconds.
    double length() const;
    int width() const;
    int height() const;
    int audioTrackCount() const;

    /// Silences (or not) one audio track of the clip; may be set before Prepare.
    void SetDirectAudioMute(int track, bool mute);
    bool GetDirectAudioMute(int track) const;
    /// The clip's decoded first audio track while decoding, or null.
    const std::shared_ptr<AudioClip>& audioClip() const { return audioClip_; }
    /// The audio voice of the first track while it sounds (0 when none), for tests and tools.
    int audioVoice() const { return audioVoice_; }
    /// Why the last Prepare failed.
    const std::string& lastError() const { return lastError_; }
    /// Pictures decoded so far (0 when only the clock runs).
    int64_t picturesDecoded() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    VideoPlayer();
    ~VideoPlayer() override;

private:
    const VideoClip* Source() const;
    void ShowCurrentFrame();
    void Fail(std::string error);
    void StartAudio();
    void StopAudio();
    void UpdateAudio(bool advancing);

    std::shared_ptr<VideoClip> opened_;  // the clip being played (the set clip, or one opened from url)
    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<AudioClip> audioClip_;
    int audioVoice_ = 0;
    bool audioHeld_ = false;
    std::map<int, bool> muted_;
    std::string lastError_;
    double time_ = 0;
    int64_t shownFrame_ = -1;
    const RgbaFrameBuffer* shownInto_ = nullptr;
    long long holdUntilFrame_ = -1;  // no advance in the frame of Play or a seek
    bool prepared_ = false;
    bool preparedEventDue_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool atEnd_ = false;
};
