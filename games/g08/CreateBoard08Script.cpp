/*
 * Turns a word into slot letters and a shuffled set of tile letters, then has the layout build
 * them. The order in CreateBoard matters: wordToGuess must be set before charListBase and
 * extractedLetters are derived from it, and the slot count passed to the layout is the size of
 * charListBase.
 */
#include "games/g08/CreateBoard08Script.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "games/g08/HorizontalLayout08Script.h"
#include "games/g08/Word08.h"

void CreateBoard08Script::CreateBoard(const std::string& wordAPI) {
    charListBase.clear();
    AssignWordToGuess(wordAPI);
    StringToCharList();
    extractedLetters = GetUniqueLetters(wordToGuess, kTileCount08);
    ShuffleExtractedLetters();
    GIOSTRA_ASSERT(horizontalLayout08, "the board builder has no layout");
    horizontalLayout08->InstantiatePrefab(static_cast<int>(charListBase.size()));
}

void CreateBoard08Script::AssignWordToGuess(const std::string& wordAPI) {
    auto letters = SplitWord08(wordAPI);
    // No value means the word cannot be played. The loop below dereferences `letters`, so the
    // built-in word must itself split.
    if (!letters) {
        Log(std::string("Parola non giocabile, si gioca \"") + kBuiltInWord08 + "\"");
        letters = SplitWord08(kBuiltInWord08);
    }
    wordToGuess.clear();
    for (const std::string& l : *letters) wordToGuess += l;
}

void CreateBoard08Script::StringToCharList() {
    charListBase = SplitWord08(wordToGuess).value_or(std::vector<std::string>{});
}

std::vector<std::string> CreateBoard08Script::GetUniqueLetters(const std::string& word, int totalLetters) {
    return GetUniqueLetters08(SplitWord08(word).value_or(std::vector<std::string>{}), totalLetters);
}

void CreateBoard08Script::ShuffleExtractedLetters() {
    ShuffleLetters08(extractedLetters);
}

// Leaves charListBase as it was and the letters unshuffled.
void CreateBoard08Script::CreateListLetter(const std::string& word) {
    AssignWordToGuess(word);
    extractedLetters = GetUniqueLetters(wordToGuess, kTileCount08);
}
