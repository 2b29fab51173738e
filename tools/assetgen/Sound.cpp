/*
 * Synthesises mono clips from JSON entries and encodes them as WAV. SynthSound looks the recipe up
 * in a table, builds a Synth with the entry, the sample buffer and the noise state, and lets the
 * recipe mix voices into the buffer, mostly through Note and Noise. The sum is scaled to the
 * entry's volume at the end, and EncodeWav turns the samples into bytes. No mutable state is
 * shared between clips, so several can be made at once, and the same entry gives the same samples.
 */
#include "tools/assetgen/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>

namespace assetgen {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// A small deterministic noise source: the same seed gives the same hiss.
struct Rng {
    std::uint32_t s;
    float Next() {
        // A xorshift step; the state must not be 0, since 0 maps to itself.
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        // The top 24 bits fit a float exactly, and the result runs from -1 to just below 1.
        return (s >> 8) / 8388608.0f - 1.0f;
    }
};

// Turns a name such as "C#4" or "Bb3" into hertz. "A5" gives semitone 9, midi (5 + 1) * 12 + 9 =
// 81 and so 880 Hz. Without an octave 4 is assumed; a name that does not start with a capital A …
// G gives 0.
float NoteFreq(const std::string& n) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                             {'G', 7}, {'A', 9}, {'B', 11}};
    if (n.empty() || !base.count(n[0])) return 0;
    int semi = base.at(n[0]);
    size_t i = 1;
    if (i < n.size() && n[i] == '#')
        ++semi, ++i;
    else if (i < n.size() && n[i] == 'b')
        --semi, ++i;
    int octave = i < n.size() ? std::atoi(n.c_str() + i) : 4;
    int midi = (octave + 1) * 12 + semi;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// The phase counts cycles, not radians. An unknown wave name falls through to the sine.
float Osc(const std::string& wave, float phase) {
    float p = phase - std::floor(phase);
    if (wave == "square") return p < 0.5f ? 0.6f : -0.6f;
    if (wave == "saw") return (2 * p - 1) * 0.7f;
    if (wave == "triangle") return 1 - 4 * std::fabs(p - 0.5f);
    return std::sin(p * kTau);
}

// Attack and exponential decay envelope over a note of length len seconds at time t.
float Env(float t, float len, float attack, float decay) {
    if (t < 0 || t > len) return 0;
    float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    // The last 10 ms ramp down to 0, so a note cut off while still loud does not click.
    float release = std::min(1.0f, (len - t) / 0.01f);
    return a * std::exp(-t * decay) * release;
}

