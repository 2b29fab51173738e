// Camera math through the component: rays, screen ↔ world, viewports, orthographic views, and
// which camera is the main one. No GL.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/physics/CameraRay.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {
// The object is made without a parent, so the local position set here is also its world position.
// The returned pointer does not own the camera.
Camera* MakeCamera(Scene& s, const std::string& name, Vector3 position) {
    GameObject* o = s.CreateObject(name);
    o->transform().localPosition = position;
    return o->AddComponent<Camera>();
}

// Each axis is checked by itself, so tol bounds every component rather than the distance, and a
// failure shows which axis is off.
void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}
}  // namespace

TEST(CameraMath, RayThroughTheScreenCentreHitsTheObjectAhead) {
    Camera* cam = nullptr;
    GameObject* target = nullptr;
    Scene& s = LoadScene("rays", [&](Scene& scene) {
        cam = MakeCamera(scene, "Main Camera", {0, 3, -10});
        // From (0, 3, -10) to (0, 1, 5) the view tilts slightly down, along (0, -2, 15), so the
        // ray checks cannot pass on an axis-aligned direction alone.
        cam->transform().LookAt({0, 1, 5});
        target = scene.CreateObject("Target");
        target->transform().localPosition = {0, 1, 5};
        target->AddComponent<BoxCollider>()->size = Vector3(2);
        // A second collider at the same depth but 4 units to the side: the raycast below has to
        // pick the target, not just hit something.
        GameObject* aside = scene.CreateObject("Aside");
        aside->transform().localPosition = {4, 1, 5};
        aside->AddComponent<BoxCollider>();
    });
    (void)s;
    const Vector2 centre(Screen::width * 0.5f, Screen::height * 0.5f);
    const Ray ray = cam->ScreenPointToRay(centre);
    ExpectNear(ray.direction, cam->transform().forward(), 1e-5f, "the centre ray looks straight ahead");
    // Only on the centre ray does the distance from the camera to the origin equal nearClipPlane;
    // towards the edges the same plane is further away.
    EXPECT_NEAR(glm::length(ray.origin - cam->transform().position()), cam->nearClipPlane, 1e-4f)
        << "it starts on the near plane";
    // The line through the target's centre: the ray passes it within a hair.
    const Vector3 toTarget = target->transform().position() - ray.origin;
    // Projects the target onto the ray: along is the distance to the closest point, and what
    // remains after subtracting it is the sideways miss. This needs a direction of unit length.
    const float along = glm::dot(toTarget, ray.direction);
    EXPECT_LT(glm::length(toTarget - ray.direction * along), 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), target);
    // The physics module's own picking ray agrees with the camera's.
    PerspectiveView view;
    view.screenSize = {float(Screen::width), float(Screen::height)};
    // An off-centre point shows up a flipped y or a wrong aspect, which the centre ray would hide.
    // Only screenSize is set on the view, so the camera's default lens has to match the defaults
    // of PerspectiveView.
    const Ray picking = ScreenPointToRay(cam->transform(), view, {100, 1500});
    const Ray ours = cam->ScreenPointToRay(Vector2(100, 1500));
    ExpectNear(ours.direction, picking.direction, 1e-5f, "direction");
    ExpectNear(ours.origin, picking.origin, 1e-4f, "origin");
}

TEST(CameraMath, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        const char* name;
        bool ortho;
        Rect viewport;
        Vector3 world;
    };
    // Viewports are fractions of the screen. On 1080 × 1920, {0.25, 0, 0.75, 1} starts at x = 270
    // and is 810 wide, so its centre is at x = 675.
    const Case cases[] = {
        {"perspective", false, {0, 0, 1, 1}, {1.5f, -0.5f, 7}},
        {"perspective, top half", false, {0, 0.5f, 1, 0.5f}, {-2, 1, 12}},
        {"orthographic", true, {0, 0, 1, 1}, {2, 3, 4}},
        {"orthographic, right part", true, {0.25f, 0, 0.75f, 1}, {-1, -2, 30}},
    };
    Camera* cam = nullptr;
    LoadScene("points", [&](Scene& scene) { cam = MakeCamera(scene, "Camera", {0.5f, 1, -3}); });
    cam->transform().SetEulerAngles({10, 20, 0});
    for (const Case& c : cases) {
        cam->orthographic = c.ortho;
        cam->rect = c.viewport;
        const Vector3 screen = cam->WorldToScreenPoint(c.world);
        // The z of a screen point is the distance along the camera's forward axis, not the
        // straight-line distance; ScreenToWorldPoint needs it to find the way back.
        const float depth = glm::dot(c.world - cam->transform().position(), cam->transform().forward());
        EXPECT_NEAR(screen.z, depth, 1e-3f) << c.name;
        ExpectNear(cam->ScreenToWorldPoint(screen), c.world, 2e-3f, c.name);
        const Vector3 viewport = cam->WorldToViewportPoint(c.world);
        ExpectNear(cam->ViewportToWorldPoint(viewport), c.world, 2e-3f, c.name);
        // The viewport's centre is the middle of its pixel rectangle.
        const Rect px = cam->pixelRect();
        const Vector3 mid =
            cam->WorldToScreenPoint(cam->transform().position() + cam->transform().forward() * 5.f);
        EXPECT_NEAR(mid.x, px.center().x, 0.05f) << c.name;
        EXPECT_NEAR(mid.y, px.center().y, 0.05f) << c.name;
    }
    // An orthographic camera shows orthographicSize units above and below its centre.
    cam->orthographic = true;
    cam->rect = {0, 0, 1, 1};
    cam->transform().SetEulerAngles({0, 0, 0});
    cam->orthographicSize = 4;
    // With the rotation cleared, up is world y. A point 4 units above the centre lies on the top
    // edge, y = 1920, as screen y grows upward; the 10 units ahead do not matter without
    // perspective.
    const Vector3 top = cam->WorldToScreenPoint(cam->transform().position() + Vector3(0, 4, 10));
    EXPECT_NEAR(top.y, float(Screen::height), 0.05f);
    EXPECT_NEAR(cam->aspect(), 1080.f / 1920.f, 1e-5f);
}

TEST(CameraMath, MainIsTheTaggedEnabledCamera) {
    Camera *a = nullptr, *b = nullptr;
    LoadScene("main", [&](Scene& scene) {
        a = MakeCamera(scene, "A", {0, 0, 0});
        b = MakeCamera(scene, "B", {0, 0, 0});
    });
    a->depth = 5;
    b->depth = -1;
    // The lower depth draws first, so b comes before a although it was created later.
    EXPECT_EQ(Camera::main(), b) << "untagged: the first camera to draw";
    ASSERT_EQ(Camera::allCameras().size(), 2u);
    EXPECT_EQ(Camera::allCameras()[0], b);
    a->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), a);
    // The tag counts only while the camera is enabled: main falls back to b, and to null once b's
    // object is inactive too.
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
