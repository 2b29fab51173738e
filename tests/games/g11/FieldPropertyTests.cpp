// The field's invariants over many random plays with no scene: the body stays a chain of
// neighbouring cells (across the walls too), a fruit is on the field until the last one is eaten,
// coordinates are not shared since the last fruit, and the play's count ends exactly at 30.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "games/g11/SnakeField11.h"

namespace {

struct Counter : SnakeObserver11, PickUpObserver11 {
    int eaten = 0, grown = 0, lastCount = 0, endings = 0;
    void OnCoinEaten(const PickUp11&) override { ++eaten; }
    void OnSegmentGrown(FruitType) override { ++grown; }
    void OnItemsTaken(int n) override {
        lastCount = n;
        if (n == 30) ++endings;
    }
};

// Two cells next to each other on the wrap-around field (or the same cell: a new segment).
bool Neighbours(Cell11 a, Cell11 b, const Walls11& w) {
    const int spanX = 2 * w.x + 1, spanY = 2 * w.y + 1;
    const int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    const int wx = std::min(dx, spanX - dx), wy = std::min(dy, spanY - dy);
    return wx + wy <= 1;
}

TEST(Snake11FieldProperties, RandomPlaysKeepTheBodyAChainAndAFruitOnTheFieldUntilTheLast) {
    LogSink::SetEcho(false);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        SnakeField11 f;
        Counter c;
        f.SetSnakeObserver(&c);
        f.SetPickUpObserver(&c);
        f.config.walls = {14, 28};
        f.InitPlayer({0, 0});
        f.InstatiatePichUp(true);
        f.InstantiateBonus();
        for (int step = 0; step < 20000 && f.ItemsLeft() > 0; ++step) {
            // Mostly toward the fruit, sometimes a random turn (refused reversals included).
            const auto fruits = f.PickUps(PickUpKind::Coin);
            if (Random::Range(0, 4) == 0 || fruits.empty()) {
                f.SetInputDirection(static_cast<PlayerDirection>(Random::Range(0, 4)));
            } else {
                const Cell11 h = f.nodes[0], t = fruits[0]->cell;
                const PlayerDirection want = t.x != h.x ? (t.x > h.x ? PlayerDirection::Right : PlayerDirection::Left)
                                                        : (t.y > h.y ? PlayerDirection::Up : PlayerDirection::Down);
                if (want != f.direction && !f.SetInputDirection(want)) f.SetInputDirection(PlayerDirection::Up);
                else if (want == f.direction) f.Move();
            }
            f.DetectContacts();
            for (size_t i = 1; i < f.nodes.size(); ++i)
                ASSERT_TRUE(Neighbours(f.nodes[i - 1], f.nodes[i], f.config.walls)) << "seed " << seed << " node " << i;
            const Cell11 h = f.nodes[0];
            ASSERT_TRUE(std::abs(h.x) <= 14 && std::abs(h.y) <= 28) << "the head stays inside the walls";
            const int pending = f.createNodeAtTail ? 1 : 0;
            if (f.itemsTaken + pending < 30)
                ASSERT_EQ(f.PickUps(PickUpKind::Coin).size(), 1u) << "seed " << seed << ", " << f.itemsTaken << " taken";
            else
                ASSERT_TRUE(f.PickUps(PickUpKind::Coin).empty());
            ASSERT_LE(f.PickUps(PickUpKind::Bonus).size(), 1u);
            ASSERT_EQ(static_cast<int>(f.nodes.size()), 3 + f.itemsTaken);
            std::set<float> xs(f.generatedXValues.begin(), f.generatedXValues.end());
            if (f.generatedXValues.size() <= 9) { ASSERT_EQ(xs.size(), f.generatedXValues.size()); }
        }
        EXPECT_EQ(f.ItemsLeft(), 0) << "seed " << seed << ": the play reached its last fruit";
        EXPECT_EQ(c.endings, 1);
        EXPECT_EQ(c.eaten, 30);
        EXPECT_EQ(c.grown, 30);
        EXPECT_EQ(c.lastCount, 30);
    }
}

}  // namespace