// Working state of one clip. The entry is held by reference and must outlive the Synth. Note and
// Noise add to the samples already there, which lets voices overlap.
struct Synth {
    const nlohmann::json& e;
    Wave w;
    float seconds;
    float vol;
    std::string wave;
    Rng rng;
    Synth(const nlohmann::json& entry, float secs)
        : e(entry),
          seconds(secs),
          vol(entry.value("volume", 0.7f)),
          wave(entry.value("wave", std::string("sine"))),
          rng{static_cast<std::uint32_t>(entry.value("seed", 12345))} {
        w.rate = entry.value("rate", 22050);
        w.samples.assign(static_cast<size_t>(std::lround(seconds * w.rate)), 0.0f);
    }
    size_t N() const { return w.samples.size(); }
    float T(size_t i) const { return static_cast<float>(i) / w.rate; }
    // Adds one note at start for len seconds with a pitch glide from f0 to f1.
    void Note(float start, float len, float f0, float f1, const std::string& wv, float amp, float decay,
              float attack = 0.004f) {
        float phase = 0;
        size_t i0 = static_cast<size_t>(std::max(0.0f, start) * w.rate);
        // A note may run past the end of the buffer. If a recipe passes a negative len, as
        // CoinSound does for clips under 0.07 s, i1 falls before i0 and nothing is played.
        size_t i1 = std::min(N(), static_cast<size_t>((start + len) * w.rate));
        for (size_t i = i0; i < i1; ++i) {
            float t = T(i) - start;
            float f = f0 + (f1 - f0) * std::clamp(t / len, 0.0f, 1.0f);
            // Summed sample by sample because the frequency changes: using f * t as the phase
            // would make a glide from 900 to 180 Hz overshoot to an effective -540 Hz.
            phase += f / w.rate;
            w.samples[i] += amp * Env(t, len, attack, decay) * Osc(wv, phase);
        }
    }
    // Adds filtered noise: lowpass coefficient k (0 … 1, higher is brighter).
    void Noise(float start, float len, float amp, float decay, float k) {
        float lp = 0;
        size_t i0 = static_cast<size_t>(std::max(0.0f, start) * w.rate);
        size_t i1 = std::min(N(), static_cast<size_t>((start + len) * w.rate));
        for (size_t i = i0; i < i1; ++i) {
            // One-pole lowpass: lp moves a fraction k towards each new random value, so k = 1
            // leaves the noise unfiltered.
            lp += k * (rng.Next() - lp);
            w.samples[i] += amp * Env(T(i) - start, len, 0.002f, decay) * lp;
        }
    }
    std::vector<float> Notes() const {
        std::vector<float> f;
        if (e.contains("notes"))
            for (auto& n : e["notes"]) f.push_back(NoteFreq(n.get<std::string>()));
        return f;
    }
};

void Click(Synth& s) {
    s.Noise(0, s.seconds, 0.5f, 60, 0.6f);
    s.Note(0, s.seconds, s.e.value("from", 1800.0f), s.e.value("to", 900.0f), "sine", 0.6f, 40);
}
void Pop(Synth& s) {
    s.Note(0, s.seconds, s.e.value("from", 900.0f), s.e.value("to", 180.0f), "sine", 0.9f, 18);
    s.Noise(0, std::min(0.03f, s.seconds), 0.3f, 80, 0.8f);
}
void Chime(Synth& s) {
    auto notes = s.Notes();
    // The extra 1.5 leaves the last note room to ring: three notes in 1.8 s start at 0, 0.4 and
    // 0.8 s.
    float step = notes.empty() ? 0 : s.e.value("step", s.seconds / (notes.size() + 1.5f));
    for (size_t i = 0; i < notes.size(); ++i) {
        float st = i * step, len = s.seconds - st;
        s.Note(st, len, notes[i], notes[i], "sine", 0.5f, 5);
        s.Note(st, len, notes[i] * 2, notes[i] * 2, "sine", 0.18f, 9);
        s.Note(st, len, notes[i] * 3.01f, notes[i] * 3.01f, "sine", 0.08f, 14);
    }
}
void Arpeggio(Synth& s) {
    auto notes = s.Notes();
    float step = notes.empty() ? 0 : s.e.value("step", 0.1f);
    for (size_t i = 0; i < notes.size(); ++i) {
        bool last = i + 1 == notes.size();
        // Notes overlap: each lasts 1.6 steps, 0.16 s at the default, and the last one rings to
        // the end.
        float st = i * step, len = last ? s.seconds - st : step * 1.6f;
        s.Note(st, len, notes[i], notes[i], s.wave, 0.45f, last ? 2.5f : 6);
        s.Note(st, len, notes[i] * 0.5f, notes[i] * 0.5f, "triangle", 0.3f, last ? 2.5f : 6);
    }
}
void Sweep(Synth& s) {
    s.Note(0, s.seconds, s.e.value("from", 300.0f), s.e.value("to", 1200.0f), s.wave, 0.5f,
           s.e.value("decay", 2.0f), s.seconds * 0.2f);
    if (s.e.value("noise", 0.0f) > 0)
        s.Noise(0, s.seconds, s.e.value("noise", 0.0f), s.e.value("decay", 2.0f), 0.25f);
}
void NoiseHit(Synth& s) {
    s.Noise(0, s.seconds, 0.9f, s.e.value("decay", 14.0f), s.e.value("bright", 0.3f));
    float thump = s.e.value("thump", 110.0f);
    // The thump falls in pitch, from 176 to 66 Hz at the default; 0 turns it off.
    if (thump > 0) s.Note(0, s.seconds, thump * 1.6f, thump * 0.6f, "sine", 0.8f, s.e.value("decay", 14.0f));
}
void CoinSound(Synth& s) {
    float a = s.e.value("from", 988.0f), b = s.e.value("to", 1319.0f);
    s.Note(0, 0.07f, a, a, "square", 0.35f, 2);
    s.Note(0.07f, s.seconds - 0.07f, b, b, "square", 0.35f, 6);
}
void Buzz(Synth& s) {
    s.Note(0, s.seconds, s.e.value("from", 220.0f), s.e.value("to", 110.0f), "saw", 0.45f, 3);
    // This voice is 1 percent sharp and beats against the first, about twice a second at 220 Hz.
    s.Note(0, s.seconds, s.e.value("from", 220.0f) * 1.01f, s.e.value("to", 110.0f) * 1.01f, "square", 0.25f,
           3);
}
void Hum(Synth& s) {
    float f = s.e.value("from", 140.0f);
    for (size_t i = 0; i < s.N(); ++i) {
        float t = s.T(i);
        float wob = 1 + 0.03f * std::sin(t * kTau * 6);
        float v = Osc("saw", t * f * wob) * 0.25f + Osc("saw", t * f * 1.5f * wob) * 0.12f +
                  Osc("sine", t * f * 2) * 0.15f;
        // Hum fills the buffer without Env, so it needs its own 50 ms fade at both ends.
        float fade = std::min({1.0f, t / 0.05f, (s.seconds - t) / 0.05f});
        s.w.samples[i] += v * fade;
    }
}
void Countdown(Synth& s) {
    auto notes = s.Notes();
    if (notes.empty()) notes = {NoteFreq("A5"), NoteFreq("A5"), NoteFreq("A5"), NoteFreq("A6")};
    float step = s.seconds / notes.size();
    for (size_t i = 0; i < notes.size(); ++i)
        s.Note(i * step, std::min(step, 0.35f), notes[i], notes[i], "square", 0.35f, 7);
}

