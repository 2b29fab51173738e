// The board under long random plays, as a player's hand would make them: tiles picked up and
// dropped on free, taken or no slots, copies moved and dragged off, checks whenever the row is
// full, the help and the reset now and then. After every step the board must agree with itself.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Random.h"
#include "games/g08/Board08.h"
#include "games/g08/Word08.h"

namespace {

// What must hold between two of the player's actions; empty when it does.
std::string Broken(const Board08& board, size_t masters) {
    std::set<int> standing;
    for (int c : board.ListLetters()) {
        const Tile08* t = board.Tile(c);
        if (!t->alive) return "a placed copy is gone: " + t->name;
        if (t->standsOn < 0) return "a placed copy stands on no slot: " + t->name;
        if (!standing.insert(t->standsOn).second) return "two copies on slot " + std::to_string(t->standsOn);
        const Slot08& s = board.SlotAt(t->standsOn);
        if (!s.isBusy || s.letterObjectAdded != c)
            return "slot " + std::to_string(t->standsOn) + " forgets " + t->name;
    }
    for (int i = 0; i < static_cast<int>(board.Slots().size()); ++i) {
        const Slot08& s = board.SlotAt(i);
        const Tile08* occupant = board.Tile(s.letterObjectAdded);
        if (s.isBusy && occupant && occupant->alive && occupant->standsOn != i)
            return "slot " + std::to_string(i) + " records a tile standing elsewhere";
        if (s.isCorrectAnswer && !(occupant && occupant->alive && occupant->letter == s.letter))
            return "solved slot " + std::to_string(i) + " without its right tile";
        if (s.isCorrectAnswer != s.colliderBig && !(occupant && occupant->isHelp))
            return "slot " + std::to_string(i) + ": enlarged collider and solved state disagree";
    }
    if (board.Masters().size() != masters) return "the rows changed";
    for (int m : board.Masters())
        if (!board.Tile(m)->alive) return "a master tile went";
    for (int d : board.ListListLetters().back())
        if (!board.Tile(d)->alive) return "the current attempt remembers a tile that is gone";
    return {};
}

TEST(Board08Property, RandomPlaysKeepTheBoardConsistentAndCanAlwaysBeFinished) {
    const char* words[] = {"oceano", "YOGURT", "caffè", "formaggio", "ABCDEFGHILMNOPQ"};
    int checks = 0, helps = 0, resets = 0, solved = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Random::InitState(seed);
        const auto word = *SplitWord08(words[seed % 5]);
        std::vector<std::string> letters = GetUniqueLetters08(word);
        ShuffleLetters08(letters);
        Board08 board;
        board.Create(word, letters);
        const int n = static_cast<int>(word.size());
        bool helped = false;
        for (int step = 0; step < 400 && !board.AllSolved(); ++step) {
            board.FreeSlotsWithoutOccupant();  // as every drag start does
            const int action = Random::Range(0, 100);
            if (action < 2) {
                board.ResetLevel();
                ++resets;
            } else if (action < 4 && !helped) {
                helped = board.HelpGame() >= 0;
                helps += helped;
            } else {
                // A tile the hand can lift: a master, or a copy still under judgement.
                std::vector<int> liftable(board.Masters());
                for (int c : board.ListLetters())
                    if (board.CanPickUp(c)) liftable.push_back(c);
                const int tile = liftable[Random::Range(0, static_cast<int>(liftable.size()))];
                const int from = board.Tile(tile)->standsOn;
                board.PickUp(tile);
                const int kind = Random::Range(0, 10);
                if (kind < 7) {
                    const int to = Random::Range(0, n);
                    if (from >= 0 && from != to) board.LeaveSlot(tile, from);
                    board.TouchSlot(tile, to);
                    board.CollisionBase(tile, true);
                } else if (kind < 9) {
                    if (from >= 0) {
                        board.LeaveSlot(tile, from);
                    } else {
                        board.TouchSlot(tile, Random::Range(0, n));
                        board.LeaveSlot(tile, board.Tile(tile)->basePosition);
                    }
                    board.CollisionBase(tile, false);
                } else {
                    board.CollisionBase(tile, from >= 0);
                }
            }
            if (static_cast<int>(board.ListLetters().size()) >= n) {
                board.CheckNow();
                ++checks;
            }
            const std::string broken = Broken(board, letters.size());
            ASSERT_EQ(broken, "") << words[seed % 5] << ", seed " << seed << ", step " << step;
        }
        // Whatever happened, the right letters on the free slots finish the word.
        board.FreeSlotsWithoutOccupant();
        for (int i = 0; i < n; ++i) {
            if (board.SlotAt(i).isBusy) continue;
            int master = -1;
            for (int m : board.Masters())
                if (board.Tile(m)->letter == word[i]) master = m;
            ASSERT_GE(master, 0);
            board.TouchSlot(master, i);
            ASSERT_EQ(board.CollisionBase(master, true).kind, Drop08::Copied);
        }
        if (!board.AllSolved()) board.CheckNow();
        if (!board.AllSolved()) {
            // Rejected tiles were on the slots that were still busy: one more round does it.
            board.FreeSlotsWithoutOccupant();
            for (int i = 0; i < n; ++i) {
                if (board.SlotAt(i).isBusy) continue;
                for (int m : board.Masters())
                    if (board.Tile(m)->letter == word[i]) {
                        board.TouchSlot(m, i);
                        board.CollisionBase(m, true);
                    }
            }
            board.CheckNow();
        }
        EXPECT_TRUE(board.AllSolved()) << words[seed % 5] << ", seed " << seed;
        solved += board.AllSolved();
    }
    // The plays did exercise every action.
    EXPECT_GT(checks, 100);
    EXPECT_GT(helps, 10);
    EXPECT_GT(resets, 10);
    EXPECT_EQ(solved, 60);
}

}  // namespace
