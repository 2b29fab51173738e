#include "engine/video/Mp4Header.h"

#include <cstring>
#include <fstream>
#include <numeric>
#include <vector>

namespace {
// A movie index beyond this size is not one of ours: leave it to the full reader.
constexpr uint64_t kMaxMovieBytes = 64ull << 20;

uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}
uint64_t U64(const uint8_t* p) {
    return static_cast<uint64_t>(U32(p)) << 32 | U32(p + 4);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

// One box: its four-letter type and its body (after the size and type, and the 64-bit size).
struct Box {
    char type[5] = {};
    std::span<const uint8_t> body;
};

// The boxes one after another in `bytes`; stops at the first that does not fit.
std::vector<Box> Children(std::span<const uint8_t> bytes) {
    std::vector<Box> boxes;
    size_t at = 0;
    while (at + 8 <= bytes.size()) {
        uint64_t size = U32(bytes.data() + at);
        size_t header = 8;
        if (size == 1) {
            if (at + 16 > bytes.size()) break;
            size = U64(bytes.data() + at + 8);
            header = 16;
        } else if (size == 0) {
            size = bytes.size() - at;
        }
        if (size < header || size > bytes.size() - at) break;
        Box box;
        std::memcpy(box.type, bytes.data() + at + 4, 4);
        box.body = bytes.subspan(at + header, static_cast<size_t>(size) - header);
        boxes.push_back(box);
        at += static_cast<size_t>(size);
    }
    return boxes;
}

std::span<const uint8_t> Child(std::span<const uint8_t> bytes, const char* type) {
    for (const Box& box : Children(bytes))
        if (std::memcmp(box.type, type, 4) == 0) return box.body;
    return {};
}

// A path of nested boxes, e.g. {"mdia", "minf", "stbl"}.
std::span<const uint8_t> Descend(std::span<const uint8_t> bytes, std::initializer_list<const char*> path) {
    for (const char* type : path) {
        bytes = Child(bytes, type);
        if (bytes.empty()) return {};
    }
    return bytes;
}

struct Track {
    char handler[5] = {};
    uint32_t timescale = 0;
    uint64_t duration = 0;    // in timescale units, from the media header
    uint64_t samples = 0;     // from the time-to-sample table
    uint64_t sampleTime = 0;  // sum of the sample durations, in timescale units
    int width = 0, height = 0;
};

std::optional<Track> ReadTrack(std::span<const uint8_t> trak) {
    Track t;
    const auto mdia = Child(trak, "mdia");
    const auto hdlr = Child(mdia, "hdlr");
    const auto mdhd = Child(mdia, "mdhd");
    if (hdlr.size() < 12 || mdhd.size() < 4) return std::nullopt;
    std::memcpy(t.handler, hdlr.data() + 8, 4);
    if (mdhd[0] == 1) {
        if (mdhd.size() < 32) return std::nullopt;
        t.timescale = U32(mdhd.data() + 20);
        t.duration = U64(mdhd.data() + 24);
    } else {
        if (mdhd.size() < 20) return std::nullopt;
        t.timescale = U32(mdhd.data() + 12);
        t.duration = U32(mdhd.data() + 16);
    }
    if (std::memcmp(t.handler, "vide", 4) != 0) return t;
    const auto stbl = Descend(mdia, {"minf", "stbl"});
    const auto stts = Child(stbl, "stts");
    if (stts.size() < 8) return std::nullopt;
    const uint32_t entries = U32(stts.data() + 4);
    if (stts.size() < 8 + static_cast<uint64_t>(entries) * 8) return std::nullopt;
    for (uint32_t i = 0; i < entries; ++i) {
        const uint32_t count = U32(stts.data() + 8 + i * 8);
        const uint32_t delta = U32(stts.data() + 12 + i * 8);
        t.samples += count;
        t.sampleTime += static_cast<uint64_t>(count) * delta;
    }
    // The first sample description: a visual entry holds the coded picture size after its
    // 8-byte entry head, 16 bytes of fixed fields.
    const auto stsd = Child(stbl, "stsd");
    if (stsd.size() < 8 || U32(stsd.data() + 4) < 1) return std::nullopt;
    const auto entry = Children(stsd.subspan(8));
    if (entry.empty() || entry[0].body.size() < 28) return std::nullopt;
    t.width = U16(entry[0].body.data() + 24);
    t.height = U16(entry[0].body.data() + 26);
    return t;
}
}  // namespace

std::optional<Mp4VideoFacts> ParseMp4Movie(std::span<const uint8_t> moov) {
    const auto boxes = Children(moov);
    if (boxes.size() != 1 || std::memcmp(boxes[0].type, "moov", 4) != 0) return std::nullopt;
    // Movie fragments carry samples outside this index: their count is not here.
    if (!Child(boxes[0].body, "mvex").empty()) return std::nullopt;
    std::optional<Track> video;
    Mp4VideoFacts facts;
    for (const Box& box : Children(boxes[0].body)) {
        if (std::memcmp(box.type, "trak", 4) != 0) continue;
        const std::optional<Track> track = ReadTrack(box.body);
        if (!track) return std::nullopt;
        if (std::memcmp(track->handler, "soun", 4) == 0) ++facts.audioTrackCount;
        if (std::memcmp(track->handler, "vide", 4) == 0 && !video) video = track;
    }
    // Beyond 2^32 pictures the rate's ratio could overflow: not a clip of ours, let libavformat judge.
    if (!video || video->timescale == 0 || video->samples == 0 || video->samples > UINT32_MAX ||
        video->sampleTime == 0 || video->width <= 0 || video->height <= 0)
        return std::nullopt;
    facts.frameCount = static_cast<int64_t>(video->samples);
    // Frames over the summed sample durations, as an exact ratio reduced before the division.
    const uint64_t num = video->samples * video->timescale;
    const uint64_t g = std::gcd(num, video->sampleTime);
    facts.frameRate = static_cast<double>(num / g) / static_cast<double>(video->sampleTime / g);
    const uint64_t duration = video->duration > 0 ? video->duration : video->sampleTime;
    facts.length = static_cast<double>(duration) / video->timescale;
    facts.width = video->width;
    facts.height = video->height;
    return facts;
}

std::optional<Mp4VideoFacts> ReadMp4VideoFacts(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const auto fileSize = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    bool sawFileType = false;
    // Top-level boxes: skip the media data (often before the index) without reading it.
    for (uint64_t at = 0; at + 8 <= fileSize;) {
        uint8_t head[16];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head), 8)) return std::nullopt;
        uint64_t size = U32(head);
        if (size == 1) {
            if (!in.read(reinterpret_cast<char*>(head + 8), 8)) return std::nullopt;
            size = U64(head + 8);
        } else if (size == 0) {
            size = fileSize - at;
        }
        if (size < 8 || size > fileSize - at) return std::nullopt;
        if (at == 0) sawFileType = std::memcmp(head + 4, "ftyp", 4) == 0;
        if (!sawFileType) return std::nullopt;
        if (std::memcmp(head + 4, "moov", 4) == 0) {
            if (size > kMaxMovieBytes) return std::nullopt;
            std::vector<uint8_t> moov(static_cast<size_t>(size));
            in.seekg(static_cast<std::streamoff>(at));
            if (!in.read(reinterpret_cast<char*>(moov.data()), static_cast<std::streamsize>(size)))
                return std::nullopt;
            return ParseMp4Movie(moov);
        }
        at += size;
    }
    return std::nullopt;
}
