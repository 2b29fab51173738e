#pragma once
// Sound effects and background tracks synthesised from the recipes of assets/sounds.json.
// Every recipe gives exactly round(seconds × rate) samples, so a clip's length is what its line says.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/Encode.h"

namespace assetgen {

/// Mono samples in −1 … 1 at a sample rate.
struct Wave {
    int rate = 22050;
    std::vector<float> samples;
};

/// The samples a sound entry describes; error is set (and the wave empty) for a bad entry.
Wave SynthSound(const nlohmann::json& entry, std::string& error);
/// A 16-bit PCM mono WAV file of the wave.
Bytes EncodeWav(const Wave& w);
/// The recipe names SynthSound knows.
const std::vector<std::string>& SoundRecipes();

}  // namespace assetgen
