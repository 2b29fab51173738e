/*
 * Holds the maze's rules apart from the scene's objects: the three maps and their geometry, the
 * draw, the points, the tilt maths and the ball bookkeeping. The maps feed both the cell searches
 * and the highest totals, so editing a map can also change the points bound. BallKeeper04 follows
 * the ball by its serial, from NewBall to Fall or Goal.
 */
#include "games/g04/MazeRules04.h"

#include <cmath>
#include <deque>

#include "engine/core/Assert.h"
#include "engine/core/Random.h"

Cell04 Maze04::At(CellPos04 p) const {
    // Cells outside the map read as wall, which also keeps rows_ from being indexed out of range.
    if (!Inside(p)) return Cell04::Wall;
    switch (rows_[p.row][p.col]) {
        case '#': return Cell04::Wall;
        case 'S': return Cell04::Start;
        case 'G': return Cell04::Goal;
        case 'O': return Cell04::Hole;
        case 'c': return Cell04::Coin;
        case 'D': return Cell04::Diamond;
        default: return Cell04::Floor;
    }
}

std::vector<CellPos04> Maze04::CellsOf(Cell04 kind) const {
    std::vector<CellPos04> cells;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (At({r, c}) == kind) cells.push_back({r, c});
    return cells;
}

CellPos04 Maze04::StartCell() const {
    const auto cells = CellsOf(Cell04::Start);
    GIOSTRA_ASSERT(cells.size() == 1, "a maze has one start");
    return cells.front();
}

CellPos04 Maze04::GoalCell() const {
    const auto cells = CellsOf(Cell04::Goal);
    GIOSTRA_ASSERT(cells.size() == 1, "a maze has one goal");
    return cells.front();
}

Vector3 Maze04::CellCentre(CellPos04 p) {
    // The map's middle cell lies at the origin: with 13 rows, row 6 gives x = 0 and row 0 gives x
    // = -6 cells.
    return Vector3((p.row - (kRows - 1) / 2.0f) * kCell, 0, (p.col - (kCols - 1) / 2.0f) * kCell);
}

CellPos04 Maze04::CellAt(Vector3 local) {
    // The inverse of CellCentre: the centre of row 2 is at x = -4 cells, and floor(-4 + 6.5) = 2.
    // Unlike a plain cast, floor sends a point just off the low edge to -1 rather than 0.
    return {static_cast<int>(std::floor(local.x / kCell + kRows / 2.0f)),
            static_cast<int>(std::floor(local.z / kCell + kCols / 2.0f))};
}

namespace {
bool Passable(Cell04 c) { return c != Cell04::Wall && c != Cell04::Hole; }
}  // namespace

// A breadth-first search, so the path has the fewest steps; it includes both ends, and is empty
// when an end is blocked or no way exists.
std::vector<CellPos04> Maze04::Path(CellPos04 from, CellPos04 to) const {
    if (!Inside(from) || !Passable(At(from)) || !Inside(to) || !Passable(At(to))) return {};
    std::array<int, kRows * kCols> previous;
    // -2 marks a cell not yet reached; -1 marks the start, where the walk back ends.
    previous.fill(-2);
    auto index = [](CellPos04 p) { return p.row * kCols + p.col; };
    std::deque<CellPos04> open{from};
    previous[index(from)] = -1;
    while (!open.empty()) {
        const CellPos04 p = open.front();
        open.pop_front();
        if (p == to) break;
        for (CellPos04 step : {CellPos04{1, 0}, CellPos04{-1, 0}, CellPos04{0, 1}, CellPos04{0, -1}}) {
            const CellPos04 n{p.row + step.row, p.col + step.col};
            if (!Inside(n) || !Passable(At(n)) || previous[index(n)] != -2) continue;
            previous[index(n)] = index(p);
            open.push_back(n);
        }
    }
    if (previous[index(to)] == -2) return {};
    std::vector<CellPos04> path;
    for (int i = index(to); i != -1; i = previous[i]) path.insert(path.begin(), {i / kCols, i % kCols});
    return path;
}

