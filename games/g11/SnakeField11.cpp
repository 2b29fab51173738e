/*
 * Runs the snake's board on whole cells and settles what each step causes. A turn steps at once
 * through Move, which shifts the nodes, grows a waiting segment and calls DetectContacts. That
 * compares the present overlaps with those in touching_ and handles just the new ones, whose
 * handlers lay, move or remove pick-ups and tell the observers. InitPlayer has to come before the
 * first Move. Entry points that write to the play log ask Record() for it before their Nested
 * counts the call in depth_, and random draws keep a fixed order so that a seed gives the same
 * field again.
 */
#include "games/g11/SnakeField11.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "games/g11/PlayLog11.h"
#include "games/g11/Tags11Script.h"

Vector3 CellToWorld(Cell11 cell) { return {cell.x * Metrics::node, cell.y * Metrics::node, 0}; }

// Rounds to the nearest cell, because a position that went through floats may divide to 2.9999998,
// which a plain cast would turn into 2 instead of 3.
Cell11 WorldToCell(Vector3 position) {
    return {static_cast<int>(std::lround(position.x / Metrics::node)),
            static_cast<int>(std::lround(position.y / Metrics::node))};
}

float RoundToNearest(float value, float factor) { return std::floor(value / factor) * factor; }
float RoundToNearestOutward(float value, float factor) { return std::ceil(value / factor) * factor; }

Walls11 WallsForView(float verticalFieldOfView, float aspect) {
    // The view's half size at distance 10, in whole cells: a wall never stands outside the view.
    const double t = std::tan(0.5 * verticalFieldOfView * math::kDeg2Rad);
    // The tangent undoes the arctangent, so w is simply aspect × t. For 60° and 9:16, t is 0.577
    // and w 0.325, which gives walls at 16 and 28 cells.
    const double w = std::tan(std::atan(aspect * t));
    // A hair of slack keeps an exact multiple (a view 10 wide, 50 cells) from flooring to the cell
    // below through rounding.
    constexpr double kSlack = 1e-6;
    // Must equal Metrics::node, which turns these cell counts back into world units.
    constexpr double kCell = 0.2;
    return {static_cast<int>(std::floor(w * 10 / kCell + kSlack)),
            static_cast<int>(std::floor(t * 10 / kCell + kSlack))};
}

// Works in world units, each axis by itself. A point exactly on a wall stays, and one beyond it
// lands on the opposite wall with the overshoot dropped: x = 3.4 with walls at 3.2 becomes -3.2.
Vector3 WrapPosition(Vector3 p, Vector2 walls) {
    if (p.x > walls.x) p.x = -walls.x;
    else if (p.x < -walls.x) p.x = walls.x;
    if (p.y > walls.y) p.y = -walls.y;
    else if (p.y < -walls.y) p.y = walls.y;
    return p;
}

// Asking for the present heading again is not a reversal, so SetInputDirection accepts it and the
// snake takes an extra step.
bool IsReversal(PlayerDirection heading, PlayerDirection requested) {
    using D = PlayerDirection;
    return (heading == D::Right && requested == D::Left) || (heading == D::Left && requested == D::Right) ||
           (heading == D::Down && requested == D::Up) || (heading == D::Up && requested == D::Down);
}

Cell11 StepOf(PlayerDirection direction) {
    switch (direction) {
        case PlayerDirection::Left: return {-1, 0};
        case PlayerDirection::Up: return {0, 1};
        case PlayerDirection::Right: return {1, 0};
        case PlayerDirection::Down: return {0, -1};
        default: return {0, 0};
    }
}

Vector3 HeadEulerAngles(PlayerDirection direction) {
    switch (direction) {
        case PlayerDirection::Left: return {0, 180, 0};
        case PlayerDirection::Up: return {0, 180, 90};
        case PlayerDirection::Right: return {0, 180, 180};
        case PlayerDirection::Down: return {0, -180, -90};
        default: return {0, 0, 0};
    }
}

