// The board without a scene: drops, the check of a filled row, the colour hints, the help, the
// reset; and the points of a play with its help offer.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "games/g08/Board08.h"
#include "games/g08/Word08.h"
#include "games/g08/WordPlay08.h"

namespace {

using Letters = std::vector<std::string>;

// "OCEANO" with its five letters and seven fillers, in a known order.
struct Oceano : ::testing::Test {
    Board08 board;
    void SetUp() override {
        board.Create(*SplitWord08("oceano"), {"O", "B", "C", "D", "E", "F", "A", "G", "N", "H", "X", "L"});
    }
    int Master(const std::string& letter) const {
        for (int m : board.Masters())
            if (board.Tile(m)->letter == letter) return m;
        return -1;
    }
    /// A tile released inside a slot's trigger; returns what the drop did.
    Drop08 DropOn(int tile, int slot) {
        board.PickUp(tile);
        board.TouchSlot(tile, slot);
        return board.CollisionBase(tile, true);
    }
    Drop08 Place(const std::string& letter, int slot) { return DropOn(Master(letter), slot); }
    /// Places the letters of `row` (one per slot, left to right).
    void Fill(const std::string& row) {
        for (int i = 0; i < static_cast<int>(row.size()); ++i)
            ASSERT_EQ(Place(std::string(1, row[i]), i).kind, Drop08::Copied);
    }
    TileColour08 ColourOf(const std::string& letter) const { return board.Tile(Master(letter))->colour; }
    Letters SlotLetters() const {
        Letters letters;
        for (const Slot08& s : board.Slots()) letters.push_back(s.letter);
        return letters;
    }
};

TEST_F(Oceano, TheBoardHasOneSlotPerLetterAndTwoRowsOfSixMasters) {
    EXPECT_EQ(SlotLetters(), (Letters{"O", "C", "E", "A", "N", "O"}));
    ASSERT_EQ(board.Masters().size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const Tile08& m = *board.Tile(board.Masters()[i]);
        EXPECT_TRUE(m.isMaster);
        EXPECT_EQ(m.row, i < 6 ? 0 : 1);
        EXPECT_EQ(m.column, i % 6);
        EXPECT_EQ(m.name, "Letter " + m.letter);
    }
    EXPECT_EQ(board.CounterListListLettersInSlots(), 0);
    EXPECT_EQ(board.ListListLetters().size(), 1u);
}

TEST_F(Oceano, AMasterOnAFreeSlotMakesANamedCopyAndGoesBack) {
    const Drop08 first = Place("O", 0);
    ASSERT_EQ(first.kind, Drop08::Copied);
    EXPECT_TRUE(first.sound);
    const Tile08& copy = *board.Tile(first.copy);
    EXPECT_EQ(copy.name, "Letter O 0");
    EXPECT_TRUE(copy.isClone);
    EXPECT_FALSE(copy.isMaster);
    EXPECT_EQ(copy.previuosLetterPrefab, Master("O"));
    const Slot08& slot = board.SlotAt(0);
    EXPECT_TRUE(slot.isBusy);
    EXPECT_EQ(slot.letterAdded, "O");
    EXPECT_EQ(slot.nameLetterAdded, "Letter O 0");
    EXPECT_EQ(board.ListLetters(), std::vector<int>{first.copy});
    EXPECT_EQ(board.ListListLetters()[0].size(), 1u);
    // The next copy of the same master counts on.
    EXPECT_EQ(board.Tile(Place("O", 5).copy)->name, "Letter O 1");
}

TEST_F(Oceano, AMasterOnATakenSlotReturnsAndMakesNothing) {
    const int copy = Place("O", 0).copy;
    const Drop08 again = Place("C", 0);
    EXPECT_EQ(again.kind, Drop08::Returned);
    EXPECT_FALSE(again.sound);
    EXPECT_EQ(board.ListLetters(), std::vector<int>{copy});
    EXPECT_EQ(board.SlotAt(0).letterAdded, "O");
    EXPECT_EQ(board.Tile(Master("C"))->basePosition, -1);
    // The same master again on the slot its own copy holds: the copy's duplicate stays, so the
    // next check still knows the attempt used an O.
    EXPECT_EQ(Place("O", 0).kind, Drop08::Returned);
    ASSERT_EQ(board.ListListLetters()[0].size(), 1u);
    EXPECT_TRUE(board.Tile(board.ListListLetters()[0][0])->alive);
    EXPECT_TRUE(board.Tile(copy)->alive);
}

TEST_F(Oceano, ACopyDraggedOffTheSlotsGoesAndFreesItsSlot) {
    const int copy = Place("E", 2).copy;
    board.PickUp(copy);
    board.LeaveSlot(copy, 2);
    EXPECT_FALSE(board.SlotAt(2).isBusy);
    EXPECT_EQ(board.CollisionBase(copy, false).kind, Drop08::Removed);
    EXPECT_FALSE(board.Tile(copy)->alive);
    EXPECT_TRUE(board.ListLetters().empty());
    EXPECT_TRUE(board.ListListLetters()[0].empty());
    EXPECT_FALSE(board.SlotAt(2).isBusy);
}

TEST_F(Oceano, ACopyMovesToAFreeSlotButGoesOnATakenOneLeavingItsOccupantInPlace) {
    const int e = Place("E", 2).copy;
    const int a = Place("A", 3).copy;
    // E from slot 3 (index 2) to slot 5 (index 4).
    board.PickUp(e);
    board.LeaveSlot(e, 2);
    const Drop08 moved = DropOn(e, 4);
    EXPECT_EQ(moved.kind, Drop08::Moved);
    EXPECT_TRUE(moved.sound);
    EXPECT_FALSE(board.SlotAt(2).isBusy);
    EXPECT_EQ(board.SlotAt(4).nameLetterAdded, "Letter E 0");
    // E onto A's slot: E goes, A's slot still records A.
    board.PickUp(e);
    board.LeaveSlot(e, 4);
    EXPECT_EQ(DropOn(e, 3).kind, Drop08::Removed);
    EXPECT_FALSE(board.Tile(e)->alive);
    EXPECT_TRUE(board.SlotAt(3).isBusy);
    EXPECT_EQ(board.SlotAt(3).letterObjectAdded, a);
    EXPECT_FALSE(board.SlotAt(4).isBusy);
    EXPECT_EQ(board.ListLetters(), std::vector<int>{a});
}

TEST_F(Oceano, ATileDroppedWithoutTouchingASlotReturns) {
    board.PickUp(Master("N"));
    EXPECT_EQ(board.CollisionBase(Master("N"), false).kind, Drop08::Returned);
    EXPECT_TRUE(board.ListLetters().empty());
}

TEST_F(Oceano, TheCheckJudgesEverySlotAndHintsAfterwards) {
    // Slots O C E A N O get N (elsewhere), C (right), A and E (swapped), X (nowhere), O (right).
    Fill("NCAEXO");
    const auto verdicts = board.Judge();
    ASSERT_EQ(verdicts.size(), 6u);
    const Verdict08 expected[] = {Verdict08::Elsewhere, Verdict08::Right,     Verdict08::Elsewhere,
                                  Verdict08::Elsewhere, Verdict08::NotInWord, Verdict08::Right};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(verdicts[i].second, expected[i]) << "slot " << i;
    for (const auto& [tile, verdict] : verdicts) {
        if (verdict == Verdict08::Right) {
            board.Paint(tile, TileColour08::Green);
            board.FinishRight(tile);
        } else {
            board.FinishRejected(tile, verdict == Verdict08::Elsewhere);
        }
    }
    board.EndOfCheck();
    EXPECT_FALSE(board.AllSolved());
    EXPECT_TRUE(board.SlotAt(1).isCorrectAnswer);
    EXPECT_TRUE(board.SlotAt(1).colliderBig);
    EXPECT_TRUE(board.SlotAt(5).isCorrectAnswer);
    EXPECT_FALSE(board.SlotAt(0).isCorrectAnswer);
    EXPECT_EQ(board.CounterListListLettersInSlots(), 1);
    // Letters elsewhere in the word turn their masters yellow; X stays blue; C, complete, is blue.
    for (const char* l : {"N", "A", "E"}) EXPECT_EQ(ColourOf(l), TileColour08::Yellow) << l;
    EXPECT_EQ(ColourOf("X"), TileColour08::Blue);
    EXPECT_EQ(ColourOf("C"), TileColour08::Blue);
    // The two confirmed copies are the next attempt's start; rejected slots wait for the next drag.
    EXPECT_EQ(board.ListLetters().size(), 2u);
    EXPECT_EQ(board.ListListLetters()[1].size(), 2u);
    EXPECT_TRUE(board.SlotAt(0).isBusy);
    board.FreeSlotsWithoutOccupant();
    EXPECT_FALSE(board.SlotAt(0).isBusy);
    EXPECT_TRUE(board.SlotAt(1).isBusy);

    // N placed again: the attempt now holds the one N the word needs, so N's master is blue; taken
    // off again, the hint is back.
    const int n = Place("N", 4).copy;
    EXPECT_EQ(ColourOf("N"), TileColour08::Blue);
    board.PickUp(n);
    board.LeaveSlot(n, 4);
    board.CollisionBase(n, false);
    EXPECT_EQ(ColourOf("N"), TileColour08::Yellow);
    // X, not in the word, is never hinted.
    Place("X", 4);
    EXPECT_EQ(ColourOf("X"), TileColour08::Blue);
}

TEST_F(Oceano, BeforeTheFirstCheckNoMasterTurnsYellow) {
    Fill("NCAEX");
    for (int m : board.Masters())
        EXPECT_EQ(board.Tile(m)->colour, TileColour08::Blue) << board.Tile(m)->letter;
}

TEST_F(Oceano, TheRightWordSolvesEverySlotAndItsTilesAreForGood) {
    Fill("OCEANO");
    EXPECT_TRUE(board.CheckNow());
    EXPECT_TRUE(board.AllSolved());
    for (int c : board.ListLetters()) {
        EXPECT_TRUE(board.Tile(c)->isGreen);
        EXPECT_EQ(board.Tile(c)->colour, TileColour08::Green);
        EXPECT_FALSE(board.CanPickUp(c)) << "a confirmed tile can be lifted off its solved slot";
    }
    EXPECT_TRUE(board.CanPickUp(Master("O")));
}

TEST_F(Oceano, TheHelpFillsTheFirstFreeSlotGreenEvenRightAfterAWrongCheck) {
    Fill("NCAEXO");
    board.CheckNow();
    // Every slot still records a tile (two confirmed, four rejected ones gone): the first slot,
    // whose N was rejected, is the one the help fills.
    const int help = board.HelpGame();
    ASSERT_GE(help, 0);
    const Tile08& h = *board.Tile(help);
    EXPECT_EQ(h.name, "Letter Help O");
    EXPECT_EQ(h.colour, TileColour08::Green);
    EXPECT_EQ(h.previuosLetterPrefab, -1);
    EXPECT_FALSE(board.CanPickUp(help));
    EXPECT_TRUE(board.SlotAt(0).isBusy);
    EXPECT_TRUE(board.SlotAt(0).colliderBig);
    EXPECT_EQ(ColourOf("O"), TileColour08::Blue);
    // Filled up, the row is checked with the help's letter as a right one.
    for (auto [letter, slot] : {std::pair{"E", 2}, {"A", 3}, {"N", 4}}) Place(letter, slot);
    EXPECT_TRUE(board.CheckNow());
    EXPECT_EQ(board.HelpGame(), -1) << "no free slot left, nothing to help with";
}

TEST_F(Oceano, TheResetEmptiesTheRowAndGreensTheMastersOfConfirmedLetters) {
    Fill("OCAEXN");
    board.CheckNow();
    board.FreeSlotsWithoutOccupant();
    ASSERT_EQ(Place("E", 2).kind, Drop08::Copied);
    board.ResetLevel();
    EXPECT_TRUE(board.ListLetters().empty());
    for (const Slot08& s : board.Slots()) {
        EXPECT_FALSE(s.isBusy);
        EXPECT_FALSE(s.isCorrectAnswer);
        EXPECT_FALSE(s.colliderBig);
        EXPECT_EQ(s.letterObjectAdded, -1);
    }
    EXPECT_EQ(ColourOf("O"), TileColour08::Green);
    EXPECT_EQ(ColourOf("C"), TileColour08::Green);
    for (int m : board.Masters()) EXPECT_EQ(board.Tile(m)->basePosition, -1);
    // The row can be filled and solved again.
    Fill("OCEANO");
    EXPECT_TRUE(board.CheckNow());
}

TEST_F(Oceano, AfterAResetTheHintCountsOnlyTheTilesPlacedSince) {
    Fill("NCAEXO");
    board.CheckNow();
    board.FreeSlotsWithoutOccupant();
    Place("N", 4);
    board.ResetLevel();
    // The N taken off by the reset is not held by the attempt any more: an N placed and taken
    // off again brings the hint back.
    const int n = Place("N", 2).copy;
    EXPECT_EQ(ColourOf("N"), TileColour08::Blue);
    board.PickUp(n);
    board.LeaveSlot(n, 2);
    board.CollisionBase(n, false);
    EXPECT_EQ(ColourOf("N"), TileColour08::Yellow);
}

TEST(Board08, AWordOfFifteenDistinctLettersHasATileForEachAndCanBeSolved) {
    Random::InitState(5);
    const auto word = *SplitWord08("ABCDEFGHILMNOPQ");
    Letters letters = GetUniqueLetters08(word);
    ShuffleLetters08(letters);
    Board08 board;
    board.Create(word, letters);
    ASSERT_EQ(board.Masters().size(), 15u);
    EXPECT_EQ(board.Tile(board.Masters()[7])->row, 0);
    EXPECT_EQ(board.Tile(board.Masters()[8])->row, 1);
    for (int i = 0; i < 15; ++i) {
        int master = -1;
        for (int m : board.Masters())
            if (board.Tile(m)->letter == word[i]) master = m;
        ASSERT_GE(master, 0) << word[i] << " has no tile";
        board.TouchSlot(master, i);
        ASSERT_EQ(board.CollisionBase(master, true).kind, Drop08::Copied);
    }
    EXPECT_TRUE(board.CheckNow());
}

// Points of a play from its events: R a right check, W a wrong one, H the help.
struct PlayCase {
    const char* events;
    int start;
    int points;
    bool helpShown;
    bool helpOffered;
};

TEST(WordPlay08, PointsAndTheHelpOfferFollowTheChecks) {
    const PlayCase cases[] = {
        {"R", 10000, 22000, false, false},
        {"WWR", 10000, 21500, false, true},  // offered at the third check, hidden by the right word
        {"WWW", 10000, 9250, true, true},
        {"WWWH", 10000, 8750, false, true},
        {"WWWHWWWW", 10000, 7750, false, true},  // never offered again
        {"WWWHR", 10000, 20750, false, true},
        {"W", 100, 0, false, false},
        {"WR", 100, 12000, false, false},
    };
    for (const PlayCase& c : cases) {
        WordPoints08 points;
        points.pointsStart = c.start;
        WordPlay08 play;
        int total = AddPoints08(0, points.pointsStart);
        int offers = 0;
        for (const char* e = c.events; *e; ++e) {
            if (*e == 'H') {
                ASSERT_TRUE(play.HelpShown()) << c.events << ": the help was used without its button";
                total = AddPoints08(total, play.OnHelp(points));
                continue;
            }
            offers += play.CheckAttemptCounter();
            total = AddPoints08(total, play.Verdict(*e == 'R', points));
        }
        EXPECT_EQ(total, c.points) << c.events;
        EXPECT_EQ(play.HelpShown(), c.helpShown) << c.events;
        EXPECT_EQ(play.HelpOffered(), c.helpOffered) << c.events;
        EXPECT_LE(offers, 1) << c.events;
    }
}

}  // namespace
