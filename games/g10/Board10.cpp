/*
 * Runs a match-three grid in which, after Setup, each cell holds a piece and a gap is an Empty
 * piece, so much of the code reads cells without a null check. Row 0 is the top and y grows
 * downward. A swap goes through Swap, MoveSwapped and then ResolveSwap or UndoSwap; Settle
 * afterwards alternates falling and refilling with clearing until the board is at rest. Pieces
 * live in reused slots, and the observer is told of spawns, moves and clears as they happen.
 */
#include "games/g10/Board10.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

const char* ColorName(ColorType color) {
    switch (color) {
        case ColorType::Orange:
            return "Orange";
        case ColorType::Yellow:
            return "Yellow";
        case ColorType::Purple:
            return "Purple";
        case ColorType::Red:
            return "Red";
        case ColorType::Blue:
            return "Blue";
        case ColorType::Green:
            return "Green";
        case ColorType::Any:
            return "Any";
        default:
            return "Count";
    }
}

// The table is indexed by PieceType, and flags not named here keep PieceKind's defaults. The
// column kind is copied from the row kind, so it has to come after it and follows any change made
// to it. The rainbow is not coloured, so it never joins a run and is set off by a swap instead.
std::array<PieceKind, 6> DefaultPieceKinds() {
    std::array<PieceKind, 6> kinds{};
    auto& normal = kinds[static_cast<int>(PieceType::Normal)];
    normal = {.movable = true, .colored = true, .clearable = true, .score = 10};
    auto& bubble = kinds[static_cast<int>(PieceType::Bubble)];
    bubble = {.clearable = true, .score = 20};
    auto& row = kinds[static_cast<int>(PieceType::RowClear)];
    row = {.movable = true,
           .colored = true,
           .clearable = true,
           .clearKind = ClearKind::Line,
           .isRow = true,
           .score = 10};
    auto& column = kinds[static_cast<int>(PieceType::ColumnClear)];
    column = row;
    column.isRow = false;
    auto& rainbow = kinds[static_cast<int>(PieceType::Rainbow)];
    rainbow = {.movable = true, .clearable = true, .clearKind = ClearKind::Color, .score = 10};
    return kinds;
}

// The size is clamped to 0 because cells_ is built before the assert in the body can run. The
// observer starts as silent_, so the calls to it need no null check.
Board10::Board10(int xDimension, int yDimension, std::array<PieceKind, 6> kinds, int colors)
    : xDim(xDimension),
      yDim(yDimension),
      numColors(colors),
      kinds_(kinds),
      cells_(static_cast<size_t>(std::max(0, xDimension * yDimension)), nullptr) {
    assert(xDim > 0 && yDim > 0);
    observer_ = &silent_;
}

// Listed pieces go first; a position off the board or already taken is skipped, so of two entries
// for one cell the first wins. The remaining cells become Empty and are filled later by FillStep.
void Board10::Setup(const std::vector<PiecePosition>& initialPieces) {
    for (const PiecePosition& p : initialPieces)
        if (InBounds(p.x, p.y) && !At(p.x, p.y)) SpawnerNewPiece(p.x, p.y, p.type);
    for (int x = 0; x < xDim; ++x)
        for (int y = 0; y < yDim; ++y)
            if (!At(x, y)) SpawnerNewPiece(x, y, PieceType::Empty);
}

// Cells are stored column by column: with yDim 8, cell (2,3) is index 2 * 8 + 3 = 19. Off the
// board the result is null, which the run scans use as their stop.
Piece* Board10::At(int x, int y) const {
    return InBounds(x, y) ? cells_[x * yDim + y] : nullptr;
}

// An id is valid only while its slot holds the same generation. If id {4, 2} is released and slot
// 4 is reused, the slot carries generation 3 and the old id gives null.
Piece* Board10::Get(PieceId id) const {
    if (id.index < 0 || id.index >= static_cast<int32_t>(slots_.size())) return nullptr;
    Piece* piece = const_cast<Piece*>(&slots_[id.index]);
    return piece->id == id ? piece : nullptr;
}

