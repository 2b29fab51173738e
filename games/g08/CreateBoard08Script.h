#pragma once
// Builds the board of a word: the word in upper case, one slot per letter, the twelve tile
// letters (the word's distinct letters and fillers) shuffled, then the layout's slots and tiles.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class GameManager08Script;
class HorizontalLayout08Script;

class CreateBoard08Script : public Component {
public:
    /// The word in upper case.
    std::string wordToGuess;
    /// The word's letters in order, one per slot.
    std::vector<std::string> charListBase;
    /// The letters of the tiles.
    std::vector<std::string> extractedLetters;
    GameManager08Script* gameManager08 = nullptr;
    HorizontalLayout08Script* horizontalLayout08 = nullptr;

    /// The board of `wordAPI`; a word the tiles cannot spell plays the built-in word (logged).
    void CreateBoard(const std::string& wordAPI);
    /// `wordToGuess` = the word in upper case (the built-in word when it cannot be spelt).
    void AssignWordToGuess(const std::string& wordAPI);
    /// `charListBase` = the letters of `wordToGuess`.
    void StringToCharList();
    /// The word's distinct letters, then fillers up to `totalLetters`.
    std::vector<std::string> GetUniqueLetters(const std::string& word, int totalLetters);
    void ShuffleExtractedLetters();
    /// `extractedLetters` for a word (tile letters only, nothing built).
    void CreateListLetter(const std::string& word);
};