namespace {
// Without a stream the draw comes from the process-wide source and can't be repeated from a seed.
// The upper end is left out of the range, which is why the caller passes hi + 1.
int DrawInt(RandomStream* random, int min, int max) {
    return random ? random->Range(min, max) : Random::Range(min, max);
}
// Both ends included, as the process-wide source's float range.
float DrawFloat(RandomStream* random, float min, float max) {
    if (!random) return Random::Range(min, max);
    // Dividing by the largest 32-bit value makes both ends reachable: 0 gives min and 4294967295
    // gives max.
    return min + (max - min) * static_cast<float>(random->NextBits() / 4294967295.0);
}
}  // namespace

// Draws a multiple of 0.2, one cell, that is not yet in `used`. From -1 to 1 the whole numbers run
// from -5 to 5, so there are 11 values. A full list is only logged: the draws still run to 100 and
// a used value comes back, so callers can't count on uniqueness then.
float GetUniqueRandomValue(float min, float max, std::vector<float>& used, RandomStream* random, bool logs) {
    const int hi = static_cast<int>(std::floor(max * 5));
    const int lo = static_cast<int>(std::ceil(min * 5));
    if (logs && static_cast<int>(used.size()) >= hi - lo + 1) Log("Tutti i valori unici sono stati generati.");
    // Exact float comparison works here because each value is a whole number divided by 5.0f, and
    // the same number gives the same bits.
    auto isUsed = [&](float v) { return std::find(used.begin(), used.end(), v) != used.end(); };
    float v = 0;
    for (int draw = 1; draw <= 100; ++draw) {
        v = static_cast<float>(DrawInt(random, lo, hi + 1)) / 5.0f;
        if (!isUsed(v)) {
            // The hundredth draw ends the search even if its value is free; that value is returned
            // without being added to `used`.
            if (draw < 100) {
                used.push_back(v);
                return v;
            }
            break;
        }
    }
    if (logs) Log("Non \xEF\xBF\xBD stato possibile trovare un valore unico dopo numerosi tentativi.");
    return v;
}

// The bounds give the first two products 30% each and the last two 20% each.
FruitType DrawFruitType(RandomStream* random) {
    const float r = DrawFloat(random, 0.0f, 10.0f);
    if (r <= 3) return FruitType::Obj00;
    if (r <= 6) return FruitType::Obj01;
    if (r <= 8) return FruitType::Obj02;
    return FruitType::Obj03;
}

FruitType TailTypeOf(FruitType fruit) {
    switch (fruit) {
        case FruitType::Obj01:
        case FruitType::Obj02:
        case FruitType::Obj03: return fruit;
        default: return FruitType::Obj00;
    }
}

// Starts with three nodes in a row behind a head that faces right: from (0, 0) they are (0, 0),
// (-1, 0) and (-2, 0). Pick-ups, used coordinates and itemsTaken are left as they are.
void SnakeField11::InitPlayer(Cell11 head) {
    // The field's size opens the record: it follows the device's screen.
    if (PlayLog11* log = Record()) log->Walls(config.walls.x, config.walls.y);
    direction = PlayerDirection::Right;
    nodes = {head, {head.x - 1, head.y}, {head.x - 2, head.y}};
    createNodeAtTail = false;
    touching_.clear();
}

// Returns false for a reversal, which changes and logs nothing. Any other turn also moves the
// snake one cell at once, without waiting for the timer.
bool SnakeField11::SetInputDirection(PlayerDirection dir) {
    if (IsReversal(direction, dir)) return false;
    if (PlayLog11* log = Record()) log->Turn(static_cast<int>(dir));
    Nested nested(depth_);
    direction = dir;
    Move();
    return true;
}

