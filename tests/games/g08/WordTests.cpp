// The word of a play: how it splits into tile letters, which words fall back to the built-in one,
// the tile letters with their fillers, and the shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "games/g08/Word08.h"

namespace {

using Letters = std::vector<std::string>;

TEST(Word08Split, WordsSplitIntoUpperCaseLettersOrFallBack) {
    struct Case {
        const char* word;
        std::optional<Letters> letters;
    };
    const Case cases[] = {
        {"oceano", Letters{"O", "C", "E", "A", "N", "O"}},
        {"YOGURT", Letters{"Y", "O", "G", "U", "R", "T"}},
        // A non-ASCII letter is one whole character, upper-cased like the others.
        {"caffè", Letters{"C", "A", "F", "F", "È"}},
        {"Perché", Letters{"P", "E", "R", "C", "H", "É"}},
        {"łódź", Letters{"Ł", "Ó", "D", "Ź"}},
        {"", std::nullopt},
        {"mela verde", std::nullopt},
        {"pane ", std::nullopt},
        {"r2d2", std::nullopt},
        {"l'uva", std::nullopt},
        {"\xff\xfe", std::nullopt},      // not UTF-8
        {"caff\xc3", std::nullopt},      // cut in the middle of a character
        {"\xc0\xaf", std::nullopt},      // an overlong form
        {"\xe2\x82\xac", std::nullopt},  // the euro sign is no letter
    };
    for (const Case& c : cases) EXPECT_EQ(SplitWord08(c.word), c.letters) << '"' << c.word << '"';
}

// The alphabet's letters that are not in the word.
std::set<std::string> FillersFor(const Letters& word) {
    std::set<std::string> free;
    for (const char* c = kFillerAlphabet08; *c; ++c) free.insert(std::string(1, *c));
    for (const std::string& l : word) free.erase(l);
    return free;
}

TEST(Word08Letters, OceanoGetsItsFiveLettersAndSevenDifferentFillersFromTheOtherSixteen) {
    const Letters word = *SplitWord08("oceano");
    const std::set<std::string> allowed = FillersFor(word);
    ASSERT_EQ(allowed.size(), 16u);
    std::set<std::string> seen;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        const Letters letters = GetUniqueLetters08(word);
        ASSERT_EQ(letters.size(), 12u);
        EXPECT_EQ(Letters(letters.begin(), letters.begin() + 5), (Letters{"O", "C", "E", "A", "N"}));
        const std::set<std::string> fillers(letters.begin() + 5, letters.end());
        EXPECT_EQ(fillers.size(), 7u) << "a filler drawn twice";
        for (const std::string& f : fillers) EXPECT_TRUE(allowed.count(f)) << f;
        seen.insert(fillers.begin(), fillers.end());
    }
    EXPECT_EQ(seen, allowed) << "some free letter is never drawn";
}

TEST(Word08Letters, LettersOutsideTheAlphabetAndLongWordsKeepEveryLetter) {
    Random::InitState(3);
    // Y is no filler letter, yet it is the word's own and gets its tile.
    const Letters yogurt = GetUniqueLetters08(*SplitWord08("YOGURT"));
    ASSERT_EQ(yogurt.size(), 12u);
    EXPECT_EQ(yogurt.front(), "Y");
    EXPECT_EQ(std::set<std::string>(yogurt.begin(), yogurt.end()).size(), 12u);
    // Twelve distinct letters: no filler. Fifteen: every one of them, none cut off.
    for (const char* word : {"ABCDEFGHILMN", "ABCDEFGHILMNOPQ", "PRECIPITEVOLISSIMEVOLMENTE"}) {
        const Letters split = *SplitWord08(word);
        const std::set<std::string> distinct(split.begin(), split.end());
        const Letters letters = GetUniqueLetters08(split);
        EXPECT_EQ(letters.size(), std::max<size_t>(12, distinct.size())) << word;
        for (const std::string& l : distinct)
            EXPECT_NE(std::find(letters.begin(), letters.end(), l), letters.end()) << word << " lost " << l;
    }
}

TEST(Word08Letters, TheShuffleIsAPermutationThatPutsEveryLetterEverywhere) {
    const Letters original = {"O", "C", "E", "A", "N", "B", "D", "F", "G", "H", "I", "L"};
    std::map<std::pair<std::string, int>, int> placed;
    for (uint32_t seed = 1; seed <= 600; ++seed) {
        Random::InitState(seed);
        Letters letters = original;
        ShuffleLetters08(letters);
        EXPECT_TRUE(std::is_permutation(letters.begin(), letters.end(), original.begin()));
        for (int i = 0; i < 12; ++i) ++placed[{letters[i], i}];
    }
    // 600 shuffles put each letter about 50 times at each place.
    EXPECT_EQ(placed.size(), 144u);
    for (const auto& [where, count] : placed) EXPECT_GT(count, 20) << where.first << " at " << where.second;
}

}  // namespace
