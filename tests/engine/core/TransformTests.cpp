/*
 * Checks the arithmetic between local and world space: composing through parents, setting a world
 * position, reparenting and converting Euler angles. Tests write local values, read world values
 * back and the other way round, with numbers small enough to work out by hand. Scales of zero get
 * their own test, since the way back to local space divides by scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/core/CoreTestSupport.h"

namespace {
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Transform, WorldValuesComposeThroughParents) {
    GameObject *parent = nullptr, *child = nullptr;
    SceneManager::LoadSceneNow("s", [&](Scene& scene) {
        parent = scene.CreateObject("p");
        child = scene.CreateObject("c", parent);
    });
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localRotation = math::Euler(0, 90, 0);
    parent->transform().localScale = {2, 2, 2};
    child->transform().localPosition = {0, 0, 1};
    // Turning +90 about up takes forward (+Z) to right (+X).
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    // Minus the parent's position this is (0, 4, 0). Turning about y does not change it, and the
    // scale of 2 leaves (0, 2, 0).
    child->transform().SetPosition({10, 4, 0});
    ExpectNear(child->transform().localPosition, {0, 2, 0});
    // The offset (2, 0, 0) turns back from +X to +Z and is halved, giving (0, 0, 1).
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST(Transform, ReparentKeepsWorldPlacementWhenAsked) {
    GameObject *a = nullptr, *b = nullptr;
    SceneManager::LoadSceneNow("s", [&](Scene& scene) {
        a = scene.CreateObject("a");
        b = scene.CreateObject("b");
    });
    a->transform().localPosition = {5, 5, 5};
    b->transform().localPosition = {1, 2, 3};
    // With true the world place stays and the local position is recomputed: (1, 2, 3) - (5, 5, 5).
    b->SetParent(a, true);
    ExpectNear(b->transform().position(), {1, 2, 3});
    ExpectNear(b->transform().localPosition, {-4, -3, -2});
    // With false the local numbers stay, so the object moves in the world to (-4, -3, -2).
    b->SetParent(nullptr, false);
    ExpectNear(b->transform().position(), {-4, -3, -2});
}

TEST(Transform, PlacingUnderAFlattenedParentKeepsTheFlattenedAxisAndLandsTheOthers) {
    GameObject *root = nullptr, *panel = nullptr, *child = nullptr;
    SceneManager::LoadSceneNow("s", [&](Scene& scene) {
        root = scene.CreateObject("root");
        panel = scene.CreateObject("panel", root);
        child = scene.CreateObject("child", panel);
    });
    root->transform().localPosition = {100, 0, 0};
    root->transform().localRotation = math::Euler(0, 0, 90);
    panel->transform().localPosition = {0, 10, 0};
    child->transform().localPosition = {1, 2, 3};
    struct Case {
        Vector3 panelScale;
        Vector3 expectedLocal;
    };
    // The target (90, 5, 7): in the root's frame (rotated 90° about z) that is (5, 10, 7), minus the
    // panel's offset (5, 0, 7), then divided by the panel's scale where it is not flat.
    const Case cases[] = {
        {{2, 2, 0}, {2.5f, 0, 3}},  // flat in z (a UI panel): z stays where it was
        {{0, 0, 1}, {1, 2, 7}},     // unfolding from (0, 0): x and y stay
        {{0, 0, 0}, {1, 2, 3}},     // flat everywhere: nothing moves
    };
    for (const Case& c : cases) {
        panel->transform().localScale = c.panelScale;
        // Reset for each case, because a flat axis keeps its earlier value and would otherwise
        // carry over the last result.
        child->transform().localPosition = {1, 2, 3};
        child->transform().SetPosition({90, 5, 7});
        const Vector3 l = child->transform().localPosition;
        // Dividing by a zero scale would give infinity or NaN.
        ASSERT_TRUE(std::isfinite(l.x) && std::isfinite(l.y) && std::isfinite(l.z));
        ExpectNear(l, c.expectedLocal);
    }
    // Reparenting with the world placement kept goes through the same path.
    GameObject* other = child;
    other->SetParent(root, true);
    // Flattened while the child is under root, so the reparenting below has to find a local
    // position under a zero scale.
    panel->transform().localScale = {1, 1, 0};
    other->SetParent(panel, true);
    const Vector3 l = other->transform().localPosition;
    EXPECT_TRUE(std::isfinite(l.x) && std::isfinite(l.y) && std::isfinite(l.z));
}

TEST(Transform, EulerAnglesRoundTrip) {
    // Each x lies less than 90 degrees from level (300 is -60), where the three angles are
    // unambiguous and can be compared one by one.
    const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 0}, {0, 0, 90}, {300, 0, 0}};
    for (Vector3 e : cases) {
        const Vector3 back = math::EulerAngles(math::Euler(e));
        // Compares the rotations themselves, as different angles can describe the same one. The
        // next check also asks for the same numbers.
        EXPECT_LT(math::Angle(math::Euler(back), math::Euler(e)), 0.01f) << e.x << "," << e.y << "," << e.z;
        ExpectNear(back, e, 0.01f);
    }
}
