#include "engine/scene/FontSet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/assets/DataFolders.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace gr = giostra::render;

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The Roboto files the module ships (the data folder's copy), else the system package's.
std::string RobotoDirectory() {
    std::error_code ec;
    const std::filesystem::path shipped = giostra::DataFolders::ResourcesPath() / "Fonts";
    if (std::filesystem::exists(shipped / "Roboto-Regular.ttf", ec) &&
        std::filesystem::exists(shipped / "Roboto-Bold.ttf", ec))
        return shipped.string();
    return gr::FontLibrary::DefaultRobotoDirectory();
}
}  // namespace

FontSet::FontSet(gr::Renderer* renderer) : library_(renderer) {
    gr::Status s = library_.AddRoboto(RobotoDirectory());
    if (!s) s = library_.AddRoboto();
    ready_ = static_cast<bool>(s);
    if (!ready_) LogError("Graphics: no Roboto font (" + s.Error() + "); text is not drawn");
}

FontSet::Choice FontSet::Resolve(std::string_view fontName, bool bold) {
    std::string name(fontName);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, " SDF") == 0) name.resize(name.size() - 4);
    const std::string lower = Lower(name);
    if (lower.empty() || lower.rfind("roboto", 0) == 0)
        return {"Roboto", bold || lower.find("bold") != std::string::npos};
    auto it = families_.find(name);
    if (it != families_.end()) return {it->second, bold};
    std::string family = "Roboto";
    for (const std::string& candidate : {"Fonts/" + name, name}) {
        if (auto file = giostra::Resources::FindFont(candidate)) {
            if (library_.AddFamily(name, file->string(), "")) family = name;
            break;
        }
    }
    if (family == "Roboto" && warned_.insert(name).second)
        LogWarning("Graphics: font \"" + name + "\" not found, drawn with Roboto");
    families_[name] = family;
    return {family, bold};
}

FontTextMeasurer::FontTextMeasurer() : fonts_(std::make_unique<FontSet>(nullptr)) {}

namespace {
// Dynamic texts (timers, counters) would grow the caches without end: start over past this size.
constexpr size_t kCacheLimit = 20000;

// One style's text laid out on unbounded lines.
gr::TextLayout LayOutUnwrapped(gr::FontLibrary& library, const FontSet::Choice& face, float size,
                               std::string text, float pixelsPerUnit) {
    gr::TextRun run;
    run.text = std::move(text);
    run.font = face.family;
    run.bold = face.bold;
    run.size = size;
    gr::TextSettings settings;
    settings.wrap = false;
    // Top at 0: baselines far from the origin would lose their fractions to float rounding.
    settings.rect = {0, -1e4f, 1e9f, 1e4f};
    settings.pixelsPerUnit = pixelsPerUnit;
    return library.Layout({run}, settings);
}

std::string StyleKey(const FontSet::Choice& c, float size) {
    return c.family + (c.bold ? "|b|" : "|r|") + std::to_string(size) + "|";
}
}  // namespace

float FontTextMeasurer::Width(std::string_view utf8, const TextStyle& style) const {
    if (!fonts_->Ready() || utf8.empty()) return 0;
    const FontSet::Choice c = fonts_->Resolve(style.font, style.bold);
    std::string key = StyleKey(c, style.size);
    key += utf8;
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    // A laid-out line's width leaves out trailing blanks, but the UI model measures blanks on
    // their own: measure the text followed by a mark, less the mark (the renderer does not kern).
    auto lineWidth = [&](std::string text) {
        const gr::TextLayout l =
            LayOutUnwrapped(fonts_->Library(), c, style.size, std::move(text), pixelsPerUnit_);
        return l.lines.empty() ? 0.f : l.lines.front().width;
    };
    const float w = lineWidth(std::string(utf8) + "|") - lineWidth("|");
    if (widths_.size() > kCacheLimit) widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

void FontTextMeasurer::SetPixelsPerUnit(float ppu) {
    if (!(ppu > 0) || std::abs(ppu - pixelsPerUnit_) < 1e-4f) return;
    pixelsPerUnit_ = ppu;
    widths_.clear();
}

float FontTextMeasurer::LineHeight(const TextStyle& style) const {
    if (!fonts_->Ready()) return style.size * 1.2f;
    const FontSet::Choice c = fonts_->Resolve(style.font, style.bold);
    const std::string key = StyleKey(c, style.size);
    if (auto it = heights_.find(key); it != heights_.end()) return it->second;
    // The face's own line advance: the distance between two laid-out baselines.
    const gr::TextLayout l = LayOutUnwrapped(fonts_->Library(), c, style.size, "A\nA", 1);
    const float h = l.lines.size() == 2 ? l.lines[0].baseline - l.lines[1].baseline : style.size * 1.2f;
    if (heights_.size() > kCacheLimit) heights_.clear();
    heights_.emplace(key, h);
    return h;
}
