/*
 * Checks 2D point queries, raycasts and contact hooks. The query cases share a board of nine boxes
 * and compare hits with the piece expected from its grid position, including misses, masks and
 * pieces that have moved. The last case drops a ball through a trigger onto the ground and reads
 * the same ContactLog the 3D tests use.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {
// A 3 × 3 board of unit pieces centred on the origin, each a box collider without a body.
std::vector<GameObject*> MakeBoard(Scene& s) {
    std::vector<GameObject*> pieces;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            GameObject* p = MakeObject(s, "Piece" + std::to_string(x) + std::to_string(y),
                                       {static_cast<float>(x - 1), static_cast<float>(y - 1), 0});
            p->AddComponent<BoxCollider2D>()->size = {0.9f, 0.9f};
            // Rows are filled from the bottom, so the index is y * 3 + x: 0 is at (-1, -1), 4 at
            // the origin and 8 at (1, 1).
            pieces.push_back(p);
        }
    return pieces;
}
}  // namespace

TEST(Physics2D, PointQueryPicksThePieceUnderTheTouch) {
    std::vector<GameObject*> pieces;
    NewScene([&](Scene& s) { pieces = MakeBoard(s); });
    struct Case {
        // A piece reaches 0.45 from its centre. So 1.44 still hits piece 8, whose edge is at 1.45,
        // while x = 0.5 falls into the gap between 0.45 and 0.55.
        Vector2 point;
        int piece;  // -1: none
    } cases[] = {{{0, 0}, 4}, {{-1.2f, -0.8f}, 0}, {{1.44f, 1.44f}, 8}, {{0.5f, 0}, -1}, {{5, 5}, -1}};
    for (const Case& c : cases) {
        Collider2D* hit = Physics2D::OverlapPoint(c.point);
        EXPECT_EQ(hit ? hit->gameObject() : nullptr,
                  c.piece < 0 ? nullptr : pieces[static_cast<size_t>(c.piece)])
            << c.point.x << "," << c.point.y;
        // The same query as a 2D ray with no direction.
        RaycastHit2D ray = Physics2D::Raycast(c.point, Vector2(0));
        EXPECT_EQ(ray.collider, hit);
    }
    // A piece moved by its transform (a swap) is found where it now is.
    pieces[4]->transform().localPosition = {5, 5, 0};
    // The query is made after a tick, so that the physics has taken over the changed transform;
    // the layer change below is handled likewise.
    Engine::Tick(kStep);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5})->gameObject(), pieces[4]);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // Masks: the piece on another layer is skipped.
    pieces[0]->layer = 8;
    Engine::Tick(kStep);
    // The mask has all bits set except bit 8, the layer piece 0 was just given.
    EXPECT_EQ(Physics2D::OverlapPoint({-1, -1}, ~(1 << 8)), nullptr);
}

TEST(Physics2D, RaycastFindsTheNearestColliderAlongTheRay) {
    std::vector<GameObject*> pieces;
    NewScene([&](Scene& s) { pieces = MakeBoard(s); });
    RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), pieces[3]);
    // Piece 3 is centred at x = -1, so its left face is at -1 - 0.45 = -1.45, which is 3.55 from
    // the ray's start at -5.
    EXPECT_NEAR(hit.point.x, -1.45f, 1e-4f);
    EXPECT_NEAR(hit.distance, 3.55f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-5f);
    // A limit of 3 ends the ray at x = -2, short of that face.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 3));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {-1, 0}));
}

TEST(Physics2D, DynamicBodyFallsRestsAndReportsItsContacts) {
    Rigidbody2D* body = nullptr;
    ContactLog* log = nullptr;
    NewScene([&](Scene& s) {
        GameObject* ground = MakeObject(s, "Ground", {0, -0.5f, 0});
        ground->AddComponent<BoxCollider2D>()->size = {20, 1};
        GameObject* zone = MakeObject(s, "Zone", {0, 2, 0});
        auto* z = zone->AddComponent<BoxCollider2D>();
        // The zone spans y = 1.75 to 2.25. The ball starts at 4, clear of it, and leaves it before
        // landing, so one enter and one exit are due.
        z->size = {4, 0.5f};
        z->isTrigger = true;
        GameObject* ball = MakeObject(s, "Ball", {0, 4, 0});
        ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
        body = ball->AddComponent<Rigidbody2D>();
        log = ball->AddComponent<ContactLog>();
    });
    Steps(200);
    // The ground's top is at y = 0, so the resting centre is one radius, 0.25, above it.
    EXPECT_NEAR(body->transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(body->velocity().y, 0.f, 0.01f);
    EXPECT_EQ(log->Count("TriggerEnter Zone"), 1);
    EXPECT_EQ(log->Count("TriggerExit Zone"), 1);
    EXPECT_EQ(log->Count("CollisionEnter Ground"), 1);
    EXPECT_GT(log->Count("CollisionStay Ground"), 10);
}
