#pragma once
// Board08: the word game's board as plain data and rules, with no scene behind it — the slots
// (one per letter of the word), the master tiles of the two rows, the copies placed on slots, the
// hidden duplicates that remember each attempt, the drops, the check of a filled row, the colour
// hints, the help and the reset. The layout component (HorizontalLayout08Script) owns one and
// turns what it reports into tile objects, moves and colours; tests and benchmarks drive it
// directly. Tiles are named by ids that stay valid (and read "not alive") once a tile is gone.
#include <string>
#include <vector>

enum class TileColour08 { Blue, Green, Yellow };

/// What a check finds on a filled slot.
enum class Verdict08 { Right, Elsewhere, NotInWord };

struct Slot08 {
    /// The slot's right letter.
    std::string letter;
    /// A tile occupies the slot.
    bool isBusy = false;
    /// Solved by a check (stays solved until a reset).
    bool isCorrectAnswer = false;
    /// The enlarged collider is shown (solved, or filled by the help).
    bool colliderBig = false;
    /// The occupant's id (-1: none), letter and object name.
    int letterObjectAdded = -1;
    std::string letterAdded;
    std::string nameLetterAdded;
};

struct Tile08 {
    int id = -1;
    std::string letter;
    /// The object name: "Letter O" (master), "Letter O 2" (copy), "Letter Help O".
    std::string name;
    /// One of the row tiles; they never leave their rows except while dragged.
    bool isMaster = false;
    /// A copy placed on a slot.
    bool isClone = false;
    /// A hidden duplicate kept in an attempt's snapshot list.
    bool isHidden = false;
    /// Confirmed right by a check (green, permanent).
    bool isGreen = false;
    /// Put on its slot by the help.
    bool isHelp = false;
    bool alive = true;
    /// A copy's master; -1 for masters and help tiles.
    int previuosLetterPrefab = -1;
    /// The slot the tile last touched; -1 for none.
    int basePosition = -1;
    /// The hidden duplicate of a copy (for a master: that of the last copy made from it).
    int clone = -1;
    /// Counter used in the names of the copies made from a master.
    int indexLetter = 0;
    /// The slot whose position a copy stands on; -1 while dragged or for masters.
    int standsOn = -1;
    /// A master's place: row 0 or 1 and its index in the row.
    int row = -1;
    int column = -1;
    TileColour08 colour = TileColour08::Blue;
};

/// What a drop did.
struct Drop08 {
    enum Kind {
        Returned,  ///< back to its start pose (nothing touched, or a master on a taken slot)
        Moved,     ///< a placed copy moved onto a free slot
        Copied,    ///< a master made a copy on a free slot
        Removed,   ///< a copy taken off the slots
    } kind = Returned;
    /// The copy made (Copied).
    int copy = -1;
    /// The slot the tile went to (Moved, Copied).
    int slot = -1;
    /// The tile-into-slot sound plays.
    bool sound = false;
};

/// What the board reports as it changes; the layout component turns these into objects.
class Board08Observer {
public:
    virtual ~Board08Observer() = default;
    /// A copy or a help tile was made standing on its slot.
    virtual void OnTileMade(const Tile08&) {}
    /// A placed copy moves onto slot `slot` (its new start position).
    virtual void OnTileMovedToSlot(const Tile08&, int /*slot*/) {}
    /// A master goes back to its start pose after `delay` seconds.
    virtual void OnTileReturned(const Tile08&, float /*delay*/) {}
    /// A tile leaves the board: its object goes after `delay` seconds.
    virtual void OnTileRemoved(const Tile08&, float /*delay*/) {}
    /// A tile's colour changed.
    virtual void OnColour(const Tile08&) {}
    /// A slot's record or state changed.
    virtual void OnSlotChanged(int /*slot*/) {}
};

class Board08 {
public:
    void SetObserver(Board08Observer* observer) { observer_ = observer; }

    /// A fresh board: one slot per letter of `word`, one master per letter of `tileLetters` (the
    /// first half in row 0, the rest in row 1), one empty snapshot list, no check done.
    void Create(const std::vector<std::string>& word, const std::vector<std::string>& tileLetters);

