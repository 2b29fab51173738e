/*
 * Advances a clock, time_, and derives the picture and the sound from it. Prepare opens the clip
 * and, in decoding mode, its decoder and sound; Update then moves time_, shows the matching
 * picture and keeps the voice in step. Without a decoder the same clock and events run and
 * ShowCurrentFrame does nothing. Play and Pause prepare by themselves, and a failed Prepare leaves
 * the player unprepared, so the next call tries again.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"

namespace {
// Frame deltas summed in floating point fall a hair short: a clip of exactly N frames ends on frame N.
constexpr double kEpsilon = 1e-6;
// Read when a player prepares, so a change does not affect players already prepared.
bool decoding = false;

float VideoAudioGain(bool muted) {
    if (muted || AudioListener::mute) return 0;
    return std::clamp(AudioListener::volume, 0.f, 1.f);
}
}  // namespace

void Video::SetDecoding(bool decode) {
    decoding = decode;
}
bool Video::IsDecoding() {
    return decoding;
}

int VideoEvent::AddListener(std::function<void(VideoPlayer&)> listener) {
    // Ids start at 1 and are not reused, even after listeners are removed.
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void VideoEvent::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void VideoEvent::Invoke(VideoPlayer& player) {
    // Copy: a listener may add or remove listeners.
    const auto listeners = listeners_;
    // A listener removed by an earlier one in this round is still called, and one added now is
    // first called by the next Invoke.
    for (const auto& [id, listener] : listeners) listener(player);
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

// The opened clip wins over `clip`, so after a swap the answers describe the old clip until the
// next Prepare. With only a url set, they are 0 until it has been opened.
const VideoClip* VideoPlayer::Source() const {
    return opened_ ? opened_.get() : clip.get();
}

int64_t VideoPlayer::frameCount() const {
    return Source() ? Source()->frameCount() : 0;
}
double VideoPlayer::frameRate() const {
    return Source() ? Source()->frameRate() : 0;
}
double VideoPlayer::length() const {
    return Source() ? Source()->length() : 0;
}
int VideoPlayer::width() const {
    return Source() ? Source()->width() : 0;
}
int VideoPlayer::height() const {
    return Source() ? Source()->height() : 0;
}
int VideoPlayer::audioTrackCount() const {
    return Source() ? Source()->audioTrackCount() : 0;
}
int64_t VideoPlayer::picturesDecoded() const {
    return decoder_ ? decoder_->picturesDecoded() : 0;
}

int64_t VideoPlayer::frame() const {
    const int64_t count = frameCount();
    if (count <= 0) return 0;
    // At 25 frames a second a time of 0.1199999999 gives 2.9999999975, which the epsilon lifts to
    // frame 3. At the very end of a 100-frame clip the result is 100, and the clamp keeps it at
    // 99.
    const auto index = static_cast<int64_t>(std::floor(time_ * frameRate() + kEpsilon));
    return std::clamp<int64_t>(index, 0, count - 1);
}

void VideoPlayer::Fail(std::string error) {
    lastError_ = std::move(error);
    LogError("VideoPlayer: " + lastError_);
    errorReceived.Invoke(*this);
}

void VideoPlayer::Prepare() {
    // A clip swapped in after preparing replaces the one opened.
    if (prepared_ && clip && clip != opened_) {
        // The voice plays from audioClip_, so it is stopped before that is released. Clearing
        // playing_ lets the Play that led here start the new clip.
        StopAudio();
        prepared_ = playing_ = paused_ = atEnd_ = false;
        decoder_.reset();
        audioClip_.reset();
        opened_.reset();
        time_ = 0;
        shownFrame_ = -1;
    }
    if (prepared_) return;
    std::shared_ptr<VideoClip> source = clip;
    if (!source) {
        if (url.empty()) {
            Fail("no clip or url on \"" + gameObject()->Path() + "\"");
            return;
        }
        VideoClipLoad load = VideoClip::Load(url);
        if (!load) {
            Fail(load.error);
            return;
        }
        source = load.clip;
    }
    // A clip opened later reads its container now; one that cannot be read plays nothing.
    if (const std::string& error = source->error(); !error.empty()) {
        Fail(error);
        return;
    }
    if (Video::IsDecoding()) {
        std::string error;
        decoder_ = VideoDecoder::Open(source->path(), error);
        if (!decoder_) {
            Fail(error);
            return;
        }
        if (source->audioTrackCount() > 0) {
            DecodedAudio audio = VideoDecoder::DecodeAudioTrack(source->path(), 0);
            // A track that yields no samples is no failure: the pictures play without sound.
            if (!audio.samples.empty())
                audioClip_ = AudioClip::FromPcm(source->name + " audio", std::move(audio.samples),
                                                audio.channels, audio.frequency);
        }
    }
    opened_ = source;
    if (!targetTexture) targetTexture = std::make_shared<RgbaFrameBuffer>();
    if (targetTexture->width <= 0 || targetTexture->height <= 0)
        targetTexture->Resize(source->width(), source->height());
    prepared_ = true;
    // Fired by the next Update, so a listener added right after Prepare returns still hears it.
    preparedEventDue_ = true;
    shownFrame_ = -1;
    ShowCurrentFrame();
}

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) {
        LogWarning("VideoPlayer.Play: the player on \"" + gameObject()->Path() + "\" is not active");
        return;
    }
    Prepare();
    if (!prepared_) return;
    // Only a clip that ran to its end starts over; after Pause or SetTime, playback goes on from
    // time_.
    if (atEnd_) {
        atEnd_ = false;
        time_ = 0;
        ShowCurrentFrame();
    }
    if (playing_) return;
    playing_ = true;
    paused_ = false;
    // Play in frame 10 adds no time in that frame's Update; frame 11 adds the first delta.
    holdUntilFrame_ = Time::frameCount;
    StartAudio();
}

void VideoPlayer::Pause() {
    // Pausing a player that was never prepared opens it and shows its current picture without
    // playing.
    Prepare();
    if (!prepared_) return;
    playing_ = false;
    paused_ = true;
    StopAudio();
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    atEnd_ = false;
    time_ = 0;
    StopAudio();
    ShowCurrentFrame();
}

void VideoPlayer::SetTime(double seconds) {
    if (!Source()) return;
    time_ = std::clamp(seconds, 0.0, length());
    // After a seek from the end, Play goes on from the new time instead of rewinding.
    atEnd_ = false;
    holdUntilFrame_ = Time::frameCount;
    ShowCurrentFrame();
    if (playing_) StartAudio();
}

void VideoPlayer::SetFrame(int64_t index) {
    const double rate = frameRate();
    if (rate <= 0) return;
    SetTime(static_cast<double>(std::max<int64_t>(index, 0)) / rate);
}

void VideoPlayer::ShowCurrentFrame() {
    if (!decoder_ || !targetTexture) return;
    const int64_t index = frame();
    // Skips decoding when this picture is already in this buffer. A failed ShowFrame leaves both
    // fields alone, so the next call tries again.
    if (index == shownFrame_ && targetTexture.get() == shownInto_) return;
    if (decoder_->ShowFrame(index, *targetTexture)) {
        shownFrame_ = index;
        shownInto_ = targetTexture.get();
    }
}

void VideoPlayer::Update() {
    if (preparedEventDue_) {
        preparedEventDue_ = false;
        prepareCompleted.Invoke(*this);
    }
    if (!playing_ || Time::frameCount <= holdUntilFrame_) {
        ShowCurrentFrame();  // a target swapped in while paused gets the picture too
        UpdateAudio(playing_);
        return;
    }
    const double delta =
        timeUpdateMode == VideoTimeUpdateMode::GameTime ? Time::deltaTime : Time::unscaledDeltaTime;
    const double end = length();
    time_ += delta;
    // A clip with no known length never reaches an end here, and time_ simply grows.
    if (end > 0 && time_ + kEpsilon >= end) {
        if (isLooping) {
            // Keeps the overshoot: 4.03 s in a 4 s clip continues at 0.03 s. A delta longer than
            // the clip still fires the event once.
            time_ = std::fmod(time_, end);
            if (time_ + kEpsilon >= end) time_ = 0;  // a hair short of the end counts as the end
        } else {
            time_ = end;
            playing_ = false;
            atEnd_ = true;
            StopAudio();
        }
        ShowCurrentFrame();
        if (isLooping) StartAudio();
        // Fired last and followed by a return, so a listener that calls Play, Stop or SetTime has
        // the final word on the state.
        loopPointReached.Invoke(*this);
        return;
    }
    ShowCurrentFrame();
    UpdateAudio(delta > 0);
}

void VideoPlayer::StartAudio() {
    StopAudio();
    // Sound may be shorter than the picture; past its end no voice is started.
    if (!audioClip_ || time_ >= audioClip_->lengthSeconds()) return;
    audioVoice_ = Audio::NewVoiceId();
    Audio::Backend().StartVoice(audioVoice_, *audioClip_, time_, false,
                                VideoAudioGain(GetDirectAudioMute(0)));
}

void VideoPlayer::StopAudio() {
    if (audioVoice_) Audio::Backend().StopVoice(audioVoice_);
    audioVoice_ = 0;
    audioHeld_ = false;
}

void VideoPlayer::UpdateAudio(bool advancing) {
    if (!audioVoice_) return;
    if (time_ >= audioClip_->lengthSeconds()) {
        StopAudio();
        return;
    }
    AudioBackend& backend = Audio::Backend();
    // Frozen game time holds the picture, so it holds the sound too.
    if (advancing == audioHeld_) {
        audioHeld_ = !advancing;
        backend.PauseVoice(audioVoice_, audioHeld_);
    }
    // Set on each update so that changes to the listener's volume or mute reach a voice already
    // playing.
    backend.SetVoiceGain(audioVoice_, VideoAudioGain(GetDirectAudioMute(0)));
}

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
    muted_[track] = mute;
    // Other tracks are only remembered, since track 0 is the one played.
    if (track == 0 && audioVoice_) Audio::Backend().SetVoiceGain(audioVoice_, VideoAudioGain(mute));
}

bool VideoPlayer::GetDirectAudioMute(int track) const {
    auto it = muted_.find(track);
    return it != muted_.end() && it->second;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
    // Stop also rewinds, so a player enabled again with playOnAwake starts from the beginning.
    Stop();
}

void VideoPlayer::OnDestroy() {
    StopAudio();
}
