#pragma once
// The tilting maze's rules as plain code, with no scene behind them: the three mazes as grids, the
// maze draw, the points of a coin, a diamond and the goal under the roll's percentage, the board's
// tilt from the acceleration, the one-ball-at-a-time keeper of holes and goal, the shortest way
// through a maze (for the bot) and the highest totals for the server's plausibility bound.
// The components (GameManager04Script, TiltingPlane04Script, the triggers) call these; the tests
// and the benchmark drive them directly.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

/// What a cell of a maze grid holds.
enum class Cell04 { Floor, Wall, Start, Goal, Hole, Coin, Diamond };

/// A cell by row (0 at the top of the screen) and column (0 at the left).
struct CellPos04 {
    int row = 0, col = 0;
    bool operator==(const CellPos04&) const = default;
};

/// One maze: a grid of rows drawn as text, one character a cell:
/// '#' wall, '.' floor, 'S' the start, 'G' the goal, 'O' a hole, 'c' a coin, 'D' a diamond.
class Maze04 {
public:
    static constexpr int kRows = 13;
    static constexpr int kCols = 9;
    /// World units of a cell's side.
    static constexpr float kCell = 1.0f;

    explicit constexpr Maze04(std::array<std::string_view, kRows> rows) : rows_(rows) {}

    Cell04 At(CellPos04 p) const;
    bool Inside(CellPos04 p) const { return p.row >= 0 && p.row < kRows && p.col >= 0 && p.col < kCols; }
    /// The cells that hold `kind`, row by row.
    std::vector<CellPos04> CellsOf(Cell04 kind) const;
    CellPos04 StartCell() const;
    CellPos04 GoalCell() const;
    int Count(Cell04 kind) const { return static_cast<int>(CellsOf(kind).size()); }

    /// The centre of a cell on the board's floor, in the board's own axes: rows run along +x (down
    /// the screen), columns along +z (to the right), the floor's top at y = 0.
    static Vector3 CellCentre(CellPos04 p);
    /// The cell under a point in the board's own axes (it may lie outside the grid).
    static CellPos04 CellAt(Vector3 local);

    /// The shortest way from `from` to `to` over cells that are neither walls nor holes (first
    /// cell `from`, last `to`); empty when there is none.
    std::vector<CellPos04> Path(CellPos04 from, CellPos04 to) const;
    /// The shortest way from `from` to the goal.
    std::vector<CellPos04> PathToGoal(CellPos04 from) const { return Path(from, GoalCell()); }
    /// Whether `to` can be reached from the start without crossing a wall or a hole.
    bool Reachable(CellPos04 to) const { return !Path(StartCell(), to).empty(); }

private:
    std::array<std::string_view, kRows> rows_;
};

/// The three mazes, by index.
const std::array<Maze04, 3>& Mazes04();

/// The maze of a draw `a` (a whole number 0 … 8): 0–2 maze 0, 3–6 maze 1, 7–8 maze 2.
int MazeOfDraw04(int a);
/// Draws a whole number uniformly from 0 to 8 (the process's random source).
int DrawMaze04();

/// Points before the roll's percentage.
inline constexpr int kCoinPoints04 = 160;
inline constexpr int kDiamondPoints04 = 5000;
inline constexpr int kGoalPoints04 = 10000;

/// A value under the roll's percentage: unchanged at 0, otherwise value × percent × 0.01 in
/// single precision, rounded to the nearest integer with halves to the even neighbour.
int PercentPoints04(int amount, int percentPoints);

/// The board's target rotation for an acceleration `acc` (in g): Euler angles
/// (maxTilt × clamp(acc.x × sensitivity, −1, 1), 0, maxTilt × clamp(acc.y × sensitivity, −1, 1)).
Quaternion TiltTarget04(Vector3 acc, float maxTiltAngle, float sensitivity);
/// Normalised interpolation from `a` toward `b` by `t` clamped to 0 … 1, the shorter way round.
Quaternion Nlerp04(Quaternion a, Quaternion b, float t);

/// One ball at a time. Every ball gets a serial; a hole takes the ball in play once, and owes one
/// new ball unless the goal has been reached; the goal counts once. A second report of a ball that
/// is already gone (two holes in one step, or the goal's wait ending after a hole took it) changes
/// nothing.
class BallKeeper04 {
public:
    /// A new ball's serial (from 1), or 0 when a ball is still in play or the goal was reached.
    int NewBall();
    /// A hole touched ball `serial`: true when it was the ball in play or the ball at the goal
    /// (it is now gone); false for a ball already gone.
    bool Fall(int serial);
    /// Ball `serial` touched the goal: true the first time, for the ball in play only.
    bool Goal(int serial);
    /// The ball in play (0 when none).
    int InPlay() const { return inPlay_; }
    bool GoalReached() const { return goalReached_; }
    /// Balls made so far.
    int Made() const { return made_; }

private:
    int made_ = 0;
    int inPlay_ = 0;
    int atGoal_ = 0;
    bool goalReached_ = false;
};

/// The highest total of a play in maze `m`: every coin and diamond, the goal, and the extra points
/// of a full clock (ten per second of `clockSeconds`).
long long HighestTotal04(const Maze04& m, int percentPoints, float clockSeconds = 60);
/// The highest total over the three mazes.
long long HighestTotal04(int percentPoints, float clockSeconds = 60);
/// The shortest time from the scene's start to the hub being loaded, seconds: 3 s of start picture,
/// 2 s from the goal to the final panel, and the panel's 2 + 1.2 s before the extra points, 0.5 s
/// of their count, 1 s and 0.5 s before the hub (the ball's own way to the goal not counted).
inline constexpr float kShortestPlaySeconds04 = 3 + 2 + 2 + 1.2f + 0.5f + 1 + 0.5f;
/// The highest points per second of play the rules can give at a percentage.
inline double HighestPointsPerSecond04(int percentPoints) {
    return static_cast<double>(HighestTotal04(percentPoints)) / kShortestPlaySeconds04;
}