// Gives a piece with its kind's values but no cell; the caller must set its position and Place it.
Piece& Board10::Allocate(PieceType type) {
    int32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<int32_t>(slots_.size());
        // cells_ keeps raw pointers to these elements, so the container must not relocate them
        // when it grows.
        slots_.emplace_back();
    }
    Piece& piece = slots_[index];
    // Taken before the slot is reset, since the reset would wipe the count that makes old ids
    // stale.
    const uint32_t generation = piece.id.generation + 1;
    const PieceKind& kind = kinds_[static_cast<int>(type)];
    piece = Piece{};
    piece.id = {index, generation};
    piece.type = type;
    piece.movable = kind.movable;
    piece.colored = kind.colored;
    piece.clearable = kind.clearable;
    piece.clearKind = kind.clearKind;
    piece.isRow = kind.isRow;
    piece.color = kind.color;
    piece.clearColor = kind.clearColor;
    piece.score = kind.score;
    ++liveCount_;
    return piece;
}

// The cell still points at the slot after this, so the caller must put another piece there at
// once. The slot freed last is reused first, so a reference to the released piece may soon name
// the new one.
void Board10::Release(Piece& piece) {
    // The slot keeps its generation, so ids of the released piece stay stale once it is reused.
    free_.push_back(piece.id.index);
    piece.id.index = -1;
    --liveCount_;
}

Piece& Board10::SpawnerNewPiece(int x, int y, PieceType type) {
    Piece& piece = Allocate(type);
    piece.x = x;
    piece.y = y;
    Place(piece, x, y);
    observer_->OnSpawned(piece);
    return piece;
}

// Changes only the coordinates kept in the piece, not cells_; callers pair it with Place. A piece
// that cannot move keeps its coordinates, yet the observer is still told.
void Board10::MovePiece(Piece& piece, int x, int y, float time) {
    if (piece.movable) {
        piece.x = x;
        piece.y = y;
    }
    observer_->OnMoved(piece, time);
}

// Exchanges a piece with a gap: the gap is released, the piece takes its cell and a new Empty
// piece fills the cell left behind, so the number of live pieces is unchanged. All four
// coordinates are copied first because the release and the move make the originals unusable.
void Board10::FallInto(Piece& piece, Piece& gap, float moveTime) {
    const int fromX = piece.x, fromY = piece.y, toX = gap.x, toY = gap.y;
    observer_->OnDestroyed(gap);
    Release(gap);
    MovePiece(piece, toX, toY, moveTime);
    Place(piece, toX, toY);
    SpawnerNewPiece(fromX, fromY, PieceType::Empty);
}