// A loopable background track: bass, chord pad, a pentatonic melody and light drums.
void Music(Synth& s) {
    float bpm = s.e.value("bpm", 112.0f), beat = 60.0f / bpm;
    float root = NoteFreq(s.e.value("key", std::string("C3")));
    std::vector<int> prog = {0, 5, 3, 4};
    // Entries are scale degrees from 0, each held for four beats. The list must not be empty nor
    // hold negative values, as they index major below.
    if (s.e.contains("progression")) prog = s.e["progression"].get<std::vector<int>>();
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};
    // Degrees past 6 wrap into the next octave: degree 9 in octave 1 is major[2] = 4 plus 12 * 2,
    // so 28 semitones above the root.
    auto degree = [&](int d, int octave) {
        return root * std::pow(2.0f, (major[d % 7] + 12 * (octave + d / 7)) / 12.0f);
    };
    std::string lead = s.e.value("lead", std::string("square"));
    int beats = static_cast<int>(s.seconds / beat);
    static const int penta[] = {0, 1, 2, 4, 5};
    int melodyPos = 2;
    for (int b = 0; b < beats; ++b) {
        int chord = prog[(b / 4) % prog.size()];
        float t = b * beat;
        s.Note(t, beat * 0.9f, degree(chord, 0), degree(chord, 0), "triangle", 0.32f, 3);
        if (b % 2 == 0)
            for (int k : {0, 2, 4})
                s.Note(t, beat * 2, degree(chord + k, 1), degree(chord + k, 1), "saw", 0.045f, 1.2f, 0.05f);
        // Kick on beats 1 and 3, hat on the off-beats.
        if (b % 2 == 0) s.Note(t, 0.18f, 150, 45, "sine", 0.5f, 18);
        // The hat draws from the same rng as the melody, so changing its length or the sample rate
        // also changes the tune.
        s.Noise(t + beat / 2, 0.05f, 0.12f, 70, 0.9f);
        for (int h = 0; h < 2; ++h) {
            float r = (s.rng.Next() + 1) / 2;
            if (r < 0.3f) continue;
            // A random walk of at most two steps over ten positions. Position 7 becomes penta[2] +
            // 7 = degree 9, so the tune covers two pentatonic octaves.
            melodyPos = std::clamp(melodyPos + static_cast<int>(std::lround(s.rng.Next() * 2)), 0, 9);
            int d = penta[melodyPos % 5] + 7 * (melodyPos / 5);
            float f = degree(d, 2);
            s.Note(t + h * beat / 2, beat * 0.45f, f, f, lead, 0.12f, 5);
        }
    }
    // Short fades keep the loop point free of clicks.
    for (size_t i = 0; i < s.N(); ++i) {
        float t = s.T(i);
        s.w.samples[i] *= std::min({1.0f, t / 0.02f, (s.seconds - t) / 0.02f});
    }
}

