/*
 * Reads the length, channel count and rate of WAV and Ogg Vorbis files from their raw bytes, and
 * writes 16-bit PCM WAV files. Reading loads up to 64 KiB from each end of the file, picks a
 * parser by the first four bytes, and needs no decoder. The WAV parser walks the chunks in the
 * first window, while the Ogg parser takes the format from the first page and the length from the
 * last. Failures travel as text in the result's error field, to which the path is added only where
 * the file was opened. Writing builds the whole image in memory before it creates the file.
 */
#include "engine/audio/AudioFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {
// Bytes loaded from each end of a file. An Ogg page is at most 27 + 255 + 255 * 255 = 65307 bytes,
// so a window at the end is large enough to hold a whole final page.
constexpr size_t kWindow = 64 * 1024;

// Puts a little-endian value together byte by byte, so neither the host's byte order nor the
// pointer's alignment matters: 0x44 0xAC gives 0xAC44, or 44100. The caller must have checked that
// the bytes exist.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    // The upper half is widened before the shift, because a uint16_t would be promoted to signed
    // int and could be shifted into the sign bit.
    return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16);
}
uint64_t U64(const uint8_t* p) {
    return U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32);
}

AudioFileInfo Fail(std::string why) {
    AudioFileInfo info;
    info.error = std::move(why);
    return info;
}

// Walks the chunks from offset 12 and returns at the data chunk, which must follow the format
// chunk. Only the data chunk's header has to lie within head, since its length is worked out from
// the sizes alone.
AudioFileInfo ParseWav(std::span<const uint8_t> head, uint64_t fileSize) {
    if (head.size() < 12 || std::memcmp(head.data() + 8, "WAVE", 4) != 0) return Fail("not a WAVE file");
    int channels = 0, frequency = 0, blockAlign = 0, format = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= head.size()) {
        const uint8_t* chunk = head.data() + at;
        const uint32_t size = U32(chunk + 4);
        const size_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below lie in the first 16 bytes of the chunk; longer variants only
            // append to them.
            if (size < 16 || body + 16 > head.size()) return Fail("WAV format chunk is truncated");
            format = U16(head.data() + body);
            channels = U16(head.data() + body + 2);
            // A rate above the int range turns negative here and is refused by the check at the
            // data chunk.
            frequency = static_cast<int>(U32(head.data() + body + 4));
            blockAlign = U16(head.data() + body + 12);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Fail("WAV data comes before its format");
            // 1 PCM, 3 float, 0xFFFE extensible (PCM or float inside).
            if (format != 1 && format != 3 && format != 0xFFFE)
                return Fail("WAV encoding " + std::to_string(format) + " is not PCM or float");
            if (channels <= 0 || frequency <= 0 || blockAlign <= 0)
                return Fail("WAV format has no channels or rate");
            // Writers that stream often leave the size unset or too large: count what is really there.
            const uint64_t present = fileSize > body ? fileSize - body : 0;
            // With 1044 bytes in the file, a body at 44 and a stated size of 0xFFFFFFFF, 1000
            // bytes count; at 4 bytes per frame that makes 250 frames.
            const uint64_t bytes = std::min<uint64_t>(size, present);
            AudioFileInfo info;
            info.samples = static_cast<int64_t>(bytes / static_cast<uint64_t>(blockAlign));
            info.channels = channels;
            info.frequency = frequency;
            return info;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1u);
    }
    return Fail(haveFormat ? "WAV file has no data chunk" : "WAV file has no format chunk");
}

// Ogg page: "OggS", version, flags, granule (8), serial (4), sequence (4), crc (4), segment count, table.
constexpr size_t kPageHeader = 27;

