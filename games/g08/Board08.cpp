/*
 * Applies the word game's rules to slots and tiles kept in vectors and named by index, reporting
 * changes to an optional observer. A drag goes through PickUp, then TouchSlot and LeaveSlot as
 * triggers fire, then CollisionBase. A check runs Judge, then FinishRight or FinishRejected for
 * each verdict, then EndOfCheck, the order CheckNow shows. The colour hints compare the last two
 * lists in listListLetters_, one per attempt. Create must run first, because drops and help write
 * to the last of those lists.
 */
#include "games/g08/Board08.h"

#include <algorithm>

namespace {
template <class V>
void Erase(V& list, int value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

void Board08::Create(const std::vector<std::string>& word, const std::vector<std::string>& tileLetters) {
    word_ = word;
    slots_.clear();
    tiles_.clear();
    masters_.clear();
    listLetters_.clear();
    // One empty list makes back() valid and starts the attempt counter at 0, at which
    // CheckQuantityLetter gives no hint.
    listListLetters_.assign(1, {});
    for (const std::string& letter : word) {
        Slot08 slot;
        slot.letter = letter;
        slots_.push_back(std::move(slot));
    }
    const int n = static_cast<int>(tileLetters.size());
    // Rounded up, so an odd tile goes to row 0: with 5 letters firstRow is 3, and the tile at i =
    // 3 gets row 1, column 0.
    const int firstRow = (n + 1) / 2;
    for (int i = 0; i < n; ++i) {
        Tile08 tile;
        tile.letter = tileLetters[i];
        tile.name = "Letter " + tile.letter;
        tile.isMaster = true;
        tile.row = i < firstRow ? 0 : 1;
        tile.column = i < firstRow ? i : i - firstRow;
        masters_.push_back(NewTile(std::move(tile)));
    }
}

const Tile08* Board08::Tile(int id) const {
    return id >= 0 && id < static_cast<int>(tiles_.size()) ? &tiles_[id] : nullptr;
}

// The id is the tile's index, so tiles are marked not alive instead of being erased. The push can
// reallocate tiles_, which invalidates references to tiles taken earlier.
int Board08::NewTile(Tile08 tile) {
    tile.id = static_cast<int>(tiles_.size());
    tiles_.push_back(std::move(tile));
    return tiles_.back().id;
}

// True for a board without slots, as all_of is on an empty range.
bool Board08::AllSolved() const {
    return std::all_of(slots_.begin(), slots_.end(), [](const Slot08& s) { return s.isCorrectAnswer; });
}

int Board08::Occurrences(const std::string& letter) const {
    return static_cast<int>(std::count(word_.begin(), word_.end(), letter));
}

bool Board08::CanPickUp(int tile) const {
    const Tile08* t = Tile(tile);
    return t && t->alive && !t->isHidden && !t->isGreen && !t->isHelp;
}

// Clearing standsOn keeps a lifted copy out of the loop in CollisionBase that records the slots
// again.
void Board08::PickUp(int tile) {
    if (Tile(tile)) T(tile).standsOn = -1;
}

void Board08::TouchSlot(int tile, int slot) {
    if (Tile(tile) && slot >= 0 && slot < static_cast<int>(slots_.size())) T(tile).basePosition = slot;
}

void Board08::LeaveSlot(int tile, int slot) {
    const Tile08* t = Tile(tile);
    if (!t || slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    Slot08& s = slots_[slot];
    // Masters are not recorded as occupants, and a solved slot keeps its record even if a contact
    // ends.
    if (t->isMaster || s.isCorrectAnswer) return;
    if (t->letter == s.letterAdded && t->name == s.nameLetterAdded) {
        // The letter and name stay in the record; Judge still skips the slot because it also needs
        // a live occupant.
        s.letterObjectAdded = -1;
        s.isBusy = false;
        SlotChanged(slot);
    }
}

void Board08::Record(int slot, int tile) {
    Slot08& s = slots_[slot];
    const Tile08& t = tiles_[tile];
    s.letterObjectAdded = tile;
    s.letterAdded = t.letter;
    s.nameLetterAdded = t.name;
    s.isBusy = true;
    SlotChanged(slot);
}

void Board08::ClearRecord(int slot) {
    Slot08& s = slots_[slot];
    s.letterObjectAdded = -1;
    s.letterAdded.clear();
    s.nameLetterAdded.clear();
    s.isBusy = false;
    SlotChanged(slot);
}

void Board08::SetColour(int tile, TileColour08 colour) {
    Tile08& t = T(tile);
    if (t.colour == colour) return;
    t.colour = colour;
    if (observer_) observer_->OnColour(t);
}

void Board08::Paint(int tile, TileColour08 colour) {
    if (Tile(tile)) SetColour(tile, colour);
}

// The drop is decided by basePosition, the last slot touched, which stays set after the tile
// leaves that slot; `inside` tells a drop on it from a drop beside it.
Drop08 Board08::CollisionBase(int tile, bool inside) {
    Drop08 drop;
    if (!Tile(tile) || !T(tile).alive) return drop;
    Tile08& t = T(tile);
    const int slot = t.basePosition;
    if (slot < 0) {
        // Nothing touched yet: back to the start pose.
        if (observer_) observer_->OnTileReturned(t, 0);
        return drop;
    }
    Slot08& s = slots_[slot];
    if (inside && !s.isBusy && !s.isCorrectAnswer) {
        drop.sound = true;
        drop.slot = slot;
        // An already placed copy is moved, not copied again. The slot it came from is not cleared
        // here: LeaveSlot does that when the tile leaves its trigger.
        if (Contains(listLetters_, tile)) {
            Record(slot, tile);
            t.standsOn = slot;
            drop.kind = Drop08::Moved;
            if (observer_) observer_->OnTileMovedToSlot(t, slot);
            return drop;
        }
        // A master makes a copy on the slot and goes back to its row.
        Tile08 copy;
        copy.letter = t.letter;
        // The counter is read before it is raised: the first copy of master O is "Letter O 0", the
        // next "Letter O 1".
        copy.name = "Letter " + t.letter + " " + std::to_string(t.indexLetter);
        copy.isClone = true;
        copy.previuosLetterPrefab = tile;
        copy.basePosition = slot;
        copy.standsOn = slot;
        T(tile).indexLetter += 1;
        // NewTile may move the tiles in memory, so `t` must not be used after this call; the lines
        // below go by index.
        const int c = NewTile(std::move(copy));
        if (observer_) observer_->OnTileReturned(tiles_[tile], 0);
        Record(slot, c);
        listLetters_.push_back(c);
        if (observer_) observer_->OnTileMade(tiles_[c]);
        // The hidden duplicate stands for the copy in this attempt's list. It outlives a rejected
        // copy, so the next attempt can still tell that the letter was used.
        Tile08 duplicate;
        duplicate.letter = tiles_[c].letter;
        duplicate.name = tiles_[c].name;
        duplicate.isHidden = true;
        const int d = NewTile(std::move(duplicate));
        tiles_[tile].clone = d;
        tiles_[c].clone = d;
        listListLetters_.back().push_back(d);
        CheckColor(tile, c);
        drop.kind = Drop08::Copied;
        drop.copy = c;
        return drop;
    }
    // Also reached when the tile is released outside a slot that is still busy or solved.
    if (s.isBusy || s.isCorrectAnswer) {
        if (t.isMaster) {
            // A master on a taken slot makes nothing and goes back; the duplicate of the last
            // copy it made belongs to that copy, which still stands on its slot.
            if (observer_) observer_->OnTileReturned(t, 0.1f);
            t.basePosition = -1;
            CheckColor(tile, -1);
            return drop;
        }
        ClearRecord(slot);
        // Taken out of listLetters_ before the loop below, so the dropped copy cannot be recorded
        // on a slot again.
        RemoveTile(tile);
        // The slot's record named the dropped tile or was cleared above: give every slot the copy
        // that really stands on it.
        for (int c : listLetters_)
            if (const int on = tiles_[c].standsOn; on >= 0) Record(on, c);
        drop.kind = Drop08::Removed;
        return drop;
    }
    // Dragged off the slots.
    ClearRecord(slot);
    if (t.isMaster) {
        if (observer_) observer_->OnTileReturned(t, 0.1f);
        t.basePosition = -1;
        CheckColor(tile, -1);
        return drop;
    }
    RemoveTile(tile);
    drop.kind = Drop08::Removed;
    return drop;
}

// The duplicate leaves the list and is marked not alive before CheckColor runs, so the letter is
// counted without it and its master can turn yellow again.
void Board08::RemoveTile(int tile) {
    Tile08& t = T(tile);
    t.basePosition = -1;
    t.standsOn = -1;
    Erase(listLetters_, tile);
    t.alive = false;
    if (observer_) observer_->OnTileRemoved(t, 0.1f);
    if (t.clone >= 0) {
        Erase(listListLetters_.back(), t.clone);
        T(t.clone).alive = false;
    }
    CheckColor(tile, -1);
}

// Blue is the starting point, and yellow is put on only when the hint rule holds. A copy passes
// the hint to its master; a master takes it itself, and `go` is then not painted.
void Board08::CheckColor(int tile, int go) {
    SetColour(tile, TileColour08::Blue);
    const Tile08& t = tiles_[tile];
    if (!CheckQuantityLetter(t.letter)) return;
    if (t.previuosLetterPrefab >= 0) SetColour(t.previuosLetterPrefab, TileColour08::Yellow);
    if (t.isMaster) {
        SetColour(tile, TileColour08::Yellow);
        return;
    }
    if (go >= 0) SetColour(go, TileColour08::Blue);
}

int Board08::CountInList(const std::vector<int>& list, const std::string& letter) const {
    int n = 0;
    for (int id : list)
        if (tiles_[id].alive && tiles_[id].letter == letter) ++n;
    return n;
}

// Compares the previous attempt's list (k - 1) with the current one (k). For the word CASA, c is 2
// for A: if one A was tried and rejected, a = 1 and b = 0, so the hint holds until two A tiles are
// in the current list. Before the first check k is 0 and there is no previous list to read.
bool Board08::CheckQuantityLetter(const std::string& letter) const {
    const int k = CounterListListLettersInSlots();
    if (k <= 0) return false;
    const int c = Occurrences(letter);
    if (c == 0) return false;
    const int a = CountInList(listListLetters_[k - 1], letter);
    const int b = CountInList(listListLetters_[k], letter);
    return a != 0 && b < c;
}

// FinishRejected does not touch the slot's record, so a rejected tile's slot can still read busy
// with an occupant that is gone; such slots are cleared here.
void Board08::FreeSlotsWithoutOccupant() {
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        const Slot08& s = slots_[i];
        const Tile08* occupant = Tile(s.letterObjectAdded);
        if (s.isBusy && !(occupant && occupant->alive)) ClearRecord(i);
    }
}

std::vector<std::pair<int, Verdict08>> Board08::Judge() {
    std::vector<std::pair<int, Verdict08>> verdicts;
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        Slot08& s = slots_[i];
        if (s.letterAdded.empty()) continue;
        const int tile = s.letterObjectAdded;
        if (!Tile(tile) || !tiles_[tile].alive) continue;  // its tile went: nothing to judge
        Verdict08 verdict = Verdict08::NotInWord;
        // A slot solved by an earlier check keeps its record, so it is judged again and comes out
        // Right again.
        if (s.letter == s.letterAdded) {
            verdict = Verdict08::Right;
            s.isCorrectAnswer = true;
            s.colliderBig = true;
            SlotChanged(i);
        } else {
            // In CASA, an A on slot 0 is found at index 1 and gives Elsewhere; a Z is not found
            // and stays NotInWord.
            const auto first = std::find(word_.begin(), word_.end(), s.letterAdded);
            if (first != word_.end() && first - word_.begin() != i) verdict = Verdict08::Elsewhere;
            // The rejected tile must be off this list before EndOfCheck copies the list into the
            // new attempt.
            Erase(listLetters_, tile);
        }
        verdicts.emplace_back(tile, verdict);
    }
    return verdicts;
}

void Board08::FinishRight(int tile) {
    if (Tile(tile)) T(tile).isGreen = true;
}

// Only the placed tile goes. Its hidden duplicate stays alive in the attempt's list, where
// CheckQuantityLetter counts it next time.
void Board08::FinishRejected(int tile, bool elsewhere) {
    if (!Tile(tile) || !T(tile).alive) return;
    Tile08& t = T(tile);
    if (elsewhere && t.previuosLetterPrefab >= 0) SetColour(t.previuosLetterPrefab, TileColour08::Yellow);
    t.alive = false;
    t.standsOn = -1;
    if (observer_) observer_->OnTileRemoved(t, 0);
}

// Must follow the tiles' responses: if both A tiles of CASA are right and a third A is rejected,
// FinishRejected paints the master yellow, and this turns it blue because placed = 2 equals the
// two occurrences.
void Board08::EndOfCheck() {
    listListLetters_.emplace_back();
    for (int c : listLetters_) listListLetters_.back().push_back(c);
    for (int c : listLetters_) {
        const Tile08& t = tiles_[c];
        int placed = 0;
        for (int other : listLetters_) placed += tiles_[other].letter == t.letter;
        // Help tiles have no master (-1), so they add to `placed` but colour nothing themselves.
        if (placed == Occurrences(t.letter) && t.previuosLetterPrefab >= 0)
            SetColour(t.previuosLetterPrefab, TileColour08::Blue);
    }
}

bool Board08::CheckNow() {
    for (const auto& [tile, verdict] : Judge()) {
        if (verdict == Verdict08::Right) {
            Paint(tile, TileColour08::Green);
            FinishRight(tile);
        } else {
            FinishRejected(tile, verdict == Verdict08::Elsewhere);
        }
    }
    EndOfCheck();
    return AllSolved();
}

int Board08::HelpGame() {
    FreeSlotsWithoutOccupant();
    // Solved slots keep their occupant and so count as busy; clearing the slots of rejected tiles
    // first lets the help fill them.
    const auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot08& s) { return !s.isBusy; });
    if (free == slots_.end()) return -1;
    const int slot = static_cast<int>(free - slots_.begin());
    Tile08 help;
    help.letter = free->letter;
    help.name = "Letter Help " + help.letter;
    help.isClone = true;
    // This flag stops the player from picking the tile up. The slot is not solved yet: the next
    // Judge finds the matching letter and marks it.
    help.isHelp = true;
    help.basePosition = slot;
    help.standsOn = slot;
    help.colour = TileColour08::Green;
    const int h = NewTile(std::move(help));
    Record(slot, h);
    slots_[slot].colliderBig = true;
    SlotChanged(slot);
    listLetters_.push_back(h);
    if (observer_) observer_->OnTileMade(tiles_[h]);
    Tile08 duplicate;
    duplicate.letter = tiles_[h].letter;
    duplicate.name = tiles_[h].name;
    duplicate.isHidden = true;
    const int d = NewTile(std::move(duplicate));
    tiles_[h].clone = d;
    // The duplicate makes the help count towards the letter in the current attempt, as a placed
    // copy does.
    listListLetters_.back().push_back(d);
    for (int m : masters_)
        if (tiles_[m].letter == tiles_[h].letter) SetColour(m, TileColour08::Blue);
    return h;
}