// One round of falling, in which a piece drops by one row at most. Rows are visited from the
// bottom up so that a cell just left is open to the piece above: with pieces in rows 0 and 1 over
// a gap in row 2, both drop and row 0 is refilled in a single call. Returns false when nothing
// moved, which ends the caller's loop.
bool Board10::FillStep(float moveTime) {
    bool movedPiece = false;
    for (int y = yDim - 2; y >= 0; --y) {
        for (int step = 0; step < xDim; ++step) {
            // The flag reverses both the column order and the diagonal tried first; Settle flips
            // it after each round with movement, so slides do not favour one side.
            const int x = inverse ? xDim - 1 - step : step;
            Piece& piece = *At(x, y);
            if (!piece.movable) continue;
            Piece& below = *At(x, y + 1);
            if (below.IsEmpty()) {
                FallInto(piece, below, moveTime);
                movedPiece = true;
                continue;
            }
            for (int side = 0; side < 2; ++side) {
                int diag = side == 0 ? -1 : 1;
                if (inverse) diag = -diag;
                const int diagX = x + diag;
                if (diagX < 0 || diagX >= xDim) continue;
                Piece& diagonal = *At(diagX, y + 1);
                if (!diagonal.IsEmpty()) continue;
                // The gap is ours only when an obstacle blocks it from above; a movable piece (or the
                // open top) will fill it by falling straight down.
                bool fedFromAbove = true;
                // Example: a piece at (2,4) looks at the gap (3,5). A bubble at (3,4) blocks that
                // column, so the piece slides in; if (3,4) is Empty and (3,3) holds a movable
                // piece, the gap is left to that one.
                for (int aboveY = y; aboveY >= 0; --aboveY) {
                    const Piece& above = *At(diagX, aboveY);
                    if (above.movable) break;
                    if (!above.IsEmpty()) {
                        fedFromAbove = false;
                        break;
                    }
                }
                if (fedFromAbove) continue;
                FallInto(piece, diagonal, moveTime);
                movedPiece = true;
                break;
            }
        }
    }
    for (int x = 0; x < xDim; ++x) {
        Piece& top = *At(x, 0);
        if (!top.IsEmpty()) continue;
        observer_->OnDestroyed(top);
        Release(top);
        Piece& piece = Allocate(PieceType::Normal);
        piece.x = x;
        // The observer sees the new piece one row above the board, and the MovePiece below reports
        // its fall into row 0. The cell itself already points to it.
        piece.y = -1;
        Place(piece, x, 0);
        observer_->OnSpawned(piece);
        MovePiece(piece, x, 0, moveTime);
        // The colour is set only now, so OnSpawned and OnMoved still see the kind's colour, and
        // OnColored announces the final one.
        piece.color = static_cast<ColorType>(random ? random->Range(0, numColors) : Random::Range(0, numColors));
        observer_->OnColored(piece);
        movedPiece = true;
    }
    return movedPiece;
}

// Falls until nothing moves, then clears, and repeats while clearing opens new gaps. The result
// counts the clearing rounds made here: if the first refill forms a match and the second does not,
// it is 1. Matches cleared earlier by ResolveSwap are not included.
int Board10::Settle(float moveTime) {
    int rounds = 0;
    for (;;) {
        while (FillStep(moveTime)) inverse = !inverse;
        if (!ClearAllValidMatches()) return rounds;
        ++rounds;
    }
}

bool Board10::Matches(const Piece* candidate, ColorType color) const {
    return candidate && candidate->colored && candidate->color == color;
}

// Counts matching cells beyond the start, which is itself neither tested nor counted. With the
// colour at (3,0) and (4,0) but not (5,0), a scan from (2,0) to the right stops at k = 3 and
// returns 2.
int Board10::Extent(int fromX, int fromY, int dx, int dy, ColorType color) const {
    int k = 1;
    while (Matches(At(fromX + dx * k, fromY + dy * k), color)) ++k;
    return k - 1;
}

