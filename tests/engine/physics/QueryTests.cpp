/*
 * Builds small scenes, casts rays into them and checks what comes back: the conversion from screen
 * point to ray, the nearest hit, layer masks, triggers, flattened or disabled colliders and bodies
 * made of several colliders. Each test loads its own scene through NewScene. Several tests query
 * without running a frame first, so colliders must be visible to rays as soon as the scene is
 * built. The last test works the other way and lets bodies fall, judging a collision shape by the
 * height at which it comes to rest.
 */
#include <gtest/gtest.h>

#include "engine/physics/CameraRay.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {
// A camera at the origin looking along +z at a 1080 × 1920 screen.
struct CameraScene {
    GameObject* camera = nullptr;
    PerspectiveView view;
    // Computed afresh on each call, so a camera turned or a view edited in between is followed. On
    // a 200 × 100 screen the point is (100, 50).
    Ray Centre() const { return ScreenPointToRay(camera->transform(), view, view.screenSize * 0.5f); }
};
}  // namespace

TEST(Queries, ScreenPointRayFollowsTheCameraAndTheScreenCorners) {
    Scene& s = NewScene();
    CameraScene cam{MakeObject(s, "Camera", {1, 2, 3}), {}};
    cam.view.fieldOfView = 90;
    cam.view.screenSize = {200, 100};
    Ray centre = cam.Centre();
    EXPECT_NEAR(centre.direction.z, 1.f, 1e-6f);
    // The ray starts on the near plane, not at the camera, so its origin lies that much beyond z =
    // 3.
    EXPECT_NEAR(centre.origin.z, 3.f + cam.view.nearClipPlane, 1e-5f);
    // Top right corner: tan 45° = 1 up, aspect 2 to the right.
    Ray corner = ScreenPointToRay(cam.camera->transform(), cam.view, {200, 100});
    // Dividing by z cancels the normalisation of the direction, which leaves the plain tangents to
    // compare.
    EXPECT_NEAR(corner.direction.x / corner.direction.z, 2.f, 1e-5f);
    EXPECT_NEAR(corner.direction.y / corner.direction.z, 1.f, 1e-5f);
    // Turned 90° about y the camera looks along +x.
    cam.camera->transform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(cam.Centre().direction.x, 1.f, 1e-5f);
}

TEST(Queries, CameraRayThroughScreenCentreHitsTheObjectInFrontAndSkipsAMaskedLayer) {
    Scene& s = NewScene();
    // The name has to be registered before NameToLayer and GetMask look it up below.
    LayerMask::SetLayerName(9, "Bersagli");
    CameraScene cam{MakeObject(s, "Camera", {0, 1, -10}), {}};
    GameObject* glass = MakeObject(s, "Glass", {0, 1, -2});
    glass->layer = 8;
    AddBox(glass, {3, 3, 0.2f});
    GameObject* target = MakeObject(s, "Target", {0, 1, 5});
    target->layer = LayerMask::NameToLayer("Bersagli");
    AddBox(target, {2, 2, 2});
    MakeObject(s, "Behind", {0, 1, 20})->AddComponent<SphereCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam.Centre(), hit));
    EXPECT_EQ(hit.gameObject(), glass);
    // The glass is centred at z = -2 and 0.2 thick, so its near face is at -2.1, which is 7.9 from
    // the camera.
    EXPECT_NEAR(hit.point.z, -2.1f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
    EXPECT_NEAR(hit.distance, 7.9f - cam.view.nearClipPlane, 1e-3f);

    // The inverted mask clears only bit 8, the layer of the glass, so the ray passes on to the
    // target.
    ASSERT_TRUE(Physics::Raycast(cam.Centre(), hit, Physics::kInfinity, ~(1 << 8)));
    EXPECT_EQ(hit.gameObject(), target);
    ASSERT_TRUE(Physics::Raycast(cam.Centre(), hit, Physics::kInfinity, LayerMask::GetMask({"Bersagli"})));
    EXPECT_EQ(hit.gameObject(), target);
    // The target's near face is at z = 4, about 14 from the camera, so a reach of 10 ends short of
    // it.
    EXPECT_FALSE(Physics::Raycast(cam.Centre(), hit, 10, LayerMask::GetMask({"Bersagli"}))) << "beyond reach";

    auto all = Physics::RaycastAll(cam.Centre());
    ASSERT_EQ(all.size(), 3u);
    // All three objects lie on the ray, and the order checked is nearest first.
    EXPECT_EQ(all[0].gameObject(), glass);
    EXPECT_EQ(all[1].gameObject(), target);
    EXPECT_EQ(all[2].gameObject()->name, "Behind");
    // Layer 2 is skipped by default.
    glass->layer = LayerMask::kIgnoreRaycastLayer;
    // No frame runs between the layer change and the next query, so the change is pushed to the
    // physics side by hand.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(cam.Centre(), hit));
    EXPECT_EQ(hit.gameObject(), target);
}