void Board08::ResetLevel() {
    for (int c : listLetters_) {
        Tile08& t = T(c);
        if (t.isGreen && t.previuosLetterPrefab >= 0) SetColour(t.previuosLetterPrefab, TileColour08::Green);
        // Taken off like any removed tile, the attempt no longer counts it (nor its duplicate)
        // among the letters it holds.
        Erase(listListLetters_.back(), c);
        // A confirmed copy's duplicate lies in an earlier list, where this erase does not reach;
        // marking it not alive drops it from the counts there too.
        if (t.clone >= 0) {
            Erase(listListLetters_.back(), t.clone);
            tiles_[t.clone].alive = false;
        }
        t.alive = false;
        t.basePosition = -1;
        t.standsOn = -1;
        if (observer_) observer_->OnTileRemoved(t, 0);
    }
    // Cleared only after the loop, which must not lose elements while it walks the list.
    listLetters_.clear();
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) ResetBase(i);
    for (int m : masters_) T(m).basePosition = -1;
}

void Board08::ResetBase(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    slots_[slot].isCorrectAnswer = false;
    slots_[slot].colliderBig = false;
    ClearRecord(slot);
}

// Unknown ids, tiles already gone and confirmed tiles are ignored, so a repeated call does
// nothing.
void Board08::Discard(int tile) {
    if (!Tile(tile) || !T(tile).alive || T(tile).isGreen) return;
    Erase(listLetters_, tile);
    T(tile).alive = false;
    T(tile).standsOn = -1;
    if (observer_) observer_->OnTileRemoved(tiles_[tile], 0);
}