const std::array<Maze04, 3>& Mazes04() {
    static const std::array<Maze04, 3> mazes{
        Maze04(std::array<std::string_view, Maze04::kRows>{
            "#########",
            "#S..c...#",
            "#.###.#.#",
            "#.#c..#c#",
            "#.#.###.#",
            "#...O...#",
            "###.#.###",
            "#c..#..D#",
            "#.###.#.#",
            "#..O..#c#",
            "#.#.###.#",
            "#c#....G#",
            "#########"}),
        Maze04(std::array<std::string_view, Maze04::kRows>{
            "#########",
            "#S#c..D.#",
            "#.#.###.#",
            "#...#c..#",
            "###.#.###",
            "#c..O.#O#",
            "#.###.#.#",
            "#.O.#c..#",
            "#.#.#.###",
            "#.#.....#",
            "#.#####.#",
            "#c...O.G#",
            "#########"}),
        Maze04(std::array<std::string_view, Maze04::kRows>{
            "#########",
            "#S....#c#",
            "####.##.#",
            "#D.O....#",
            "#.####.##",
            "#......O#",
            "#.#.###.#",
            "#c#.#D..#",
            "#.#.#.###",
            "#..O#...#",
            "##.##.#.#",
            "#c....#G#",
            "#########"}),
    };
    return mazes;
}

// Of the nine draws, three pick maze 0, four maze 1 and two maze 2.
int MazeOfDraw04(int a) {
    if (a <= 2) return 0;
    if (a <= 6) return 1;
    return 2;
}

int DrawMaze04() { return Random::Range(0, 9); }

int PercentPoints04(int amount, int percentPoints) {
    // A percentage of 0 leaves the amount as it is rather than wiping it out; 160 points at 150
    // give 240.
    if (percentPoints == 0) return amount;
    const float scaled = static_cast<float>(amount) * static_cast<float>(percentPoints) * 0.01f;
    // nearbyint under the default rounding mode: halves go to the even neighbour.
    return static_cast<int>(std::nearbyint(scaled));
}

Quaternion TiltTarget04(Vector3 acc, float maxTiltAngle, float sensitivity) {
    // Each axis is clamped after scaling: acc.x 0.5 with sensitivity 4 gives 2, cut to 1, so the
    // target turns by maxTiltAngle and no further.
    const float ax = acc.x * sensitivity;
    const float ay = acc.y * sensitivity;
    return math::Euler(maxTiltAngle * std::clamp(ax, -1.0f, 1.0f), 0, maxTiltAngle * std::clamp(ay, -1.0f, 1.0f));
}

Quaternion Nlerp04(Quaternion a, Quaternion b, float t) {
    t = math::Clamp01(t);
    // A quaternion and its negative are the same rotation; flipping b makes the blend take the
    // shorter way round.
    if (glm::dot(a, b) < 0) b = -b;
    const Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    return glm::normalize(q);
}

int BallKeeper04::NewBall() {
    if (inPlay_ != 0 || goalReached_) return 0;
    inPlay_ = ++made_;
    return inPlay_;
}

bool BallKeeper04::Fall(int serial) {
    if (serial == 0) return false;
    if (serial == inPlay_) {
        inPlay_ = 0;
        return true;
    }
    // A ball waiting at the goal can still fall, but goalReached_ stays set, so no new ball
    // follows.
    if (serial == atGoal_) {
        atGoal_ = 0;
        return true;
    }
    return false;
}

bool BallKeeper04::Goal(int serial) {
    if (goalReached_ || serial == 0 || serial != inPlay_) return false;
    goalReached_ = true;
    atGoal_ = serial;
    inPlay_ = 0;
    return true;
}

long long HighestTotal04(const Maze04& m, int percentPoints, float clockSeconds) {
    // Each award is rounded by itself, as in play, before multiplying. Maze 0 at 100 with a 60 s
    // clock gives 6 × 160 + 5000 + 10000 + 600 = 16560.
    const long long points = static_cast<long long>(m.Count(Cell04::Coin)) * PercentPoints04(kCoinPoints04, percentPoints) +
                             static_cast<long long>(m.Count(Cell04::Diamond)) *
                                 PercentPoints04(kDiamondPoints04, percentPoints) +
                             PercentPoints04(kGoalPoints04, percentPoints);
    return points + static_cast<long long>(std::trunc(clockSeconds * 100.0f * 0.1f));
}

long long HighestTotal04(int percentPoints, float clockSeconds) {
    // Starting at 0 keeps the bound from going negative.
    long long best = 0;
    for (const Maze04& m : Mazes04()) best = std::max(best, HighestTotal04(m, percentPoints, clockSeconds));
    return best;
}