TEST(Queries, TriggersAreHitOnlyWhenAskedOrByTheGlobalSetting) {
    Scene& s = NewScene();
    GameObject* zone = MakeObject(s, "Zone", {0, 0, 2});
    // The trigger stands in front of the solid wall, so the name of the first hit tells whether
    // triggers counted.
    AddBox(zone)->isTrigger = true;
    GameObject* wall = MakeObject(s, "Wall", {0, 0, 6});
    AddBox(wall);
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    struct Case {
        bool global;
        QueryTriggerInteraction ask;
        const char* expected;
    } cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, "Zone"},
        {false, QueryTriggerInteraction::UseGlobal, "Wall"},
        {true, QueryTriggerInteraction::Ignore, "Wall"},
        {false, QueryTriggerInteraction::Collide, "Zone"},
    };
    for (const Case& c : cases) {
        Physics::queriesHitTriggers = c.global;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(ray, hit, 100, LayerMask::kAllLayers, c.ask));
        EXPECT_EQ(hit.gameObject()->name, c.expected) << c.global << static_cast<int>(c.ask);
    }
}

TEST(Queries, CapsuleFlattenedToZeroOnOneAxisStaysHittable) {
    Scene& s = NewScene();
    CameraScene cam{MakeObject(s, "Camera", {0, 0, -10}), {}};
    GameObject* fruit = MakeObject(s, "Fruit", {0, 0, 0});
    fruit->tag = "Obstacle";
    auto* capsule = fruit->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 1.5f;
    // The pop-up scales x and y from 0 to 1 and sets z to 0.
    for (float scale : {1.f, 0.5f, 0.1f}) {
        fruit->transform().localScale = {scale, scale, 0};
        // The frame runs after the scale is set and before the ray is cast, so the query meets the
        // new shape.
        Engine::Tick(kStep);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(cam.Centre(), hit)) << scale;
        EXPECT_EQ(hit.gameObject(), fruit);
        // At scale 0.5 the front is at z = -0.25 although the z scale is 0, so the depth can't
        // come from the z axis.
        EXPECT_NEAR(hit.point.z, -0.5f * scale, 2e-3f) << "the radius follows the x scale";
        // Off-centre but inside the capsule's outline.
        Ray side{{0.3f * scale, 0.5f * scale, -10}, {0, 0, 1}};
        // At scale 1 the cap centre is 0.25 up, and the ray passes √(0.3² + 0.25²) ≈ 0.39 from it,
        // inside the radius of 0.5.
        EXPECT_TRUE(Physics::Raycast(side, hit)) << scale;
    }
    // A disabled collider is not hit; enabled again it is.
    capsule->SetEnabled(false);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(cam.Centre(), hit));
    capsule->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(cam.Centre(), hit));
}

TEST(Queries, RayReportsTheChildColliderOfACompoundBodyAndItsLayer) {
    Scene& s = NewScene();
    GameObject* body = MakeObject(s, "Body", {0, 0, 5});
    body->AddComponent<Rigidbody>()->useGravity = false;
    GameObject* left = MakeObject(s, "Left", {-1, 0, 0}, body);
    AddBox(left);
    GameObject* right = MakeObject(s, "Right", {1, 0, 0}, body);
    right->layer = 8;
    AddBox(right);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{1, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.gameObject(), right);
    EXPECT_EQ(hit.transform(), &body->transform()) << "the body's transform";
    ASSERT_TRUE(Physics::Raycast({{-1, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.gameObject(), left);
    // The mask is tested against the child's own layer: the body isn't on layer 8, yet its right
    // box is skipped.
    EXPECT_FALSE(Physics::Raycast({{1, 0, 0}, {0, 0, 1}}, hit, 100, ~(1 << 8)));
}

TEST(Queries, ConvexPrimitivesRestOnTheFloor) {
    struct Case {
        PrimitiveType type;
        float restY;  // centre height at rest with unit scale
        // Degrees about z. Lying on its side, the capsule has its centre one radius, 0.5, above
        // the floor.
        float tilt = 0;
    } cases[] = {
        {PrimitiveType::Cube, 0.5f},        {PrimitiveType::Sphere, 0.5f}, {PrimitiveType::Cylinder, 1.f},
        {PrimitiveType::Capsule, 0.5f, 90}, {PrimitiveType::Torus, 0.15f}, {PrimitiveType::Cone, 0.5f},
    };
    for (const Case& c : cases) {
        GameObject* o = nullptr;
        NewScene([&](Scene& s) {
            MakeFloor(s);
            o = MakeObject(s, "Shape", {0, 3, 0});
            o->transform().SetEulerAngles({0, 0, c.tilt});  // a capsule lies down
            o->AddComponent<MeshCollider>()->SetPrimitive(c.type);
            o->AddComponent<Rigidbody>();
        });
        // That is 4 s; the fall from y = 3 takes less than one, and the rest is for settling.
        Steps(200);
        // Hull margins add about a centimetre.
        EXPECT_NEAR(o->transform().position().y, c.restY, 0.03f) << static_cast<int>(c.type);
    }
}
