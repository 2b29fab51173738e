#pragma once
// Board10: the match-three board as plain data and rules, with no scene behind it.
// The board component (Grid10Script) owns one and turns its events into piece objects, moves and
// effects; tests and benchmarks drive it directly. Row 0 is where new pieces drop in; pieces fall
// toward higher rows. Every cell holds exactly one live piece at all times (an Empty piece where
// there is no playing piece).
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class RandomStream;

enum class PieceType : int32_t {
    Empty = 0,
    Normal = 1,
    Bubble = 2,
    RowClear = 3,
    ColumnClear = 4,
    Rainbow = 5,
    Count = 6
};
enum class ColorType : int32_t {
    Orange = 0,
    Yellow = 1,
    Purple = 2,
    Red = 3,
    Blue = 4,
    Green = 5,
    Any = 6,
    Count = 7
};

/// The colour's name as pieces are named after it ("Orange"...).
const char* ColorName(ColorType color);

/// Which clear a clearable piece runs.
enum class ClearKind { Plain, Line, Color };

/// What a piece of one type can do: the capabilities its template carries.
struct PieceKind {
    bool movable = false;
    bool colored = false;
    bool clearable = false;
    ClearKind clearKind = ClearKind::Plain;
    bool isRow = false;                        ///< line pieces: the row when set, the column otherwise
    ColorType color = ColorType::Orange;       ///< the template's colour (new pieces get a drawn one)
    ColorType clearColor = ColorType::Orange;  ///< colour pieces: the colour their clear removes
    int score = 0;                             ///< points of a clear of this piece
};

/// The usual kinds: Empty none, Normal all three, Bubble an uncoloured obstacle, specials movable.
std::array<PieceKind, 6> DefaultPieceKinds();

/// A piece placed on the board before the first fill.
struct PiecePosition {
    PieceType type = PieceType::Empty;
    int32_t x = 0;
    int32_t y = 0;
};

/// Names a piece; stale once the piece is gone (its slot's generation moved on).
struct PieceId {
    int32_t index = -1;
    uint32_t generation = 0;
    bool operator==(const PieceId&) const = default;
};

struct Piece {
    PieceId id;
    PieceType type = PieceType::Empty;
    int x = 0;  ///< the cell, from the moment a move toward it starts
    int y = 0;
    bool movable = false;
    bool colored = false;
    bool clearable = false;
    ClearKind clearKind = ClearKind::Plain;
    bool isRow = false;
    ColorType color = ColorType::Orange;
    ColorType clearColor = ColorType::Orange;
    int score = 0;
    bool beingCleared = false;
    bool IsEmpty() const { return type == PieceType::Empty; }
};

/// A match: the tested piece first, then the pieces found in scan order.
using Match = std::vector<Piece*>;

/// What the board reports as it changes; the scene's board component turns these into objects.
class BoardObserver {
public:
    virtual ~BoardObserver() = default;
    /// A piece was made at its cell (row -1 for a new piece above the board); may adjust its capabilities.
    virtual void OnSpawned(Piece&) {}
    /// A piece starts moving to its (already updated) cell over `time` seconds.
    virtual void OnMoved(Piece&, float /*time*/) {}
    /// A new piece got its drawn colour.
    virtual void OnColored(Piece&) {}
    /// An Empty piece was taken off the board (its object goes).
    virtual void OnDestroyed(Piece&) {}
    /// A piece was cleared (score, popup, sound, removal); called before its cell is refilled.
    virtual void OnCleared(Piece&) {}
    /// A line piece fired along its row or column.
    virtual void OnLineFired(Piece&) {}
    /// A match of four or more was cleared.
    virtual void OnPraise() {}
};

enum class SwapCheck { Ignored, Accepted, Rejected };

class Board10 {
public:
    Board10(int xDim, int yDim, std::array<PieceKind, 6> kinds = DefaultPieceKinds(), int numColors = 6);
    Board10(const Board10&) = delete;
    Board10& operator=(const Board10&) = delete;

    const int xDim;
    const int yDim;
    /// Sweep direction of the refill; the refill toggles it after every step that moved something.
    bool inverse = false;
    /// Set when the level ends: no swap is accepted afterwards.
    bool gameOver = false;
    /// False while the board is cleared because no move is left.
    bool isPossibleMoves = true;
    /// Colours drawn for new pieces: 0 … numColors−1.
    int numColors;
    /// Where new pieces' colours come from: the process-wide source when null, a seeded stream of
    /// the play's own when the play is to be replayed (only the board draws from it).
    RandomStream* random = nullptr;
    /// Whether line clears write their log lines. Off for a replay on the server: the log sink is
    /// the scene's, one per process and not for worker threads.
    bool logs = true;

