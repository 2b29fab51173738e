#pragma once
// The coin drop game's rules as plain code, with no scene behind them: what each coin is worth,
// the percent scaling of the roll, the random layout of the board's coins, one ball's tally from
// its coins to its slot, the play's running total and what is stored for the hub, and the
// stuck-ball watch that lands a ball the board cannot bring down. The components (Ball06Script,
// Bonus06Script, CoinsAndDiamonds06Script, PnlPunteggioIndividuale06Script…) call these; the
// tests and the benchmark drive them directly.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

/// The kinds of coin on the board, by the name of the object the ball touches.
enum class CoinKind06 { Green, Blue, Yellow, Red, Diamond };

/// Which sound list a taken coin plays.
enum class CoinSound06 { Collisioni, Diamante, CoinRosso };

/// One line of the coin table.
struct CoinRule06 {
    CoinKind06 kind;
    /// The object's name that decides the kind ("CoinGreen"…).
    const char* name;
    /// Points before the percent scaling (negative for the red coin).
    int points;
    /// Colour of the point text shown where the coin was.
    Color colour;
    CoinSound06 sound;
};

/// The coin table, green … diamond.
const std::vector<CoinRule06>& CoinTable06();
/// The line of a touched object's name, or none for an object that is not a coin.
const CoinRule06* FindCoinRule06(std::string_view objectName);
/// The line of a kind.
const CoinRule06& CoinRuleOf06(CoinKind06 kind);

/// A table value under the roll's percentage: unchanged at 0, otherwise value × percent × 0.01
/// in single precision, rounded to the nearest integer with halves to the even neighbour.
int PercentPoints06(int value, int percentPoints);

/// How many coins of a kind the layout puts on the board, in the order it places them.
struct LayoutStep06 {
    CoinKind06 kind;
    int count;
};
/// Red, yellow, blue, then diamonds; every other spot keeps its green coin.
inline constexpr LayoutStep06 kLayoutOrder06[] = {
    {CoinKind06::Red, 9}, {CoinKind06::Yellow, 18}, {CoinKind06::Blue, 28}, {CoinKind06::Diamond, 3}};
/// Spots the layout can fill before none is left green.
inline constexpr int kLaidOutCoins06 = 9 + 18 + 28 + 3;

/// The kind of every spot of a board with `spots` spots, all green before the layout: each
/// placed coin takes a spot drawn uniformly from the free ones (the process's random source); a
/// kind stops early when no spot is left.
std::vector<CoinKind06> LayOutCoins06(int spots);

/// One ball from its release to its slot: the points of the coins it took, and the one slot it
/// counts in.
class BallTally06 {
public:
    /// Adds a taken coin's points (scaled by the roll's percentage) and returns them.
    int Take(const CoinRule06& coin, int percentPoints);
    /// The ball reaches a slot with this multiplier. True only the first time: a ball that
    /// bounces back into its slot or on into another one has already been counted.
    bool Land(int multiplier);
    bool HasLanded() const { return multiplier_.has_value(); }
    /// The coins' points so far (may be negative).
    int Points() const { return points_; }
    /// The slot's multiplier, or 1 before the ball has landed.
    int Multiplier() const { return multiplier_.value_or(1); }

private:
    int points_ = 0;
    std::optional<int> multiplier_;
};

/// The play's running total over its balls and what the hub receives.
struct PlayScore06 {
    /// The running total after a ball: it goes down for a ball with negative points.
    static int AfterBall(int total, int ballPoints, int multiplier) { return total + ballPoints * multiplier; }
    /// The total stored for the hub: the running total and the extra points (never below 0
    /// themselves), never below 0, since the backend refuses a negative result and the play
    /// would be lost.
    static int Stored(int total, int extraPoints);
    /// The highest total a play can reach on a board of `spots` coin spots whose best slot
    /// multiplies by `bestMultiplier`, at the roll's percentage, with `clockSeconds` on the clock
    /// (ten extra points per second left): every positive coin taken by a ball that lands in the
    /// best slot, and the whole clock left.
    static long long HighestTotal(int spots, int bestMultiplier, int percentPoints, float clockSeconds);
};

/// Watches a falling ball for a fall that never ends: a ball that has gone no lower for
/// `stallSeconds` is nudged hard once; one still stuck `landSeconds` later, or one that has left
/// the board, is landed in the nearest slot. Time is game time (frozen with the play).
class StuckBallWatch06 {
public:
    enum class Action { None, Nudge, Land };

    /// Seconds without progress before the hard nudge.
    float stallSeconds = 10;
    /// Seconds after the nudge before the ball is landed.
    float landSeconds = 3;
    /// How much lower than its lowest point so far the ball must get to count as progress (world units).
    float progressStep = 0.05f;

    /// One frame of a falling ball at height `y`; `onBoard` is false once it has left the board.
    Action Step(float dt, float y, bool onBoard);
    /// Forgets the ball (a new one starts falling).
    void Reset();
    bool Nudged() const { return nudged_; }

private:
    std::optional<float> lowest_;
    float stalled_ = 0;
    bool nudged_ = false;
    bool done_ = false;
};

/// The slot whose centre is nearest to `x` among the centres given (index), or −1 when none.
int NearestSlot06(const std::vector<float>& slotCentres, float x);
