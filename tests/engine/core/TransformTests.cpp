#include <gtest/gtest.h>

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
    child->transform().SetPosition({10, 4, 0});
    ExpectNear(child->transform().localPosition, {0, 2, 0});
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
    b->SetParent(a, true);
    ExpectNear(b->transform().position(), {1, 2, 3});
    ExpectNear(b->transform().localPosition, {-4, -3, -2});
    b->SetParent(nullptr, false);
    ExpectNear(b->transform().position(), {-4, -3, -2});
}

TEST(Transform, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 0}, {0, 0, 90}, {300, 0, 0}};
    for (Vector3 e : cases) {
        const Vector3 back = math::EulerAngles(math::Euler(e));
        EXPECT_LT(math::Angle(math::Euler(back), math::Euler(e)), 0.01f) << e.x << "," << e.y << "," << e.z;
        ExpectNear(back, e, 0.01f);
    }
}
