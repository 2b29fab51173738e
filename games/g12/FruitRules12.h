#pragma once
// The fruit-picking rules that need no scene: the fruits still to grab, the spawner's draws (how
// many objects a batch brings, where, fruit or stone, and the wait to the next batch), the row a
// spawn point draws in, and the hand's red flash. The scene's components read them.
#include <optional>
#include <vector>

/// Fruits a play asks for.
inline constexpr int kItemsInitials12 = 20;

/// The fruits of one play: how many must be grabbed and how many still are to be.
class Harvest12 {
public:
    explicit Harvest12(int initials = kItemsInitials12) : itemsInitials(initials), itemsRemaings(initials) {}

    /// Fruits to grab in the play.
    int itemsInitials;
    /// Fruits still to grab (itemsInitials − fruits grabbed), never below 0.
    int itemsRemaings;

    /// Fruits grabbed so far.
    int ItemsTaken() const { return itemsTaken_; }
    /// Recomputes the fruits still to grab (after itemsInitials was set).
    void Recount();
    /// Taps still count: some fruit is left to grab.
    bool IsOpen() const { return itemsRemaings > 0; }
    /// A grabbed fruit; true when it was the last one. Once none is left nothing more counts.
    bool TakeFruit();

private:
    int itemsTaken_ = 0;
};

/// One object of a batch: which spawn point it pops up at and whether it is a fruit.
struct SpawnSlot12 {
    int point = 0;
    bool isTarget = false;
    bool operator==(const SpawnSlot12&) const = default;
};

/// Most objects one batch brings.
inline constexpr int kMaxBatch12 = 4;

/// One batch from the process's random source: 1 … 4 objects (no more than there are points), at
/// different points, each a fruit when its uniform draw in [0, 1] is ≤ `probabilitySpawnTarget`.
std::vector<SpawnSlot12> DrawBatch12(int pointCount, float probabilitySpawnTarget);

/// The wait after a batch: uniform in [minSeconds, maxSeconds].
float DrawSpawnWait12(float minSeconds, float maxSeconds);

/// How an object at a spawn point's row is drawn: the sorting order of its sprite and how far it
/// moves along z (negative: toward the camera).
struct DrawingRow12 {
    int sortingOrder = 0;
    float zShift = 0;
    bool operator==(const DrawingRow12&) const = default;
};

/// How far a spawn point's world y may stray from its row's and still be in it: a moved parent
/// leaves a few float units of error in the world y.
inline constexpr float kRowTolerance12 = 1e-3f;

/// The row of a spawn point at world `y`: −1.83 (front: order 4, 0.01 toward the camera), −1.07
/// (order 3), −0.48 (back: order 2, 0.01 away); none for any other y (the object keeps its order).
std::optional<DrawingRow12> DrawingRowAt12(float y);

/// Whether the hand shows its flashing colour `elapsed` seconds into a flash of `frequency`
/// flashes per second: the first half of each period shows the original colour.
bool HandShowsFlashColour12(float elapsed, float frequency);