// Returns the number of pieces in the match, or 0. Pass null for out when only the length matters,
// as the swap tests do.
size_t Board10::FindMatch(const Piece& piece, int newX, int newY, Match* out) const {
    if (out) out->clear();
    if (!piece.colored) return 0;
    const ColorType color = piece.color;
    // A run along one axis through the tested cell: the tested piece, then the cells on the −1
    // side, then the +1 side. With three or more, the first of its pieces (in that order) with two
    // or more of the colour across the run adds them as one arm. Rows are tried before columns.
    // The tested piece stands at (newX, newY) even while its own x, y still name the cell it came
    // from (during a swap test), so its arm is scanned from where it would stand.
    for (int axis = 0; axis < 2; ++axis) {
        const int dx = axis == 0 ? 1 : 0, dy = 1 - dx;
        const int back = Extent(newX, newY, -dx, -dy, color);
        const int ahead = Extent(newX, newY, dx, dy, color);
        // A row run that is too short does not end the search; the column is tried next.
        if (1 + back + ahead < 3) continue;
        int armAt = 0, armBack = 0, armAhead = 0;
        bool hasArm = false;
        for (int i = 0; i <= back + ahead && !hasArm; ++i) {
            // Turns the index into the order described above: with back = 2 and ahead = 1, i = 0,
            // 1, 2, 3 gives offsets 0, -1, -2, 1.
            const int offset = i == 0 ? 0 : i <= back ? -i : i - back;
            const int cx = newX + dx * offset, cy = newY + dy * offset;
            armBack = Extent(cx, cy, -dy, -dx, color);
            armAhead = Extent(cx, cy, dy, dx, color);
            if (armBack + armAhead >= 2) hasArm = true, armAt = offset;
        }
        // A row of three with an arm of two gives 3 + 2 = 5; the cell where they cross is counted
        // once, as part of the run.
        const size_t length = 1 + back + ahead + (hasArm ? armBack + armAhead : 0);
        if (out) {
            out->push_back(const_cast<Piece*>(&piece));
            for (int k = 1; k <= back; ++k) out->push_back(At(newX - dx * k, newY - dy * k));
            for (int k = 1; k <= ahead; ++k) out->push_back(At(newX + dx * k, newY + dy * k));
            if (hasArm) {
                const int cx = newX + dx * armAt, cy = newY + dy * armAt;
                for (int k = 1; k <= armBack; ++k) out->push_back(At(cx - dy * k, cy - dx * k));
                for (int k = 1; k <= armAhead; ++k) out->push_back(At(cx + dy * k, cy + dx * k));
            }
        }
        return length;
    }
    return 0;
}

Match Board10::GetMatch(const Piece& piece, int newX, int newY) const {
    Match match;
    FindMatch(piece, newX, newY, &match);
    return match;
}

// Scans the live board, so cells emptied by an earlier match are not matched again. The two
// scratch lists are members and stay in use while ClearPiece notifies the observer, so an observer
// must not call back into this method.
bool Board10::ClearAllValidMatches() {
    bool cleared = false;
    std::vector<std::pair<int, int>>& cells = cellScratch_;
    for (int y = 0; y < yDim; ++y) {
        for (int x = 0; x < xDim; ++x) {
            const Piece& piece = *At(x, y);
            if (!piece.clearable) continue;
            const size_t length = FindMatch(piece, x, y, &scratch_);
            if (length == 0) continue;
            if (length >= 4) observer_->OnPraise();
            // Clearing may free pieces of the match (a line piece among them), so keep their cells:
            // a cell already cleared now holds an Empty piece and is skipped.
            cells.clear();
            for (const Piece* p : scratch_) cells.emplace_back(p->x, p->y);
            for (auto [cx, cy] : cells)
                if (ClearPiece(cx, cy)) cleared = true;
        }
    }
    return cleared;
}

// The piece keeps its cell and slot until this returns, so its coordinates stay valid through the
// nested clears.
void Board10::RunClear(Piece& piece) {
    // Set before the chain starts, since it is what ends the recursion: of two row pieces in one
    // row, the first clears the second, whose own sweep comes back to the first and skips it.
    piece.beingCleared = true;
    observer_->OnCleared(piece);
    if (piece.clearKind == ClearKind::Line) {
        if (piece.isRow) {
            for (int i = 0; i < xDim; ++i) ClearPiece(i, piece.y);
            if (logs) Log("ClearRow");
        } else {
            for (int i = 0; i < yDim; ++i) ClearPiece(piece.x, i);
            if (logs) Log("ClearColumn");
        }
        observer_->OnLineFired(piece);
    } else if (piece.clearKind == ClearKind::Color) {
        ClearColor(piece.clearColor);
    }
}

// The effect runs first because it needs the piece alive; then its slot is freed, the cell gets an
// Empty piece and bubbles beside it are cleared. Returns false for a cell off the board, a piece
// that cannot be cleared or one already being cleared, so overlapping sweeps may visit a cell
// twice.
bool Board10::ClearPiece(int x, int y) {
    Piece* piece = At(x, y);
    if (!piece || !piece->clearable || piece->beingCleared) return false;
    RunClear(*piece);
    Release(*piece);
    SpawnerNewPiece(x, y, PieceType::Empty);
    ClearObstacles(x, y);
    return true;
}

