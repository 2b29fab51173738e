#pragma once
// Sound files without a device: the header facts of WAV and Ogg Vorbis files, and a WAV writer
// (the asset pipeline synthesises its sounds into WAV, the mixer feeds memory clips through it).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// What a sound file's header says; `error` is set when the file cannot be read as sound.
struct AudioFileInfo {
    int64_t samples = 0;  // sample frames per channel
    int channels = 0;
    int frequency = 0;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Reads the header of a WAV or Ogg Vorbis file (the Ogg length comes from its last page).
AudioFileInfo ReadAudioFileInfo(const std::string& path);
/// The same from bytes: the file's start, its end, and its full size (both spans may be the whole file).
AudioFileInfo ParseAudioFileInfo(std::span<const uint8_t> head, std::span<const uint8_t> tail,
                                 uint64_t fileSize);

/// A 16-bit PCM WAV file image of interleaved samples.
std::vector<uint8_t> EncodeWav(std::span<const int16_t> interleaved, int channels, int frequency);
/// Writes a 16-bit PCM WAV file; returns an empty string, or why it failed.
std::string WriteWavFile(const std::string& path, std::span<const int16_t> interleaved, int channels,
                         int frequency);