// A recipe added here also appears in SoundRecipes, which the pipeline checks its catalogues
// against.
const std::map<std::string, void (*)(Synth&)>& Recipes() {
    static const std::map<std::string, void (*)(Synth&)> r = {
        {"click", Click},         {"pop", Pop},     {"chime", Chime},
        {"arpeggio", Arpeggio},   {"sweep", Sweep}, {"noise", NoiseHit},
        {"coin", CoinSound},      {"buzz", Buzz},   {"hum", Hum},
        {"countdown", Countdown}, {"music", Music},
    };
    return r;
}

}  // namespace

Wave SynthSound(const nlohmann::json& e, std::string& error) {
    std::string recipe = e.value("recipe", std::string());
    auto it = Recipes().find(recipe);
    if (it == Recipes().end()) {
        error = "unknown sound recipe \"" + recipe + "\"";
        return {};
    }
    float seconds = e.value("seconds", 0.0f);
    // The negated form refuses NaN as well; a missing value reads as 0 and fails too.
    if (!(seconds > 0 && seconds <= 120)) {
        error = "seconds must be in 0 … 120";
        return {};
    }
    Synth s(e, seconds);
    it->second(s);
    // Normalise to the entry's volume so every clip sits at a known loudness.
    float peak = 0;
    for (float v : s.w.samples) peak = std::max(peak, std::fabs(v));
    // Recipe amplitudes therefore matter only relative to each other: with peak 1.6 and volume
    // 0.7, a sample of 0.8 becomes 0.35. A silent clip skips this and its division by 0.
    if (peak > 0)
        for (float& v : s.w.samples) v = v / peak * s.vol;
    return s.w;
}

Bytes EncodeWav(const Wave& w) {
    Bytes out;
    out.reserve(44 + w.samples.size() * 2);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v)), out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    // One second at 22050 Hz is 44100 data bytes; the RIFF size is then 44136, as it leaves out
    // the first 8 bytes of the file.
    std::uint32_t data = static_cast<std::uint32_t>(w.samples.size() * 2);
    tag("RIFF"), u32(36 + data), tag("WAVE");
    tag("fmt "), u32(16), u16(1), u16(1), u32(static_cast<std::uint32_t>(w.rate)),
        u32(static_cast<std::uint32_t>(w.rate * 2)), u16(2), u16(16);
    tag("data"), u32(data);
    // Clamping first keeps a volume above 1 from overflowing 16 bits; the peaks are flattened
    // instead.
    for (float v : w.samples)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    return out;
}

const std::vector<std::string>& SoundRecipes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (auto& [k, _] : Recipes()) v.push_back(k);
        return v;
    }();
    return names;
}

}  // namespace assetgen