void SnakeField11::Move() {
    GIOSTRA_ASSERT(!nodes.empty(), "the snake moves after InitPlayer");
    if (PlayLog11* log = Record()) log->TimerStep();
    Nested nested(depth_);
    const Cell11 d = StepOf(direction);
    Cell11 previous = nodes[0];
    // This reference is good only until GrowSegment, whose push_back can move the nodes in memory.
    Cell11& head = nodes[0];
    head = {head.x + d.x, head.y + d.y};
    // Past a wall the head reappears on the opposite wall, which it then touches without a hit:
    // the crossing was already paid for on the way out.
    int landedWall = -1;
    // Standing on the wall's own cell is a hit, and only a step beyond it wraps: with a wall at
    // 16, going to 17 puts the head at -16, on wall 1. Sides are numbered right 0, left 1, top 2,
    // bottom 3, as in Overlaps and WallPosition.
    if (head.x > config.walls.x) head.x = -config.walls.x, landedWall = 1;
    else if (head.x < -config.walls.x) head.x = config.walls.x, landedWall = 0;
    if (head.y > config.walls.y) head.y = -config.walls.y, landedWall = 3;
    else if (head.y < -config.walls.y) head.y = config.walls.y, landedWall = 2;
    // `previous` carries the place each node leaves to the one behind it. Cells 5, 4, 3 with the
    // head going to 6 become 6, 5, 4, and the old tail cell 3 drops out.
    for (size_t i = 1; i < nodes.size(); ++i) std::swap(nodes[i], previous);

    // Growth comes after the shift and before OnStepped, so the observer already finds the new
    // segment in the nodes.
    if (createNodeAtTail) GrowSegment();
    if (snakeObserver_) snakeObserver_->OnStepped(landedWall >= 0);
    if (landedWall >= 0) {
        const Pair landed{{Thing::Head, 0, 0}, {Thing::Wall, landedWall, 0}};
        // touching_ has to stay sorted for the set_difference in DetectContacts, so the pair is
        // inserted at its place. Being there already, the landed wall doesn't count as a new
        // contact.
        touching_.insert(std::lower_bound(touching_.begin(), touching_.end(), landed), landed);
    }
    DetectContacts();
}

void SnakeField11::GrowSegment() {
    createNodeAtTail = false;
    // The new segment shares the last one's cell until the next Move, which pulls the two apart.
    // The fruit is counted here, not when it is eaten, so itemsTaken lags behind by up to one
    // step.
    nodes.push_back(nodes.back());
    if (snakeObserver_) snakeObserver_->OnSegmentGrown(tailPrefab);
    ItemsTaken();
}

void SnakeField11::ItemsTaken() {
    ++itemsTaken;
    if (pickUpObserver_) pickUpObserver_->OnItemsTaken(itemsTaken);
}

void SnakeField11::ClearGeneratedXYValues() {
    generatedXValues.clear();
    generatedYValues.clear();
}

// Both coordinates must be unused since the last clear, so pick-ups laid between two fruits share
// neither column nor row unless the draws run out.
const PickUp11& SnakeField11::Place(PickUpKind kind, FruitType type, bool active) {
    // x before y, as the placement has always drawn them.
    const float x = GetUniqueRandomValue(config.minX, config.maxX, generatedXValues, Draws(), logs);
    const float y = GetUniqueRandomValue(config.minY, config.maxY, generatedYValues, Draws(), logs);
    return PlaceAt(kind, WorldToCell({x, y, 0}), type, active);
}

// Takes the lowest free slot. The log names a pick-up by its slot index alone, so a replay depends
// on slots being reused in this order.
const PickUp11& SnakeField11::PlaceAt(PickUpKind kind, Cell11 cell, FruitType type, bool active) {
    size_t index = 0;
    while (index < slots_.size() && slots_[index].live) ++index;
    if (index == slots_.size()) slots_.push_back({});
    Slot& slot = slots_[index];
    slot.live = true;
    // A higher generation makes ids of the slot's former pick-up stale, and Get then returns null
    // for them.
    slot.pickUp.id = {static_cast<int32_t>(index), slot.pickUp.id.generation + 1};
    slot.pickUp.kind = kind;
    slot.pickUp.cell = cell;
    slot.pickUp.fruitType = type;
    slot.pickUp.active = active;
    if (pickUpObserver_) pickUpObserver_->OnPlaced(slot.pickUp);
    return slot.pickUp;
}

