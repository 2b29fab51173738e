// The snake game's rules with no scene: the walls from the view, steering, the wrap-around with
// one hit per crossing, growth, the pick-up sets up to the last fruit, relocations, the gift box,
// unique coordinates and the scoring arithmetic.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "games/g11/Score11.h"
#include "games/g11/SnakeField11.h"
#include "games/g11/Tags11Script.h"

namespace {

// Hears everything the field tells the scene.
struct Recorder : SnakeObserver11, PickUpObserver11 {
    // Hits in the order they were reported, each with its tag and place, so a test can check both
    // how many there were and what the first one was.
    std::vector<std::pair<std::string, Vector3>> hits;
    std::vector<FruitType> grown;
    int eaten = 0, bonuses = 0, steps = 0, pairs = 0;
    std::vector<int> itemsTaken;
    std::map<Removal, int> removed;
    void OnStepped(bool) override { ++steps; }
    void OnSegmentGrown(FruitType t) override { grown.push_back(t); }
    void OnCoinEaten(const PickUp11&) override { ++eaten; }
    void OnHit(const char* tag, Vector3 where) override { hits.emplace_back(tag, where); }
    void OnBonusTaken(const PickUp11&) override { ++bonuses; }
    void OnRemoved(const PickUp11&, Removal why) override { ++removed[why]; }
    void OnPairLaid(PickUpId, PickUpId) override { ++pairs; }
    void OnItemsTaken(int n) override { itemsTaken.push_back(n); }
};

// A field wired to its own recorder before the snake is laid. The field reports to `rec` by
// address, so keep a Field where it was built: a copy would still report to the first one's
// recorder.
struct Field {
    SnakeField11 f;
    Recorder rec;
    explicit Field(Cell11 head = {0, 0}) {
        f.SetSnakeObserver(&rec);
        f.SetPickUpObserver(&rec);
        f.InitPlayer(head);
    }
    Cell11 Head() const { return f.nodes[0]; }
    // Steps toward `target` (turning where it must, never reversing) until the head is there.
    void SteerTo(Cell11 target, int maxSteps = 200) {
        // Each pass takes one step, closing the x distance first and then y, straight across the
        // field and never through a wall. `target` is a copy, so callers may pass the cell of a
        // pick-up that disappears when the head arrives.
        for (int i = 0; i < maxSteps && Head() != target; ++i) {
            PlayerDirection want = f.direction;
            if (Head().x != target.x) want = target.x > Head().x ? PlayerDirection::Right : PlayerDirection::Left;
            else want = target.y > Head().y ? PlayerDirection::Up : PlayerDirection::Down;
            // A reversal would be refused and the snake would stand still, so it sidesteps first.
            // From (0, 0) heading right to (-2, 0): up to (0, 1), left to (-2, 1), then down onto
            // the target, four steps in all.
            if (IsReversal(f.direction, want))
                want = (want == PlayerDirection::Left || want == PlayerDirection::Right) ? PlayerDirection::Up
                                                                                          : PlayerDirection::Right;
            // An accepted turn already steps, so Move() is only for going straight on. Doing both
            // would cover two cells in one pass and could jump over the target.
            if (want != f.direction) f.SetInputDirection(want);
            else f.Move();
        }
        // An ASSERT leaves only the function it stands in, and needs that function to return void.
        // After a failure here the calling test goes on with the head elsewhere.
        ASSERT_EQ(Head(), target);
    }
    // Null when no fruit is on the field. The pointer is to the field's own pick-up, so read it
    // before the fruit is eaten or moved.
    const PickUp11* Fruit() const {
        auto fruits = f.PickUps(PickUpKind::Coin);
        return fruits.empty() ? nullptr : fruits.front();
    }
};

TEST(Snake11Rules, WallsStandOnTheLastWholeCellOfTheView) {
    // The expected values fit a half-height of 10 × tan(fov / 2), taken down to a whole 0.2 cell.
    // For 60° that is 5.77, so 5.6; with aspect 0.5 the half-width is 2.89, so 2.8.
    struct Case {
        float fov, aspect, x, y;
    } cases[] = {
        {60, 0.5f, 2.8f, 5.6f},       // a tall phone
        {60, 0.5625f, 3.2f, 5.6f},    // 9:16
        {90, 1.0f, 10.0f, 10.0f},     // tan 45° is 1: exactly 50 cells, not 49
        {30, 2.0f, 5.2f, 2.6f},       // a wide view
    };
    for (const Case& c : cases) {
        const Walls11 w = WallsForView(c.fov, c.aspect);
        EXPECT_NEAR(w.X(), c.x, 1e-5) << c.fov << " " << c.aspect;
        EXPECT_NEAR(w.Y(), c.y, 1e-5) << c.fov << " " << c.aspect;
    }
    // 0.5 is two and a half cells of 0.2, the case where the two roundings part: one gives 2
    // cells, the outward one 3.
    EXPECT_FLOAT_EQ(RoundToNearest(0.5f, 0.2f), 0.4f);
    EXPECT_FLOAT_EQ(RoundToNearestOutward(0.5f, 0.2f), 0.6f);
}

TEST(Snake11Rules, AReversalIsRefusedAndAnyOtherTurnStepsAtOnce) {
    using D = PlayerDirection;
    struct Case {
        D heading, request;
        bool taken;
        Cell11 headAfter;  // from (0, 0)
    } cases[] = {
        {D::Right, D::Left, false, {0, 0}}, {D::Right, D::Up, true, {0, 1}},   {D::Right, D::Down, true, {0, -1}},
        {D::Right, D::Right, true, {1, 0}}, {D::Left, D::Right, false, {0, 0}}, {D::Up, D::Down, false, {0, 0}},
        {D::Down, D::Up, false, {0, 0}},    {D::Up, D::Left, true, {-1, 0}},
    };
    for (const Case& c : cases) {
        Field g;
        // A lone head, because the starting segments lie to its left: in the Up to Left case the
        // head would step onto (-1, 0) just as the second segment arrived there, and report a hit.
        g.f.nodes = {{0, 0}};
        g.f.direction = c.heading;
        EXPECT_EQ(g.f.SetInputDirection(c.request), c.taken);
        EXPECT_EQ(g.Head(), c.headAfter) << int(c.heading) << " " << int(c.request);
        EXPECT_EQ(g.f.direction, c.taken ? c.request : c.heading);
        // Asking for the current heading counts as taken and steps too, as the Right, Right case
        // shows; a refused request must leave heading, cell and step count alone.
        EXPECT_EQ(g.rec.steps, c.taken ? 1 : 0);
    }
    EXPECT_EQ(HeadEulerAngles(D::Down), Vector3(0, -180, -90));
    EXPECT_EQ(HeadEulerAngles(D::None), Vector3(0, 0, 0));
}

TEST(Snake11Rules, TheSnakeStartsWithTwoSegmentsAndTheyFollowCellByCell) {
    Field g({3, 4});
    ASSERT_EQ(g.f.nodes, (std::vector<Cell11>{{3, 4}, {2, 4}, {1, 4}}));
    g.f.SetInputDirection(PlayerDirection::Up);
    g.f.Move();
    // Two steps: the turn itself took the head to (3, 5) and Move() to (3, 6). Each segment takes
    // the cell the one ahead has just left, so the last one now stands on the corner (3, 4).
    EXPECT_EQ(g.f.nodes, (std::vector<Cell11>{{3, 6}, {3, 5}, {3, 4}}));
    EXPECT_TRUE(g.rec.hits.empty());
}

TEST(Snake11Rules, CrossingAWallIsOneHitAndTheSnakeReappearsOnTheOppositeSide) {
    using D = PlayerDirection;
    // In cells of 0.2: 14 is the wall at 2.8 and 28 the one at 5.6, the places expected in
    // `hitAt`. The wall cells themselves can be stood on.
    const Walls11 walls{14, 28};
    struct Case {
        D heading;
        Cell11 start, wall, reappears;
        Vector3 hitAt;
    } cases[] = {
        {D::Right, {11, 0}, {14, 0}, {-14, 0}, {2.8f, 0, 0}},
        {D::Left, {-11, 3}, {-14, 3}, {14, 3}, {-2.8f, 0, 0}},
        {D::Up, {2, 25}, {2, 28}, {2, -28}, {0, 5.6f, 0}},
        {D::Down, {-2, -25}, {-2, -28}, {-2, 28}, {0, -5.6f, 0}},
    };
    for (const Case& c : cases) {
        Field g;
        g.f.config.walls = walls;
        const Cell11 s = StepOf(c.heading);
        // The two segments are laid behind the head, against its heading: heading right from (11,
        // 0) they stand on (10, 0) and (9, 0). A chain laid the other way would put the head into
        // its own body.
        g.f.nodes = {c.start, {c.start.x - s.x, c.start.y - s.y}, {c.start.x - 2 * s.x, c.start.y - 2 * s.y}};
        g.f.direction = c.heading;
        // The start is three cells short of the wall, so only the third move touches it: 11, 12,
        // 13, 14.
        for (int i = 0; i < 3; ++i) g.f.Move();
        ASSERT_EQ(g.Head(), c.wall);
        ASSERT_EQ(g.rec.hits.size(), 1u);
        EXPECT_EQ(g.rec.hits[0].first, Tags11Script::wall);
        // The reported place is the middle of the wall, not the head's cell: the Left case runs
        // along row 3 and still expects y = 0.
        EXPECT_NEAR(glm::length(g.rec.hits[0].second - c.hitAt), 0, 1e-5);
        g.f.Move();
        EXPECT_EQ(g.Head(), c.reappears) << int(c.heading);
        // Two more steps bring the last segment through the wall. Heading right, the x of the
        // three nodes goes from -14, 14, 13 to -13, -14, 14 and then -12, -13, -14.
        g.f.Move();
        g.f.Move();
        EXPECT_EQ(g.rec.hits.size(), 1u) << "reappearing on the opposite wall is no second hit, " << int(c.heading);
        // The segments took the same way round.
        EXPECT_EQ(g.f.nodes[2], c.reappears);
    }
    // Sliding along a wall keeps touching it: still the one hit.
    Field g;
    g.f.config.walls = walls;
    g.f.nodes = {{13, 0}, {12, 0}, {11, 0}};
    g.f.Move();
    g.f.SetInputDirection(PlayerDirection::Up);
    // With the step of the turn this makes six cells up the wall, to (14, 6), well short of the
    // upper wall at 28, so no other wall can add a hit.
    for (int i = 0; i < 5; ++i) g.f.Move();
    EXPECT_EQ(g.rec.hits.size(), 1u);
}

TEST(Snake11Rules, TheHeadHitsItsOwnTailAndBombsButGoesOnAtItsLength) {
    Field g;
    // Coiled: turning up takes the head onto the cell segment 4 steps into.
    g.f.nodes = {{0, 0}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    // The body moves along with the head, so contacts depend on the cells after the step: segment
    // 3 has left (0, 1) for (-1, 1), while segment 4 has come from (1, 1) to (0, 1), where the
    // head now is.
    g.f.SetInputDirection(PlayerDirection::Up);
    ASSERT_EQ(g.rec.hits.size(), 1u);
    EXPECT_EQ(g.rec.hits[0].first, Tags11Script::tail);
    EXPECT_EQ(g.f.nodes.size(), 5u);

    Field b;
    // Kept as a copy, so its id can still be looked up once the field has dropped the bomb.
    const PickUp11 bomb = b.f.PlaceAt(PickUpKind::Obstacle, {2, 0});
    b.f.Move();
    b.f.Move();
    ASSERT_EQ(b.rec.hits.size(), 1u);
    EXPECT_EQ(b.rec.hits[0].first, Tags11Script::obstacle);
    EXPECT_NE(b.f.Get(bomb.id), nullptr) << "the bomb stays after the hit";
    // The first segment then passes over it: the bomb moves elsewhere, still one bomb on the field.
    LogSink::Clear();
    b.f.Move();
    // Moving a pick-up means removing it and laying another under a new id, so the old id finds
    // nothing although the field still has one bomb.
    EXPECT_EQ(b.f.Get(bomb.id), nullptr);
    EXPECT_TRUE(LogSink::Contains("Distrutto Pickup Bomb"));
    const auto bombs = b.f.PickUps(PickUpKind::Obstacle);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_TRUE(bombs[0]->active);
    EXPECT_EQ(b.rec.hits.size(), 1u);
}

TEST(Snake11Rules, AFruitGrowsASegmentOfItsTypeAtTheNextStepAndLaysTheNextPair) {
    for (FruitType type : {FruitType::Obj00, FruitType::Obj01, FruitType::Obj02, FruitType::Obj03}) {
        // Eating draws the next pair at random; the same seed before each type starts the four
        // runs from the same sequence.
        Random::InitState(7);
        Field g;
        g.f.PlaceAt(PickUpKind::Coin, {1, 0}, type);
        // One used x and no used y, so the sizes checked below show the clearing: without it the
        // new pair would leave three x values instead of two.
        g.f.generatedXValues = {0.2f};
        g.f.Move();
        EXPECT_EQ(g.rec.eaten, 1);
        EXPECT_TRUE(g.f.createNodeAtTail);
        EXPECT_EQ(g.f.itemsTaken, 0) << "counted when the segment grows";
        EXPECT_TRUE(g.f.generatedXValues.size() == 2 && g.f.generatedYValues.size() == 2)
            << "the used coordinates were cleared, then the new pair used two of each";
        ASSERT_EQ(g.f.PickUps(PickUpKind::Coin).size(), 1u);
        const auto bombs = g.f.PickUps(PickUpKind::Obstacle);
        ASSERT_EQ(bombs.size(), 1u);
        EXPECT_FALSE(bombs[0]->active) << "the pair's bomb waits";
        g.f.Move();
        ASSERT_EQ(g.f.nodes.size(), 4u);
        // The segment is added on the last one's new cell. After the second move the nodes are (2,
        // 0), (1, 0), (0, 0), (0, 0); the third move takes the last but one to (1, 0) and parts
        // them.
        EXPECT_EQ(g.f.nodes[3], g.f.nodes[2]) << "the new segment covers the last one for a step";
        EXPECT_EQ(g.rec.grown, std::vector<FruitType>{type});
        EXPECT_EQ(g.rec.itemsTaken, std::vector<int>{1});
        g.f.Move();
        EXPECT_NE(g.f.nodes[3], g.f.nodes[2]) << "and then trails behind it";
    }
}

TEST(Snake11Rules, AFruitLaidUnderTheHeadIsEatenAndCountedLikeAnyOther) {
    // The new pair may land where the head stands: eaten at once, before the previous fruit's
    // segment has grown. Both fruits grow a segment and count.
    Random::InitState(31);
    Field g;
    g.f.PlaceAt(PickUpKind::Coin, {1, 0}, FruitType::Obj01);
    g.f.Move();
    ASSERT_EQ(g.rec.eaten, 1);
    g.f.PlaceAt(PickUpKind::Coin, g.Head(), FruitType::Obj03);
    // Checks contacts without a step. `createNodeAtTail` can hold only one waiting fruit, so the
    // first one's segment has to grow before the second sets the flag again, or a fruit would go
    // uncounted.
    g.f.DetectContacts();
    EXPECT_EQ(g.rec.eaten, 2);
    EXPECT_EQ(g.f.itemsTaken, 1) << "the first fruit's segment grew at once";
    g.f.Move();
    EXPECT_EQ(g.f.itemsTaken, 2);
    EXPECT_EQ(g.f.nodes.size(), 5u);
    EXPECT_EQ(g.rec.grown, (std::vector<FruitType>{FruitType::Obj01, FruitType::Obj03}));
}

TEST(Snake11Rules, TheTwentyNinthFruitLaysTheLastAndTheLastLaysNothing) {
    Random::InitState(29);
    Field g;
    // Only the count is set: the body keeps its three nodes, so in this test the length does not
    // match the fruits taken.
    g.f.itemsTaken = 28;
    g.f.PlaceAt(PickUpKind::Coin, {1, 0});
    g.f.Move();  // the 29th
    const PickUp11* last = g.Fruit();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(g.f.PickUps(PickUpKind::Obstacle).size(), 1u);
    EXPECT_EQ(g.rec.pairs, 1);
    g.f.Move();
    EXPECT_EQ(g.f.ItemsLeft(), 1);
    // The fruit leaves the field when the head reaches it, so `last` must not be read after this
    // call.
    g.SteerTo(last->cell);  // the 30th
    EXPECT_EQ(g.rec.eaten, 2);
    EXPECT_TRUE(g.f.PickUps(PickUpKind::Coin).empty());
    EXPECT_TRUE(g.f.PickUps(PickUpKind::Obstacle).empty()) << "the pair of the last fruit is cleared";
    EXPECT_EQ(g.rec.pairs, 1);
    EXPECT_EQ(g.f.ItemsLeft(), 1) << "not yet: the segment grows at the next step";
    g.f.Move();
    EXPECT_EQ(g.f.ItemsLeft(), 0);
    EXPECT_EQ(g.rec.itemsTaken.back(), 30);
}

TEST(Snake11Rules, ALastFruitThatMovesAwayIsStillReplaced) {
    // Touched by the tail or by the gift box, the 30th fruit goes elsewhere: a play that ends only
    // on it must still find it on the field.
    for (bool byBonus : {false, true}) {
        Random::InitState(30);
        Field g;
        // With 29 counted, the fruit placed below is the 30th, for which eating lays no new pair.
        // Being moved away must therefore be handled apart from being eaten.
        g.f.itemsTaken = 29;
        LogSink::Clear();
        if (byBonus) {
            g.f.PlaceAt(PickUpKind::Bonus, {5, 5});
            g.f.PlaceAt(PickUpKind::Coin, {5, 5});
        } else {
            g.f.PlaceAt(PickUpKind::Coin, {-1, 0});  // on the first segment
        }
        g.f.DetectContacts();
        EXPECT_TRUE(LogSink::Contains("Distrutto Pickup Coin"));
        const PickUp11* fruit = g.Fruit();
        ASSERT_NE(fruit, nullptr) << (byBonus ? "gift box" : "tail");
        EXPECT_EQ(g.f.PickUps(PickUpKind::Coin).size(), 1u);
        if (byBonus) {
            EXPECT_TRUE(LogSink::Contains("Destroy Bonus")) << "the gift box moves as well";
            ASSERT_EQ(g.f.PickUps(PickUpKind::Bonus).size(), 1u);
            EXPECT_NE(g.f.PickUps(PickUpKind::Bonus)[0]->cell, (Cell11{5, 5}));
        }
        g.SteerTo(fruit->cell);
        // Reaching the fruit only marks the segment as waiting; this step grows it and brings the
        // count to 30.
        g.f.Move();
        EXPECT_EQ(g.f.ItemsLeft(), 0);
    }
}

TEST(Snake11Rules, TheGiftBoxIsTakenByTheHeadAndAvoidsTheTail) {
    Random::InitState(5);
    Field g;
    LogSink::Clear();
    // (-2, 0) is the cell of the second starting segment, so the check that follows finds the box
    // on the tail.
    const PickUp11 onTail = g.f.PlaceAt(PickUpKind::Bonus, {-2, 0});
    g.f.DetectContacts();
    EXPECT_EQ(g.f.Get(onTail.id), nullptr);
    EXPECT_TRUE(LogSink::Contains("Destroy Bonus"));
    const auto boxes = g.f.PickUps(PickUpKind::Bonus);
    ASSERT_EQ(boxes.size(), 1u);
    g.SteerTo(boxes[0]->cell);
    EXPECT_EQ(g.rec.bonuses, 1);
    EXPECT_TRUE(g.f.PickUps(PickUpKind::Bonus).empty());
    // The box is reported through OnBonusTaken alone, and the walk to it met no wall, tail or
    // bomb.
    EXPECT_TRUE(g.rec.hits.empty());
}

TEST(Snake11Rules, AWaitingBombTouchesNothingUntilItIsActivated) {
    Field g;
    const PickUp11 bomb = g.f.PlaceAt(PickUpKind::Obstacle, {1, 0}, FruitType::Obj00, false);
    g.f.Move();
    EXPECT_TRUE(g.rec.hits.empty());
    // The head has stood on the bomb's cell since the move, so activation and the contact check
    // must give exactly one hit without another step.
    g.f.ActivatePickUp(bomb.id);
    g.f.DetectContacts();
    EXPECT_EQ(g.rec.hits.size(), 1u) << "activated under the head, it is touched then";
}

TEST(Snake11Rules, UniqueCoordinatesAreCellsOfTheAreaUntilTheyRunOut) {
    Random::InitState(3);
    std::vector<float> used;
    std::set<int> seen;
    for (int i = 0; i < 9; ++i) {
        // Between -0.9 and 0.9 lie nine cells of 0.2, from -0.8 to 0.8. Multiplying by 5 turns a
        // value into its cell number, -4 to 4, so nine draws use up the whole range.
        const float v = GetUniqueRandomValue(-0.9f, 0.9f, used);
        const int k = static_cast<int>(std::lround(v * 5));
        EXPECT_NEAR(v * 5, k, 1e-5);
        EXPECT_TRUE(k >= -4 && k <= 4) << v;
        EXPECT_TRUE(seen.insert(k).second) << "drawn twice: " << v;
    }
    LogSink::Clear();
    const float reused = GetUniqueRandomValue(-0.9f, 0.9f, used);
    EXPECT_TRUE(LogSink::Contains("Tutti i valori unici sono stati generati."));
    EXPECT_TRUE(LogSink::Contains("Non \xEF\xBF\xBD stato possibile trovare un valore unico dopo numerosi tentativi."));
    EXPECT_EQ(used.size(), 9u) << "a reused value is not added again";
    EXPECT_TRUE(seen.count(static_cast<int>(std::lround(reused * 5))));

    std::vector<float> ys;
    std::set<int> ky;
    // Fourteen draws for fourteen cells, so a single repeat would leave the set short. -1.2 is
    // itself cell -6 and belongs to the range; 1.55 lies between cell 7 (1.4) and cell 8 (1.6), so
    // 7 is the last.
    for (int i = 0; i < 14; ++i) ky.insert(static_cast<int>(std::lround(GetUniqueRandomValue(-1.2f, 1.55f, ys) * 5)));
    EXPECT_EQ(ky.size(), 14u);
    EXPECT_EQ(*ky.begin(), -6);
    EXPECT_EQ(*ky.rbegin(), 7);
}

TEST(Snake11Rules, PickUpsPlacedSinceTheLastFruitShareNoRowOrColumn) {
    Random::InitState(17);
    Field g({0, -20});  // out of the pick-up area, so nothing is eaten
    g.f.InstatiatePichUp(true);
    g.f.InstantiateBonus();
    for (int i = 0; i < 3; ++i) g.f.InstatiatePichUp(false);
    std::set<int> xs, ys;
    for (const PickUp11* p : g.f.PickUps()) {
        EXPECT_TRUE(xs.insert(p->cell.x).second);
        EXPECT_TRUE(ys.insert(p->cell.y).second);
        EXPECT_TRUE(p->cell.x >= -4 && p->cell.x <= 4 && p->cell.y >= -6 && p->cell.y <= 7);
    }
    // Fruit and bomb from the first call, the gift box, and one pick-up from each of the three
    // further calls. Six of the nine columns are used, so the draws have not yet had to reuse one.
    EXPECT_EQ(xs.size(), 6u);
    // A new fruit set clears the old fruit and bombs (the gift box stays).
    g.f.InstatiatePichUp(true);
    EXPECT_EQ(g.f.PickUps(PickUpKind::Obstacle).size(), 1u);
    EXPECT_EQ(g.f.PickUps(PickUpKind::Bonus).size(), 1u);
}

TEST(Snake11Rules, FruitTypesAreDrawnThirtyThirtyTwentyTwenty) {
    Random::InitState(1);
    int counts[4] = {};
    // The type is used directly as an index, so the values must run from 0 to 3; a fifth type
    // would need a longer array.
    for (int i = 0; i < 20000; ++i) ++counts[static_cast<int>(DrawFruitType())];
    const double expected[4] = {0.3, 0.3, 0.2, 0.2};
    // 0.015 is 300 draws in 20000, more than four standard deviations for either share, yet far
    // less than the gap of 0.1 between them.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(counts[k] / 20000.0, expected[k], 0.015) << k;
    EXPECT_EQ(TailTypeOf(FruitType::Obj02), FruitType::Obj02);
    // A value outside the four types falls back to the first one.
    EXPECT_EQ(TailTypeOf(static_cast<FruitType>(7)), FruitType::Obj00);
}

TEST(Snake11Rules, PointsPopupsFlashAndTheFinalMultiplier) {
    EXPECT_EQ(PopupText11(10), "+10");
    EXPECT_EQ(PopupText11(0), "+0");
    EXPECT_EQ(PopupText11(-5), "-5");
    // 10 a second: 0.05 s of each colour.
    EXPECT_TRUE(FlashShowsOriginal(0.00f, 10));
    // The times lie just beside the change of colour at 0.05 s, not on it, where float rounding
    // could decide. 0.101 s is just inside the second cycle of 0.1 s, so the original shows again.
    EXPECT_TRUE(FlashShowsOriginal(0.049f, 10));
    EXPECT_FALSE(FlashShowsOriginal(0.051f, 10));
    EXPECT_TRUE(FlashShowsOriginal(0.101f, 10));
    // Each second left is worth 300 points. In the capped case 40 s give 12000, and (300 + 12000)
    // × 5 = 61500 is cut to 50000; 200 s alone would give 60000.
    struct Case {
        float timeLeft;
        int points, multiplier, total;
    } cases[] = {
        {20.0f, 300, 5, 31500},   // 30 fruits, no hits, the gift box: (300 + 6000) × 5
        {20.0f, 300, 1, 6300},    // without the gift box
        {40.0f, 300, 5, 50000},   // capped after the multiplier
        {0.0f, 0, 5, 0},
        {200.0f, 0, 1, 50000},    // extra points alone are capped
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinalTotal11(c.points, ExtraPoints11(c.timeLeft), c.multiplier), c.total) << c.timeLeft;
    EXPECT_EQ(ExtraPoints11(20.0f), 6000);
    EXPECT_EQ(ExtraPoints11(12.34f), 3702);
    // A clock that has run below zero adds nothing and takes no points away.
    EXPECT_EQ(ExtraPoints11(-1.0f), 0);
    EXPECT_EQ(MultipliedTotal11(40000, 5), 50000);
}

}  // namespace
