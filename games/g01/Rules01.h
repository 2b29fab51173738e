#pragma once
// The lane runner's rules as plain code, with no scene behind them: the scoring of a strike, the
// run's distance, the lanes and swipes, the world's speed blends and the spawner's draws. The
// components of games/g01 hold the scene objects and call these; tests and the benchmark drive
// them directly.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace lane01 {

// ---------------------------------------------------------------- scoring

/// Which sound a strike plays.
enum class StrikeSound { Anelli, QuadratoRosso, BonusPubblicita };

/// What striking an item of one type is worth.
struct ItemScore {
    std::string_view type;  ///< the item mover's `typeObstacle`
    int points;             ///< before the play's percentage
    Color color;            ///< of its score text
    StrikeSound sound;
};

/// The item type's score, or none for a body of any other type (it scores nothing).
std::optional<ItemScore> ScoreOf(std::string_view typeObstacle);

/// `points` scaled by the play's percentage: unchanged at 0, otherwise points × percent × 0.01 in
/// single precision, rounded to the nearest integer with halves to the even one.
int ScaledPoints(int points, int percentPoints);

/// The score text of a strike: "-200" for a penalty, "+ 1250" otherwise.
std::string ScoreText(int points);

/// The anchored x of a score text for an item at world x: −300 left of the middle, 0 on it,
/// 300 right of it.
float ScoreTextX(float itemX);

/// Adds `amount` to `total` when the sum stays ≥ 0 and answers true; a penalty that would take
/// the total below 0 is dropped whole (false, `total` unchanged).
bool AddToTotal(int& total, int amount);

/// Extra points for `timeLeft` seconds: 100 a second, truncated toward zero, never below 0 (the
/// backend refuses a negative result, so a clock run out to a hair below 0 must not cost points).
int ExtraPoints(float timeLeft);

// ---------------------------------------------------------------- the run

/// Units of a play.
inline constexpr float kDistanceToTarget = 800;
/// Distance at which the finish line is placed, and the z it is placed at.
inline constexpr float kDistanceFinishLine = 700;
inline constexpr float kFinishLineZ = 100;
/// World speeds, units per second.
inline constexpr float kNormalSpeed = 15;
inline constexpr float kTurboSpeed = 30;
inline constexpr float kCollisionSpeed = 2;

/// The distance covered in a play and what it triggers.
struct Run {
    float distanceTravelled = 0;
    bool finishLinePlaced = false;

    struct Step {
        bool placeFinishLine = false;  ///< this step reached the finish line's distance
        bool gameOver = false;         ///< the distance of a play is covered (every step after)
    };
    /// Advances by `speed` × `dt`.
    Step Advance(float speed, float dt);
    /// Fill of the distance bar, 0 … 1 and beyond.
    float Fill() const { return distanceTravelled / kDistanceToTarget; }
};

// ---------------------------------------------------------------- lanes and swipes

/// Lane spacing: the lanes lie at −1.2, 0 and 1.2.
inline constexpr float kLaneSpacing = 1.2f;

/// The lane after a change by `direction` from `currentLane`, or none when it would leave the
/// three lanes.
std::optional<float> ChangeLane(float currentLane, float direction);

/// What a held pointer says, `d` being its travel since the press over the screen width.
enum class Swipe { None, Vertical, Left, Right };
/// A travel of more than 1 % of the width is a swipe: vertical when it is mostly up or down.
Swipe ClassifySwipe(Vector2 start, Vector2 now, float screenWidth);

/// `from` moved toward `to` by at most `maxStep`, reaching it exactly.
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep);

/// Units per second of a lane change.
inline constexpr float kLaneChangeSpeed = 2.5f;

// ---------------------------------------------------------------- speed blends

/// A blend of the world's speed from `a` to `b` over `d` seconds, stepped once a frame: the
/// progress grows by dt ÷ d and the value is a + (b − a) × progress clamped; the blend ends on the
/// first step at which the progress was already complete, so the last value is exactly b.
struct SpeedBlend {
    float a = 0, b = 0, d = 1;
    double progress = 0;
    /// This frame's value; none once the blend is over.
    std::optional<float> Step(float dt);
};

/// The ease-in-out curve from 0 at 0 to 1 at 1 with flat ends (3t² − 2t³), `t` clamped.
float EaseInOut(float t);

// ---------------------------------------------------------------- spawning

/// The spawner's random draws: values on 0 … 1 and integers in [min, max).
struct Draws {
    std::function<float()> value;
    std::function<int(int, int)> range;
    /// Draws from the process's seeded random source.
    static Draws FromRandom();
};

enum class ItemColor { Red, Green, Yellow, Blue };
/// "Red", "Green", "Yellow" or "Blue".
const char* ColorName(ItemColor color);

/// What one round of the spawn loop does.
struct Round {
    enum Kind { Nothing, Bonus, Item, Enemy } kind = Nothing;
    ItemColor color = ItemColor::Red;  ///< Item
    float x = 0;                       ///< Bonus and Item: the lane's x
    int sponsorImage = -1;             ///< Bonus: the sponsor image it shows, −1 for the template's own
};

/// The spawner's draw rules and counters.
struct SpawnRules {
    /// Seconds between bonus items, and the most of them in a play.
    static constexpr float kBonusInterval = 9;
    static constexpr int kMaxActions = 3;
    /// Seconds between enemies.
    static constexpr float kEnemyInterval = 1.5f;
    /// Items of a colour before it runs out, and the total from which every item is red.
    static constexpr int kMaxYellow = 20, kMaxBlue = 20, kMaxGreen = 27, kRedTotal = 38000;
    /// Sponsor images a play has.
    static constexpr int kSponsorImages = 3;

    int counterYellow = 0, counterBlue = 0, counterGreen = 0;
    int actionCounter = 0;
    int valueAdvertising = 0;
    double lastActionTime = 0;
    double lastElseTime = 0;
    bool canEnterElse = true;
    /// Item rounds so far (the play manager's `counter`).
    int counter = 0;

    /// One round at game time `now` with the play's `total`.
    Round Next(Draws& draws, double now, int total);
    /// The colour of a coloured item: the two draws of the round and the counters.
    ItemColor DrawColor(Draws& draws, int total);
};

/// Lane x by index 0, 1, 2.
float LaneX(int index);

}  // namespace lane01