// A stale id does nothing, so callers may remove a pick-up that a clearing has already taken.
void SnakeField11::Remove(PickUpId id, Removal why) {
    if (!Get(id)) return;
    Slot& slot = slots_[id.index];
    slot.live = false;
    if (pickUpObserver_) pickUpObserver_->OnRemoved(slot.pickUp, why);
}

void SnakeField11::InstatiatePichUp(bool isCoin, bool replacesFruit) {
    // Only the opening fruit set is asked from outside; a lone bomb has no place in the record
    // (nothing in the game lays one).
    if (PlayLog11* log = Record(); log && isCoin) log->PickUps();
    Nested nested(depth_);
    // The type is drawn even for a lone bomb, which ignores it. Moving the draw below the test
    // would shift every later draw from the same seed.
    const FruitType coinPrefab = DrawFruitType(Draws());
    if (!isCoin) {
        Place(PickUpKind::Obstacle, FruitType::Obj00, true);
        return;
    }
    // PickUps() returns its own list and Remove only clears a slot's flag, so the walk isn't
    // disturbed. The gift box stays on the field.
    for (const PickUp11* p : PickUps())
        if (p->kind != PickUpKind::Bonus) Remove(p->id, Removal::Cleared);
    // Nothing new after the last fruit: the test runs before the eaten fruit's segment has grown.
    if (!replacesFruit && itemsTaken >= config.itemsToTake - 1) return;
    // Fruit first, then bomb: the order fixes both the draws and the slots. The bomb is laid
    // inactive and touches nothing until ActivatePickUp. With itemsToTake at 10, the tenth fruit
    // is eaten while itemsTaken is 9, so the test above stops before a new pair.
    const PickUpId fruit = Place(PickUpKind::Coin, coinPrefab, true).id;
    const PickUpId bomb = Place(PickUpKind::Obstacle, FruitType::Obj00, false).id;
    if (pickUpObserver_) pickUpObserver_->OnPairLaid(fruit, bomb);
}

void SnakeField11::InstantiateBonus() {
    if (PlayLog11* log = Record()) log->Bonus();
    Nested nested(depth_);
    Place(PickUpKind::Bonus, FruitType::Obj00, true);
}

// Stale ids and pick-ups already active are refused before the log is written. Contacts aren't
// checked here; the next DetectContacts finds them.
bool SnakeField11::ActivatePickUp(PickUpId id) {
    if (!Get(id) || slots_[id.index].pickUp.active) return false;
    if (PlayLog11* log = Record()) log->Activate(id.index);
    slots_[id.index].pickUp.active = true;
    if (pickUpObserver_) pickUpObserver_->OnActivated(slots_[id.index].pickUp);
    return true;
}

const PickUp11* SnakeField11::Get(PickUpId id) const {
    if (id.index < 0 || id.index >= static_cast<int32_t>(slots_.size())) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.live && slot.pickUp.id == id ? &slot.pickUp : nullptr;
}

std::vector<const PickUp11*> SnakeField11::PickUps() const {
    std::vector<const PickUp11*> live;
    for (const Slot& slot : slots_)
        if (slot.live) live.push_back(&slot.pickUp);
    return live;
}

std::vector<const PickUp11*> SnakeField11::PickUps(PickUpKind kind) const {
    std::vector<const PickUp11*> live;
    for (const Slot& slot : slots_)
        if (slot.live && slot.pickUp.kind == kind) live.push_back(&slot.pickUp);
    return live;
}