void Board10::ClearObstacles(int x, int y) {
    const int around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& cell : around) {
        Piece* neighbour = At(cell[0], cell[1]);
        if (!neighbour || neighbour->type != PieceType::Bubble || !neighbour->clearable ||
            neighbour->beingCleared)
            continue;
        // Cleared directly and not through ClearPiece, so bubbles do not set each other off: with
        // bubbles at (3,4) and (3,5), a clear at (3,3) removes only the first.
        RunClear(*neighbour);
        Release(*neighbour);
        SpawnerNewPiece(cell[0], cell[1], PieceType::Empty);
    }
}

void Board10::ClearRow(int row) {
    for (int x = 0; x < xDim; ++x) ClearPiece(x, row);
}

void Board10::ClearColumn(int column) {
    for (int y = 0; y < yDim; ++y) ClearPiece(column, y);
}

void Board10::ClearColor(ColorType color) {
    for (int x = 0; x < xDim; ++x)
        for (int y = 0; y < yDim; ++y) {
            const Piece& piece = *At(x, y);
            // Any takes in uncoloured pieces as well. A single colour skips them, though a bubble
            // beside a cleared piece still goes through ClearObstacles.
            if (piece.colored ? (color == ColorType::Any || piece.color == color) : color == ColorType::Any)
                ClearPiece(x, y);
        }
}

void Board10::ClearGrid() {
    for (int x = 0; x < xDim; ++x)
        for (int y = 0; y < yDim; ++y) ClearPiece(x, y);
}

// The pattern must use %d for its numbers; text beyond 159 characters is cut off.
static std::string CellText(const char* pattern, int a, int b, int c, int d) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d);
    return buffer;
}

// Tries the swap in cells_ only, measures both pieces' matches and puts the cells back, so neither
// the pieces' coordinates nor the observer are touched. Whether the pieces can move is for the
// caller to test.
bool Board10::CheckMove(int x1, int y1, int x2, int y2, bool log) {
    if (!InBounds(x2, y2) || !InBounds(x1, y1)) return false;
    Piece& first = *At(x1, y1);
    Piece& second = *At(x2, y2);
    Place(second, x1, y1);
    Place(first, x2, y2);
    const size_t firstLength = FindMatch(first, x2, y2, nullptr);
    const size_t secondLength = FindMatch(second, x1, y1, nullptr);
    Place(first, x1, y1);
    Place(second, x2, y2);
    auto report = [log](int fromX, int fromY, int toX, int toY, size_t length) {
        if (!log || length < 3) return;
        char buffer[160];
        std::snprintf(buffer, sizeof buffer,
                      "Piece at (%d,%d) can move to (%d,%d) to form a match of %zu pieces", fromX, fromY, toX,
                      toY, length);
        Log(buffer);
    };
    report(x1, y1, x2, y2, firstLength);
    report(x2, y2, x1, y1, secondLength);
    return firstLength >= 3 || secondLength >= 3;
}

