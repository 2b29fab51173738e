/*
 * Turns a UTF-8 word into upper-case letter strings and prepares the tile letters from them.
 * SplitWord08 decodes one character at a time, maps it to its capital and encodes it again, giving
 * up on the whole word at the first character that fails. GetUniqueLetters08 then compares those
 * strings byte for byte with the filler alphabet, so it relies on its input being upper case
 * already. Shuffling is a separate step that works in place.
 */
#include "games/g08/Word08.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Random.h"

namespace {

// One UTF-8 character at `at`; false for a malformed or overlong sequence.
bool DecodeOne(std::string_view s, size_t& at, char32_t& out) {
    // Going through unsigned char keeps bytes from 0x80 up positive where char is signed, so the
    // mask tests and shifts work on 0 to 255.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    int extra = 0;
    if (lead < 0x80) {
        out = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        out = lead & 0x1F, extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        out = lead & 0x0F, extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        out = lead & 0x07, extra = 3;
    } else {
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        // The size test comes first, so a sequence cut off at the end of the word is refused
        // without reading past it.
        if (at + i >= s.size() || (byte(at + i) & 0xC0) != 0x80) return false;
        out = (out << 6) | (byte(at + i) & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Refuses a character written with more bytes than it needs: C1 81 decodes to 0x41, below the
    // two-byte minimum 0x80.
    if (out < kMinimum[extra]) return false;
    // The position moves only on success, past the lead byte and its continuation bytes.
    at += extra + 1;
    return true;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Upper case of a Latin letter (ASCII, Latin-1 and Latin Extended-A); 0 when `c` is no such letter.
char32_t UpperLatinLetter(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c;
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c;
    if (c == 0xDF) return c;  // ß has no one-letter capital here
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // The capital of ÿ lies outside Latin-1, so subtracting 0x20 would give the wrong character.
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // These have no neighbour that is their other case within the pairs below, so they stay as
        // they are.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x178 || c == 0x17F) return c;
        // Pairs start even (upper) then odd (lower), except 0x139 … 0x148 and 0x179 … 0x17E.
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool isLower = oddUpper ? (c % 2 == 0) : (c % 2 == 1);
        // In an even-upper run 0x101 becomes 0x100; in an odd-upper run 0x13A becomes 0x139.
        return isLower ? c - 1 : c;
    }
    return 0;
}

}  // namespace

std::optional<std::vector<std::string>> SplitWord08(std::string_view word) {
    std::vector<std::string> letters;
    size_t at = 0;
    while (at < word.size()) {
        char32_t c = 0;
        if (!DecodeOne(word, at, c)) return std::nullopt;
        const char32_t upper = UpperLatinLetter(c);
        if (upper == 0) return std::nullopt;
        std::string letter;
        Encode(upper, letter);
        letters.push_back(std::move(letter));
    }
    if (letters.empty()) return std::nullopt;
    return letters;
}

std::vector<std::string> GetUniqueLetters08(const std::vector<std::string>& word, int totalLetters) {
    std::vector<std::string> letters;
    for (const std::string& letter : word)
        if (std::find(letters.begin(), letters.end(), letter) == letters.end()) letters.push_back(letter);
    // Drawing among the letters still free is the same draw as redrawing every taken one, without
    // an unbounded loop.
    std::vector<std::string> free;
    for (const char* c = kFillerAlphabet08; *c; ++c) {
        const std::string letter(1, *c);
        if (std::find(letters.begin(), letters.end(), letter) == letters.end()) free.push_back(letter);
    }
    // With OCEANO the five distinct letters leave 16 of the 21 fillers free, and seven are drawn
    // to reach 12. An empty pool also ends the loop, so a large total can yield fewer letters.
    while (static_cast<int>(letters.size()) < totalLetters && !free.empty()) {
        const int pick = Random::Range(0, static_cast<int>(free.size()));
        letters.push_back(free[pick]);
        free.erase(free.begin() + pick);
    }
    return letters;
}

void ShuffleLetters08(std::vector<std::string>& letters) {
    const int n = static_cast<int>(letters.size());
    // Drawing from i onward leaves the places already settled alone; i may draw itself, which
    // changes nothing.
    for (int i = 0; i < n; ++i) std::swap(letters[i], letters[Random::Range(i, n)]);
}
