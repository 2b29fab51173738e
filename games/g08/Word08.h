#pragma once
// The word of a word-game play as plain code: the word split into its letters (a letter is one
// whole character, so "CAFFÈ" has five), the letters of the tiles and their shuffle.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The built-in word, played when the session store holds no usable word.
inline constexpr const char* kBuiltInWord08 = "oceano";
/// The letters fillers are drawn from.
inline constexpr const char* kFillerAlphabet08 = "ABCDEFGHILMNOPQRSTUVZ";
/// Tiles a board has at least (two rows of six).
inline constexpr int kTileCount08 = 12;

/// The word in upper case, one string per letter; none when the word is empty, is not UTF-8, or
/// holds a character a tile cannot show (anything but a Latin letter: spaces, digits, marks).
std::optional<std::vector<std::string>> SplitWord08(std::string_view word);

/// The word's distinct letters in the order they first appear, then fillers up to `totalLetters`,
/// each drawn uniformly from the filler alphabet among the letters neither in the word nor
/// already drawn. A word with `totalLetters` or more distinct letters gets no filler and keeps
/// every one of its letters, so that every letter of the word has a tile.
std::vector<std::string> GetUniqueLetters08(const std::vector<std::string>& word,
                                            int totalLetters = kTileCount08);

/// Fisher–Yates: for i from 0 up, swaps element i with a uniformly chosen one at i … last.
void ShuffleLetters08(std::vector<std::string>& letters);
