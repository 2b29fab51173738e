#pragma once
// SnakeField11: the snake game's rules as plain data, with no scene behind it.
//
// The field is a grid of cells of Metrics::node world units, cell (0, 0) at the world origin.
// It holds the snake (head first), the fruits, bombs and the gift box, the walls and the count of
// fruits eaten, and decides every contact: a pair of things that starts to share a cell is one
// contact, as a trigger's enter would be; things that keep sharing a cell touch only once. The
// scene's components own one field (through the play manager), carry out its steps on their
// timers, and turn what the two observers hear into objects, sounds, popups and points.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "games/g11/Snake11Types.h"

class PlayLog11;

/// A cell of the field; world position = (x, y) × Metrics::node.
struct Cell11 {
    int x = 0;
    int y = 0;
    bool operator==(const Cell11&) const = default;
};

/// The world position of a cell's centre (z = 0).
Vector3 CellToWorld(Cell11 cell);
/// The cell a world position lies in (rounded to the nearest cell).
Cell11 WorldToCell(Vector3 position);

/// floor(value ÷ factor) × factor.
float RoundToNearest(float value, float factor);
/// ceil(value ÷ factor) × factor.
float RoundToNearestOutward(float value, float factor);

/// The walls' distance from the centre, in cells: a wall lies on the field's outermost column
/// or row, and a head there touches it.
struct Walls11 {
    int x = 14;  ///< the left wall is at −x, the right at +x
    int y = 28;  ///< the bottom wall is at −y, the top at +y
    float X() const { return x * Metrics::node; }
    float Y() const { return y * Metrics::node; }
};
/// The walls for a camera at distance 10: the half size of its view (vertical field of view in
/// degrees, aspect = width ÷ height), rounded down to whole cells.
Walls11 WallsForView(float verticalFieldOfView, float aspect);
/// The position a body beyond a wall reappears at: past the right wall it is on the left wall,
/// and so on; z unchanged. `walls` are world coordinates (x, y) of the right and top walls.
Vector3 WrapPosition(Vector3 position, Vector2 walls);

/// True when `requested` is the reverse of `heading` (a turn the snake refuses).
bool IsReversal(PlayerDirection heading, PlayerDirection requested);
/// One step in a direction, in cells; (0, 0) for Count and None.
Cell11 StepOf(PlayerDirection direction);
/// The head's Euler angles (degrees) for a heading; none (0, 0, 0) for Count and None.
Vector3 HeadEulerAngles(PlayerDirection direction);

/// A coordinate on the cell grid in min … max not yet in `used` (added to it); when none is
/// found in 99 draws the last draw is returned without being added, with a log line (when `logs`).
/// Drawn from `random`, or from the process-wide source when it is null.
float GetUniqueRandomValue(float min, float max, std::vector<float>& used, RandomStream* random = nullptr,
                           bool logs = true);
/// The product of a new fruit: about 30, 30, 20 and 20 in 100 for Obj00 … Obj03 (drawn as above).
FruitType DrawFruitType(RandomStream* random = nullptr);
/// The segment template a fruit grows: Obj01 … Obj03 their own, anything else Obj00's.
FruitType TailTypeOf(FruitType fruit);

enum class PickUpKind { Coin, Obstacle, Bonus };

/// Names a pick-up; stale once the pick-up is gone (its slot's generation moved on).
struct PickUpId {
    int32_t index = -1;
    uint32_t generation = 0;
    bool operator==(const PickUpId&) const = default;
};

struct PickUp11 {
    PickUpId id;
    PickUpKind kind = PickUpKind::Coin;
    Cell11 cell;
    FruitType fruitType = FruitType::Obj00;
    /// Only an active pick-up touches anything (a bomb of a pair waits a moment inactive).
    bool active = true;
};

/// Why a pick-up left the field.
enum class Removal {
    Eaten,      ///< a fruit under the head
    Cleared,    ///< every fruit and bomb goes when a new pair is laid
    Relocated,  ///< it touched the tail or the gift box (or the gift box touched a pick-up) and went elsewhere
    Taken,      ///< the gift box under the head
};

/// What the snake's side of the scene hears (the player controller).
class SnakeObserver11 {
public:
    virtual ~SnakeObserver11() = default;
    /// The snake moved one step (the nodes are in their new cells).
    virtual void OnStepped(bool /*wrapped*/) {}
    /// A segment was added at the end of the tail, showing the template of `tailType`.
    virtual void OnSegmentGrown(FruitType /*tailType*/) {}
    /// The head ate a fruit (already off the field).
    virtual void OnCoinEaten(const PickUp11&) {}
    /// The head touched a wall, a bomb or a segment (`tag` is the other's), at `where` (the other's position).
    virtual void OnHit(const char* /*tag*/, Vector3 /*where*/) {}
    /// The head took the gift box (already off the field).
    virtual void OnBonusTaken(const PickUp11&) {}
};

/// What the pick-ups' side of the scene hears (the play manager).
class PickUpObserver11 {
public:
    virtual ~PickUpObserver11() = default;
    virtual void OnPlaced(const PickUp11&) {}
    virtual void OnActivated(const PickUp11&) {}
    virtual void OnRemoved(const PickUp11&, Removal) {}
    /// A fruit and a bomb were laid; the bomb waits inactive until ActivatePickUp.
    virtual void OnPairLaid(PickUpId /*fruit*/, PickUpId /*bomb*/) {}
    /// A grown segment counted one more fruit eaten.
    virtual void OnItemsTaken(int /*itemsTaken*/) {}
};

