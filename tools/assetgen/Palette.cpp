/*
 * Reads named colours, per-game colours and style measures from JSON, then resolves them to Color
 * values on request. Missing sections are skipped, and lookups fall back to a visible colour
 * instead of failing.
 */
#include "tools/assetgen/Palette.h"

#include <algorithm>

namespace assetgen {

Palette Palette::FromJson(const nlohmann::json& j) {
    Palette p;
    if (j.contains("colors") && j["colors"].is_object()) p.colors_ = j["colors"];
    if (j.contains("gameColors") && j["gameColors"].is_array())
        for (auto& c : j["gameColors"]) p.gameColors_.push_back(c.get<std::string>());
    if (j.contains("style") && j["style"].is_object()) {
        const auto& s = j["style"];
        // The current member value serves as the default, so a partial style section changes only
        // the keys it contains.
        p.cornerRatio_ = s.value("cornerRatio", p.cornerRatio_);
        p.cornerMax_ = s.value("cornerMax", p.cornerMax_);
        p.shadowOffset_ = s.value("shadowOffset", p.shadowOffset_);
        p.shadowBlur_ = s.value("shadowBlur", p.shadowBlur_);
        p.shadowColor_ = s.value("shadowColor", p.shadowColor_);
    }
    return p;
}

Color Palette::Get(const std::string& name) const {
    if (!name.empty() && name[0] == '#') return ParseHex(name);
    auto it = colors_.find(name);
    // An unknown name or a non-string value yields ParseHex's magenta.
    if (it == colors_.end() || !it->is_string()) return ParseHex("");
    return ParseHex(it->get<std::string>());
}

Color Palette::Game(int id) const {
    // Ids index the list from 0; any id outside it gets orange.
    if (id < 0 || id >= static_cast<int>(gameColors_.size())) return Get("orange");
    return Get(gameColors_[id]);
}

float Palette::Corner(float minSide) const {
    // Corners scale with the shorter side up to a cap: a ratio of 0.2 and a cap of 24 would give
    // 20 for side 100 and 24 for side 200.
    return std::min(cornerMax_, cornerRatio_ * minSide);
}

}  // namespace assetgen