    const std::vector<std::string>& Word() const { return word_; }
    const std::vector<Slot08>& Slots() const { return slots_; }
    const Slot08& SlotAt(int index) const { return slots_.at(index); }
    /// The tile with this id, or null for an id never made.
    const Tile08* Tile(int id) const;
    /// The master tiles, row 0 then row 1.
    const std::vector<int>& Masters() const { return masters_; }
    /// The copies placed on slots (`listLetters`).
    const std::vector<int>& ListLetters() const { return listLetters_; }
    /// One snapshot list per attempt; entry k is the current attempt.
    const std::vector<std::vector<int>>& ListListLetters() const { return listListLetters_; }
    /// Checks done for this word (= index of the current snapshot list).
    int CounterListListLettersInSlots() const { return static_cast<int>(listListLetters_.size()) - 1; }
    /// Every slot solved.
    bool AllSolved() const;

    /// A tile that the player may pick up: alive, shown, and neither confirmed nor from the help.
    bool CanPickUp(int tile) const;
    /// The tile is lifted off its place (a copy no longer stands on its slot).
    void PickUp(int tile);
    /// The tile entered a slot's trigger.
    void TouchSlot(int tile, int slot);
    /// The tile left a slot's trigger: a placed, unsolved slot recording this very tile is freed.
    void LeaveSlot(int tile, int slot);
    /// The released tile's drop; `inside` tells whether it is inside its last slot's trigger now.
    Drop08 CollisionBase(int tile, bool inside);
    /// Frees every slot whose occupant is gone (rejected by a check).
    void FreeSlotsWithoutOccupant();

    /// The verdict on every filled slot, left to right: right slots become solved at once, and
    /// tiles that are not right leave the placed copies. The tiles' own responses follow.
    std::vector<std::pair<int, Verdict08>> Judge();
    /// A tile is painted (right-letter response, green).
    void Paint(int tile, TileColour08 colour);
    /// End of a right-letter response: the tile is confirmed.
    void FinishRight(int tile);
    /// End of a wrong-letter response: a tile of a letter elsewhere in the word colours its master
    /// yellow; the tile goes.
    void FinishRejected(int tile, bool elsewhere);
    /// End of a check: a new snapshot list holds the confirmed tiles; masters of complete letters
    /// turn blue.
    void EndOfCheck();
    /// Judge, responses and end of check at once (for callers without animations); true when
    /// every slot is solved.
    bool CheckNow();

    /// Puts the first free slot's right letter on it, green; -1 when every slot is taken. Slots
    /// whose occupant was rejected count as free.
    int HelpGame();
    /// A placed copy that fell off the board (not confirmed) leaves the placed copies and goes.
    void Discard(int tile);
    /// A slot is free and unsolved again, its enlarged collider hidden.
    void ResetBase(int slot);
    /// Every placed copy goes (a confirmed one first colours its master green), every slot is
    /// free and unsolved, masters forget their slot.
    void ResetLevel();

    /// The hint rule: the letter was used in the previous attempt and the current one still
    /// holds fewer tiles of it than the word needs.
    bool CheckQuantityLetter(const std::string& letter) const;
    /// Occurrences of a letter in the word.
    int Occurrences(const std::string& letter) const;

private:
    Tile08& T(int id) { return tiles_.at(id); }
    int NewTile(Tile08 tile);
    void SetColour(int tile, TileColour08 colour);
    void ClearRecord(int slot);
    void Record(int slot, int tile);
    void RemoveTile(int tile);
    void CheckColor(int tile, int go);
    int CountInList(const std::vector<int>& list, const std::string& letter) const;
    void SlotChanged(int slot) {
        if (observer_) observer_->OnSlotChanged(slot);
    }

    std::vector<std::string> word_;
    std::vector<Slot08> slots_;
    std::vector<Tile08> tiles_;
    std::vector<int> masters_;
    std::vector<int> listLetters_;
    std::vector<std::vector<int>> listListLetters_;
    Board08Observer* observer_ = nullptr;
};