    void SetObserver(BoardObserver* observer) { observer_ = observer; }
    PieceKind& Kind(PieceType type) { return kinds_[static_cast<int>(type)]; }

    /// Places the initial pieces inside the board (others are skipped), then Empty pieces everywhere else.
    void Setup(const std::vector<PiecePosition>& initialPieces);

    bool InBounds(int x, int y) const { return x >= 0 && x < xDim && y >= 0 && y < yDim; }
    /// The piece in a cell; null outside the board.
    Piece* At(int x, int y) const;
    /// The piece, or null once it is gone.
    Piece* Get(PieceId id) const;

    /// Makes a piece of `type` in cell (x, y). The cell's previous occupant must be cleared or removed first.
    Piece& SpawnerNewPiece(int x, int y, PieceType type);
    /// One refill step; true if any piece moved or was created.
    bool FillStep(float moveTime);
    /// Refills and clears until nothing moves and no match is left; returns the rounds that cleared
    /// something.
    int Settle(float moveTime);

    /// The match `piece` would make standing at (newX, newY) on the board as it is; empty when none.
    Match GetMatch(const Piece& piece, int newX, int newY) const;
    /// Clears every match on the board; true if anything was cleared.
    bool ClearAllValidMatches();
    /// Clears one piece (its own clear runs), gives its cell an Empty piece and clears bubbles next to it.
    bool ClearPiece(int x, int y);
    void ClearObstacles(int x, int y);
    void ClearRow(int row);
    void ClearColumn(int column);
    /// Every piece of a colour; every piece for Any.
    void ClearColor(ColorType color);
    void ClearGrid();

    /// Whether swapping the pieces of the two cells makes a match; logs what it finds.
    bool CheckMove(int x1, int y1, int x2, int y2, bool log = true);
    /// Every swap the player could make that the board would accept, as hint texts; `log` writes
    /// the length of each match found.
    std::vector<std::string> CheckPossibleMoves(bool log = false);
    /// Whether CheckPossibleMoves would list any move (without making the texts).
    bool HasPossibleMove();

    static bool IsAdjacent(const Piece& a, const Piece& b);
    /// The swap test: exchanges the two in their cells (their x, y still name the old cells) and
    /// tells whether the swap stands; Ignored (nothing changed) when over or a piece cannot move.
    SwapCheck Swap(Piece& piece1, Piece& piece2);
    /// Accepted swap, first half: both pieces start moving to their new cells.
    void MoveSwapped(Piece& piece1, Piece& piece2, float moveTime);
    /// Accepted swap, second half: rainbow clears, the board's matches, then line pieces fire.
    void ResolveSwap(PieceId piece1, PieceId piece2);
    /// Rejected swap: the pieces go back to their cells (call after MoveSwapped).
    void UndoSwap(Piece& piece1, Piece& piece2, float moveTime);
    /// A swap without waits or refill (tests, benchmarks): accepted ones are resolved, rejected ones undone.
    SwapCheck SwapAndResolve(int x1, int y1, int x2, int y2);
    /// A whole swap without waits (tests, benchmarks): swap, resolve and settle; false when not accepted.
    bool SwapAndSettle(int x1, int y1, int x2, int y2);

    std::vector<Piece*> GetPiecesOfType(PieceType type) const;

    /// Empty when every cell holds one live piece naming that cell and no live piece is off the board.
    std::string CheckInvariants() const;
    /// True when a clearable piece stands in a run of three that has not been cleared.
    bool HasUnresolvedRun() const;
    /// The number of pieces alive (one per cell once nothing is in flight).
    int LivePieceCount() const { return liveCount_; }

private:
    Piece& Allocate(PieceType type);
    void Release(Piece& piece);
    void Place(Piece& piece, int x, int y) { cells_[x * yDim + y] = &piece; }
    void MovePiece(Piece& piece, int x, int y, float time);
    /// A piece falls (straight or diagonally) into an Empty cell; its own cell gets a new Empty piece.
    void FallInto(Piece& piece, Piece& gap, float moveTime);
    void RunClear(Piece& piece);
    bool Matches(const Piece* candidate, ColorType color) const;
    /// Pieces of `color` in a row from (fromX, fromY), not counting that cell.
    int Extent(int fromX, int fromY, int dx, int dy, ColorType color) const;
    /// The match finder: the match's length (0 for none), its pieces into `out` when given.
    size_t FindMatch(const Piece& piece, int newX, int newY, Match* out) const;

    std::array<PieceKind, 6> kinds_;
    std::vector<Piece*> cells_;
    std::deque<Piece> slots_;  // a deque keeps addresses stable as it grows
    std::vector<int32_t> free_;
    int liveCount_ = 0;
    Match scratch_;
    std::vector<std::pair<int, int>> cellScratch_;
    BoardObserver* observer_ = nullptr;
    BoardObserver silent_;
};
