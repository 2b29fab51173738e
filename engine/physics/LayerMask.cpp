/*
 * Keeps one process-wide table of 32 layer names and translates between names, indices and bit
 * masks. Every function goes through Names(), so a rename affects later lookups at once but not
 * masks already built.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = {"Default", "TransparentFX", "Ignore Raycast",
                                                "",        "Water",         "UI"};
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Slots without a name hold empty strings, so an empty name would otherwise match the first
    // unnamed layer.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (Names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= 32) {
        LogError("LayerMask::SetLayerName: layer " + std::to_string(layer) + " is outside 0…31");
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::string(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // With the built-in names, Default and Water give 1 << 0 | 1 << 4 = 17.
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
    return mask;
}

void LayerMask::Reset() {
    Names() = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
}