// Each swap is listed twice, once from either side: (2,3) with (3,3) is found at x = 2 and again
// at x = 3.
std::vector<std::string> Board10::CheckPossibleMoves(bool log) {
    std::vector<std::string> moves;
    for (int x = 0; x < xDim; ++x)
        for (int y = 0; y < yDim; ++y) {
            const Piece& piece = *At(x, y);
            if (!piece.movable) continue;
            const int targets[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (int t = 0; t < 4; ++t) {
                const int tx = targets[t][0], ty = targets[t][1];
                // Only a swap the board would take is a move: the neighbour must be able to move
                // too, and a rainbow swap is always taken. Otherwise a board whose only "moves" are
                // onto obstacles never reshuffles and the play is stuck.
                const Piece* other = At(tx, ty);
                if (!other || !other->movable) continue;
                const bool rainbow = piece.type == PieceType::Rainbow || other->type == PieceType::Rainbow;
                // CheckMove stands first so that its log lines are written for rainbow swaps too.
                if (!CheckMove(x, y, tx, ty, log) && !rainbow) continue;
                moves.push_back(
                    CellText(t < 2 ? "Piece at (%d,%d) can move to (%d,%d) to form a horizontal match"
                                   : "Piece at (%d,%d) can move to (%d,%d) to form a vertical match",
                             x, y, tx, ty));
            }
        }
    return moves;
}

bool Board10::HasPossibleMove() {
    for (int x = 0; x < xDim; ++x)
        for (int y = 0; y < yDim; ++y) {
            const Piece& piece = *At(x, y);
            if (!piece.movable) continue;
            const int targets[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& target : targets) {
                // The same moves as CheckPossibleMoves lists.
                const Piece* other = At(target[0], target[1]);
                if (!other || !other->movable) continue;
                // The rainbow test comes first, as it needs no trial swap.
                if (piece.type == PieceType::Rainbow || other->type == PieceType::Rainbow ||
                    CheckMove(x, y, target[0], target[1], false))
                    return true;
            }
        }
    return false;
}

// True for exactly one step along one axis: (2,3) and (2,4) are adjacent, (2,3) and (3,4) are not,
// nor is a piece to itself.
bool Board10::IsAdjacent(const Piece& a, const Piece& b) {
    return (a.x == b.x && std::abs(a.y - b.y) == 1) || (a.y == b.y && std::abs(a.x - b.x) == 1);
}

// Unless ignored, the two pieces are left exchanged in cells_, even when rejected, while their own
// coordinates still name the old cells. The caller must follow with MoveSwapped, and after a
// rejection with UndoSwap as well.
SwapCheck Board10::Swap(Piece& piece1, Piece& piece2) {
    if (gameOver || !piece1.movable || !piece2.movable || &piece1 == &piece2) return SwapCheck::Ignored;
    Place(piece2, piece1.x, piece1.y);
    Place(piece1, piece2.x, piece2.y);
    const bool accepted = FindMatch(piece1, piece2.x, piece2.y, nullptr) > 0 ||
                          FindMatch(piece2, piece1.x, piece1.y, nullptr) > 0 ||
                          piece1.type == PieceType::Rainbow || piece2.type == PieceType::Rainbow;
    return accepted ? SwapCheck::Accepted : SwapCheck::Rejected;
}

void Board10::MoveSwapped(Piece& piece1, Piece& piece2, float moveTime) {
    // Copied first, because moving piece1 overwrites the coordinates piece2 needs.
    const int x1 = piece1.x, y1 = piece1.y, x2 = piece2.x, y2 = piece2.y;
    Place(piece2, x1, y1);
    Place(piece1, x2, y2);
    MovePiece(piece1, x2, y2, moveTime);
    MovePiece(piece2, x1, y1, moveTime);
}

void Board10::UndoSwap(Piece& piece1, Piece& piece2, float moveTime) {
    // The coordinates were already exchanged by the first move, so exchanging them again brings
    // both pieces home.
    MoveSwapped(piece1, piece2, moveTime);
}

// Rainbows go first, then ordinary matches, and last a swapped line piece that no match has used
// up. Ids are passed instead of pointers because a slot may hold another piece by now.
void Board10::ResolveSwap(PieceId id1, PieceId id2) {
    // Between the swap and this step the pieces have been moving for a while, and a refill may have
    // cleared one of them: act only on a piece still alive in its own cell.
    auto standing = [&](PieceId id) -> Piece* {
        Piece* p = Get(id);
        return p && !p->beingCleared && At(p->x, p->y) == p ? p : nullptr;
    };
    auto rainbow = [&](PieceId a, PieceId b) {
        Piece* pa = standing(a);
        Piece* pb = standing(b);
        if (!pa || !pb || pa->type != PieceType::Rainbow || !pa->clearable || !pb->colored) return;
        // The partner's colour becomes the target, so a rainbow swapped with a red piece clears
        // each clearable red piece, the partner included. Two rainbows do nothing here, as neither
        // is coloured.
        pa->clearColor = pb->color;
        ClearPiece(pa->x, pa->y);
    };
    rainbow(id1, id2);
    // If the first call cleared its rainbow, that id is stale and this call returns at once.
    rainbow(id2, id1);
    ClearAllValidMatches();
    for (PieceId id : {id1, id2}) {
        Piece* p = standing(id);
        if (p && (p->type == PieceType::RowClear || p->type == PieceType::ColumnClear))
            ClearPiece(p->x, p->y);
    }
}

SwapCheck Board10::SwapAndResolve(int x1, int y1, int x2, int y2) {
    Piece* piece1 = At(x1, y1);
    Piece* piece2 = At(x2, y2);
    if (!piece1 || !piece2) return SwapCheck::Ignored;
    const SwapCheck check = Swap(*piece1, *piece2);
    // An ignored swap has not touched cells_, so there is nothing to move or undo.
    if (check == SwapCheck::Ignored) return check;
    MoveSwapped(*piece1, *piece2, 0);
    if (check == SwapCheck::Rejected)
        UndoSwap(*piece1, *piece2, 0);
    else
        ResolveSwap(piece1->id, piece2->id);
    return check;
}

bool Board10::SwapAndSettle(int x1, int y1, int x2, int y2) {
    if (SwapAndResolve(x1, y1, x2, y2) != SwapCheck::Accepted) return false;
    Settle(0);
    return true;
}

std::vector<Piece*> Board10::GetPiecesOfType(PieceType type) const {
    std::vector<Piece*> found;
    for (int x = 0; x < xDim; ++x)
        for (int y = 0; y < yDim; ++y)
            if (At(x, y)->type == type) found.push_back(At(x, y));
    return found;
}

// Returns an empty text when the board is sound, otherwise the first breach found. It is meant for
// a board between operations, since a piece in the middle of a clear is reported.
std::string Board10::CheckInvariants() const {
    std::vector<const Piece*> seen;
    for (int x = 0; x < xDim; ++x)
        for (int y = 0; y < yDim; ++y) {
            const Piece* piece = At(x, y);
            char where[64];
            std::snprintf(where, sizeof where, "cell (%d,%d)", x, y);
            if (!piece) return std::string(where) + " holds no piece";
            if (Get(piece->id) != piece) return std::string(where) + " holds a piece that is gone";
            if (piece->beingCleared) return std::string(where) + " holds a cleared piece";
            // Only movable pieces are tested, as MovePiece leaves the coordinates of the others
            // unchanged.
            if (piece->movable && (piece->x != x || piece->y != y))
                return std::string(where) + " holds a piece naming another cell";
            seen.push_back(piece);
        }
    std::sort(seen.begin(), seen.end());
    if (std::adjacent_find(seen.begin(), seen.end()) != seen.end()) return "a piece stands in two cells";
    // By now each cell is known to hold a different live piece, so a higher count means one was
    // allocated and never placed or released.
    if (liveCount_ != xDim * yDim) return "a live piece is off the board";
    return {};
}

// Looks only right and down, which finds a run from its first cell; past the edge At gives null
// and the test fails. One clearable piece of the three is enough, because ClearAllValidMatches
// starts from clearable pieces only.
bool Board10::HasUnresolvedRun() const {
    auto same = [&](int x, int y, int dx, int dy) {
        const Piece* a = At(x, y);
        const Piece* b = At(x + dx, y + dy);
        const Piece* c = At(x + 2 * dx, y + 2 * dy);
        return a && b && c && a->colored && b->colored && c->colored && a->color == b->color &&
               b->color == c->color && (a->clearable || b->clearable || c->clearable);
    };
    for (int x = 0; x < xDim; ++x)
        for (int y = 0; y < yDim; ++y)
            if (same(x, y, 1, 0) || same(x, y, 0, 1)) return true;
    return false;
}