// Contacts.

std::vector<SnakeField11::Pair> SnakeField11::Overlaps() const {
    std::vector<Pair> pairs;
    if (nodes.empty()) return pairs;
    // The smaller key goes first, so one contact has the same form in every pass and can be
    // matched with touching_.
    auto add = [&](Key a, Key b) { pairs.push_back(a < b ? Pair{a, b} : Pair{b, a}); };
    const Key head{Thing::Head, 0, 0};
    const Cell11 h = nodes[0];
    if (h.x == config.walls.x) add(head, {Thing::Wall, 0, 0});
    if (h.x == -config.walls.x) add(head, {Thing::Wall, 1, 0});
    if (h.y == config.walls.y) add(head, {Thing::Wall, 2, 0});
    if (h.y == -config.walls.y) add(head, {Thing::Wall, 3, 0});
    for (size_t i = 1; i < nodes.size(); ++i)
        if (nodes[i] == h) add(head, {Thing::Segment, static_cast<int32_t>(i), 0});
    const auto live = PickUps();
    for (const PickUp11* p : live) {
        // A bomb that still waits to be made active touches neither the head nor the tail.
        if (!p->active) continue;
        const Key self = KeyOf(*p);
        if (p->cell == h) add(head, self);
        for (size_t i = 1; i < nodes.size(); ++i)
            if (nodes[i] == p->cell) add(self, {Thing::Segment, static_cast<int32_t>(i), 0});
        // Pick-up with pick-up: only the gift box and another touch each other.
        if (p->kind == PickUpKind::Bonus)
            for (const PickUp11* q : live)
                if (q != p && q->active && q->cell == p->cell) add(self, KeyOf(*q));
    }
    // Sorting is what set_difference needs, and two gift boxes on one cell would each add the same
    // pair.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

bool SnakeField11::Alive(const Key& key) const {
    switch (key.thing) {
        case Thing::Head: return !nodes.empty();
        case Thing::Segment: return key.index < static_cast<int32_t>(nodes.size());
        case Thing::Wall: return true;
        case Thing::PickUp: {
            const PickUp11* p = Get({key.index, key.generation});
            return p && p->active;
        }
    }
    return false;
}

// Returns whether a new contact was found. One that lasts is reported once; it has to end before
// it can count again.
bool SnakeField11::DetectContacts() {
    // Handlers lay and clear pick-ups; the outer pass picks their contacts up.
    if (detecting_) return false;
    PlayLog11* log = Record();
    Nested nested(depth_);
    detecting_ = true;
    bool found = false;
    // A few rounds at most: pick-ups laid on the tail move again, and a later step settles the rest.
    for (int round = 0; round < 8; ++round) {
        std::vector<Pair> now = Overlaps();
        std::vector<Pair> started;
        std::set_difference(now.begin(), now.end(), touching_.begin(), touching_.end(),
                            std::back_inserter(started));
        // The new set is stored before the handlers run, so what they lay or remove shows up as a
        // difference in the next round.
        touching_ = std::move(now);
        if (started.empty()) break;
        // Logged once per call, at the first new contact, so a check that finds nothing leaves no
        // entry.
        if (!found && log) log->Detect();
        found = true;
        // An earlier handler in the same round may have removed one side, for example when an
        // eaten fruit takes its bomb along, so both are tested again just before use.
        for (const Pair& pair : started)
            if (Alive(pair.a) && Alive(pair.b)) Handle(pair);
    }
    detecting_ = false;
    return found;
}

void SnakeField11::Handle(const Pair& pair) {
    // Keys sort Head < Segment < Wall < PickUp, so a head contact has the head first.
    if (pair.a.thing == Thing::Head) {
        HeadContact(pair.b);
        return;
    }
    auto pickUp = [&](const Key& k) { return Get({k.index, k.generation}); };
    // A segment on a pick-up: the pick-up moves elsewhere.
    if (pair.a.thing == Thing::Segment) {
        if (const PickUp11* p = pickUp(pair.b)) Relocate(*p);
        return;
    }
    // The gift box and a fruit or bomb: both move, the gift box last.
    const PickUp11 a = *pickUp(pair.a);
    // Copies rather than pointers, because Relocate lays new pick-ups and may reuse the slots
    // these came from.
    const PickUp11 b = *pickUp(pair.b);
    const PickUp11& bonus = a.kind == PickUpKind::Bonus ? a : b;
    Relocate(a.kind == PickUpKind::Bonus ? b : a);
    if (const PickUp11* still = Get(bonus.id)) Relocate(*still);
}

void SnakeField11::HeadContact(const Key& other) {
    switch (other.thing) {
        case Thing::Head: return;
        case Thing::Segment:
            if (snakeObserver_)
                snakeObserver_->OnHit(Tags11Script::tail, CellToWorld(nodes[other.index]));
            return;
        case Thing::Wall:
            if (snakeObserver_) snakeObserver_->OnHit(Tags11Script::wall, WallPosition(other.index));
            return;
        case Thing::PickUp: break;
    }
    // Get can't return null here, since DetectContacts has just found this pick-up alive.
    const PickUp11 p = *Get({other.index, other.generation});
    switch (p.kind) {
        case PickUpKind::Coin: EatCoin(p); return;
        case PickUpKind::Obstacle:
            if (snakeObserver_) snakeObserver_->OnHit(Tags11Script::obstacle, CellToWorld(p.cell));
            return;
        case PickUpKind::Bonus:
            // Removed before the observer is told, so the observer already sees a field without
            // the box.
            Remove(p.id, Removal::Taken);
            if (snakeObserver_) snakeObserver_->OnBonusTaken(p);
            return;
    }
}

void SnakeField11::EatCoin(PickUp11 fruit) {
    // A fruit laid under the head is eaten in the same step as the one before it: that one's
    // segment grows now, so that every fruit eaten grows one segment and counts once.
    if (createNodeAtTail) GrowSegment();
    // Frees the coordinates for the next pair; without this the used values would pile up over the
    // play until the draws ran out.
    ClearGeneratedXYValues();
    Remove(fruit.id, Removal::Eaten);
    // Set only after GrowSegment above, which still needs the type of the fruit before.
    tailPrefab = TailTypeOf(fruit.fruitType);
    createNodeAtTail = true;
    InstatiatePichUp(true);
    if (snakeObserver_) snakeObserver_->OnCoinEaten(fruit);
}

// The new pick-up is laid before the old one goes. For a fruit, the call has already cleared the
// old pair, so the last Remove finds a stale id and does nothing; a bomb or gift box is still
// there and is removed as Relocated. A moved bomb comes back active.
void SnakeField11::Relocate(PickUp11 self) {
    switch (self.kind) {
        case PickUpKind::Coin:
            // A fruit that moves away is always replaced, the last one too: without it the play,
            // which only ends on the last fruit, could never end.
            InstatiatePichUp(true, true);
            if (logs) LogError("Distrutto Pickup Coin");
            break;
        case PickUpKind::Obstacle:
            InstatiatePichUp(false);
            if (logs) LogError("Distrutto Pickup Bomb");
            break;
        case PickUpKind::Bonus:
            if (logs) LogError("Destroy Bonus");
            InstantiateBonus();
            break;
    }
    Remove(self.id, Removal::Relocated);
}

// Gives the middle of the wall, not the cell the head touched, so OnHit gets the same position for
// every hit on that side.
Vector3 SnakeField11::WallPosition(int side) const {
    switch (side) {
        case 0: return {config.walls.X(), 0, 0};
        case 1: return {-config.walls.X(), 0, 0};
        case 2: return {0, config.walls.Y(), 0};
        default: return {0, -config.walls.Y(), 0};
    }
}