// Expects the Vorbis identification packet right behind the first page's segment table. The tail
// may be the same bytes as the head: a short file's first page can also be found by the search.
AudioFileInfo ParseOgg(std::span<const uint8_t> head, std::span<const uint8_t> tail) {
    if (head.size() < kPageHeader) return Fail("Ogg page is truncated");
    const size_t segments = head[26];
    const size_t packetAt = kPageHeader + segments;
    // Sixteen bytes of the packet reach to the end of the sample rate, the last field read from
    // it.
    if (head.size() < packetAt + 16) return Fail("Ogg page is truncated");
    const uint8_t* packet = head.data() + packetAt;
    if (packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0) return Fail("Ogg stream is not Vorbis");
    const uint32_t serial = U32(head.data() + 14);
    AudioFileInfo info;
    info.channels = packet[11];
    info.frequency = static_cast<int>(U32(packet + 12));
    if (info.channels <= 0 || info.frequency <= 0) return Fail("Vorbis header has no channels or rate");
    // The last page of the stream carries the total number of sample frames as its granule position.
    for (size_t i = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; i-- > 0;) {
        const uint8_t* page = tail.data() + i;
        // The serial number rules out pages of other streams in the same file, and most chance
        // matches of the four letters inside packet data.
        if (std::memcmp(page, "OggS", 4) != 0 || U32(page + 14) != serial) continue;
        const uint64_t granule = U64(page + 6);
        if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
        info.samples = static_cast<int64_t>(granule);
        return info;
    }
    return Fail("Ogg stream has no final page");
}
}  // namespace

AudioFileInfo ParseAudioFileInfo(std::span<const uint8_t> head, std::span<const uint8_t> tail,
                                 uint64_t fileSize) {
    if (head.size() >= 4 && std::memcmp(head.data(), "RIFF", 4) == 0) return ParseWav(head, fileSize);
    if (head.size() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0) return ParseOgg(head, tail);
    return Fail("not a WAV or Ogg file");
}

AudioFileInfo ReadAudioFileInfo(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Fail("cannot open \"" + path + "\"");
    // The stream was opened at its end, so the position is the file size.
    const auto size = static_cast<uint64_t>(in.tellg());
    std::vector<uint8_t> head(std::min<uint64_t>(size, kWindow));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // For a file of up to 64 KiB both windows hold the whole file.
    std::vector<uint8_t> tail(std::min<uint64_t>(size, kWindow));
    in.seekg(static_cast<std::streamoff>(size - tail.size()));
    in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    // One check covers both reads, because a failed or short read leaves the stream in a failed
    // state.
    if (!in) return Fail("cannot read \"" + path + "\"");
    AudioFileInfo info = ParseAudioFileInfo(head, tail, size);
    if (!info.ok()) info.error = "\"" + path + "\": " + info.error;
    return info;
}

// The header is 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data chunk's
// header. The sample count should be a multiple of the channel count.
std::vector<uint8_t> EncodeWav(std::span<const int16_t> interleaved, int channels, int frequency) {
    const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    // Byte by byte: a range insert into the reserved vector draws a false -Wstringop-overflow
    // from g++ 12 at -O2.
    auto put = [&out](const char* four) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(four[i]));
    };
    auto u16 = [&out](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto u32 = [&u16](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    put("RIFF");
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the data.
    u32(36 + dataBytes);
    put("WAVE");
    put("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<uint32_t>(channels));
    u32(static_cast<uint32_t>(frequency));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    u32(static_cast<uint32_t>(frequency * channels * 2));
    u16(static_cast<uint32_t>(channels * 2));
    u16(16);
    put("data");
    u32(dataBytes);
    for (int16_t s : interleaved) u16(static_cast<uint16_t>(s));
    return out;
}

std::string WriteWavFile(const std::string& path, std::span<const int16_t> interleaved, int channels,
                         int frequency) {
    const std::vector<uint8_t> bytes = EncodeWav(interleaved, channels, frequency);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create \"" + path + "\"";
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then is still seen by the check
    // below.
    out.close();
    if (!out) return "cannot write \"" + path + "\"";
    return {};
}