/// The designer values the field plays by.
struct FieldConfig11 {
    /// The area pick-ups are placed in, world units.
    float minX = -0.9f;
    float maxX = 0.9f;
    float minY = -1.2f;
    float maxY = 1.55f;
    /// Fruits that end the play.
    int itemsToTake = 30;
    Walls11 walls;
};

class SnakeField11 {
public:
    FieldConfig11 config;
    /// Whether the field writes its development log lines (a replay on the server writes none).
    bool logs = true;

    // The snake.
    /// The head first, then the segments from front to back.
    std::vector<Cell11> nodes;
    PlayerDirection direction = PlayerDirection::Right;
    /// Grow one segment at the next step.
    bool createNodeAtTail = false;
    /// The template of the next segment to grow.
    FruitType tailPrefab = FruitType::Obj00;

    // The pick-ups.
    /// Fruits eaten and grown.
    int itemsTaken = 0;
    /// Coordinates used since the last fruit was eaten.
    std::vector<float> generatedXValues;
    std::vector<float> generatedYValues;

    void SetSnakeObserver(SnakeObserver11* snake) { snakeObserver_ = snake; }
    void SetPickUpObserver(PickUpObserver11* pickUps) { pickUpObserver_ = pickUps; }
    /// Draws where pick-ups land and what they show from a source of the field's own, seeded with
    /// `seed`, so that the play replays from the seed; without one the process-wide source draws.
    void UseSeed(uint32_t seed) { random_.emplace(seed); }
    bool Seeded() const { return random_.has_value(); }
    /// Where the operations the scene asks of the field are written as they run (null: nowhere).
    /// What the field does inside one of them (the step of a turn, the contacts of a step, the
    /// pick-ups a fruit brings) is not written: a replay does it again.
    void SetRecorder(PlayLog11* log) { recorder_ = log; }
    PlayLog11* Recorder() const { return recorder_; }

    /// Heading right with the head at `head` and two segments behind it (to its left).
    void InitPlayer(Cell11 head);
    /// Steers: a reversal is refused (false); any other direction is taken with one step at once.
    bool SetInputDirection(PlayerDirection dir);
    /// One step: the head moves on (and wraps past a wall), the segments follow cell by cell, a
    /// pending segment grows at the end and counts its fruit, then the contacts are settled.
    void Move();

    /// A new pick-up set. A fruit set clears every fruit and bomb and lays a fruit and a bomb,
    /// unless the fruit just eaten is the last one (`replacesFruit`: the set takes the place of a
    /// fruit that moved away, so it is always laid). Otherwise one bomb, active at once.
    void InstatiatePichUp(bool isCoin, bool replacesFruit = false);
    /// The gift box, at a free place.
    void InstantiateBonus();
    /// A pick-up at a given cell (the placements above draw the cell; tests name it).
    const PickUp11& PlaceAt(PickUpKind kind, Cell11 cell, FruitType type = FruitType::Obj00, bool active = true);
    /// Makes a waiting bomb touchable; false (nothing done) when it is gone or already touchable.
    bool ActivatePickUp(PickUpId id);
    void ClearGeneratedXYValues();

    /// The pick-up, or null once it is gone.
    const PickUp11* Get(PickUpId id) const;
    /// The live pick-ups, in slot order.
    std::vector<const PickUp11*> PickUps() const;
    /// The live pick-ups of one kind.
    std::vector<const PickUp11*> PickUps(PickUpKind kind) const;
    int ItemsLeft() const { return config.itemsToTake - itemsTaken; }
    /// Settles the contacts that started since the last time (done by every step; public for the
    /// scene's physics step, which picks up what was laid between steps). True when one started.
    bool DetectContacts();

private:
    // A thing on the field, for contacts: the head, segment i, wall side s, pick-up slot i.
    enum class Thing : uint8_t { Head, Segment, Wall, PickUp };
    struct Key {
        Thing thing;
        int32_t index;
        uint32_t generation;
        auto operator<=>(const Key&) const = default;
    };
    struct Pair {
        Key a, b;
        auto operator<=>(const Pair&) const = default;
    };
    std::vector<Pair> Overlaps() const;
    void Handle(const Pair& pair);
    void HeadContact(const Key& other);
    /// A pick-up touched by the tail or the gift box (or the gift box touching one) goes elsewhere.
    void Relocate(PickUp11 self);
    bool Alive(const Key& key) const;
    Key KeyOf(const PickUp11& p) const { return {Thing::PickUp, p.id.index, p.id.generation}; }
    const PickUp11& Place(PickUpKind kind, FruitType type, bool active);
    void Remove(PickUpId id, Removal why);
    void EatCoin(PickUp11 fruit);
    void GrowSegment();
    void ItemsTaken();
    Vector3 WallPosition(int side) const;
    /// Counts the operations under way: only the outermost one is recorded.
    struct Nested {
        explicit Nested(int& depth) : depth_(depth) { ++depth_; }
        ~Nested() { --depth_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;
        int& depth_;
    };
    PlayLog11* Record() const { return depth_ == 0 ? recorder_ : nullptr; }
    RandomStream* Draws() { return random_ ? &*random_ : nullptr; }

    struct Slot {
        PickUp11 pickUp;
        bool live = false;
    };
    std::vector<Slot> slots_;
    std::vector<Pair> touching_;  // sorted
    bool detecting_ = false;
    std::optional<RandomStream> random_;
    PlayLog11* recorder_ = nullptr;
    int depth_ = 0;
    SnakeObserver11* snakeObserver_ = nullptr;
    PickUpObserver11* pickUpObserver_ = nullptr;
};
