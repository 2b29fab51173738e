#pragma once
// Small media files made by the tests themselves with libavcodec: a short video of solid colour
// frames and an Ogg Vorbis tone. Nothing binary is kept in the tree.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

struct TestVideoSpec {
    int width = 64;
    int height = 48;
    int frames = 30;
    int fps = 25;
    /// Frames between key frames (small, so seeking back has to decode forward).
    int gop = 10;
    /// The colour of the left and right halves of frame i.
    std::function<Rgb(int frame, bool right)> colour;
    /// Adds a silent stereo audio track.
    bool withAudio = false;
};

/// Encodes a video (container from the extension: .mp4 or .avi, MPEG-4 part 2); returns "" or the error.
std::string EncodeTestVideo(const std::string& path, const TestVideoSpec& spec);
/// Encodes `seconds` of a sine tone as Ogg Vorbis; returns "" or the error.
std::string EncodeTestOgg(const std::string& path, double seconds, int frequency, int channels);
/// A 440 Hz tone as interleaved 16-bit samples.
std::vector<int16_t> ToneSamples(double seconds, int frequency, int channels, float amplitude = 0.5f);
/// A fresh folder for one test's files under the build tree (or /tmp).
std::string TestMediaDir(const std::string& name);
