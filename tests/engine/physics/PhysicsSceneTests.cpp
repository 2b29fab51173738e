#include <gtest/gtest.h>

#include "engine/physics/PhysicsScene.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {
// The main scene: a floor with a hook recorder, the "Bersagli" landing layer, a ball template.
struct PreviewSetup {
    GameObject* floor = nullptr;
    ContactLog* floorLog = nullptr;
    GameObject* obstacles = nullptr;
};

PreviewSetup MakeMainScene() {
    PreviewSetup p;
    LayerMask::SetLayerName(9, "Bersagli");
    NewScene([&](Scene& s) {
        p.floor = MakeFloor(s);
        p.floor->layer = 9;
        p.floorLog = p.floor->AddComponent<ContactLog>();
        p.obstacles = MakeObject(s, "obstaclesParent", {0, 0, 0});
        GameObject* wall = MakeObject(s, "Wall", {0, 1, 8}, p.obstacles);
        AddBox(wall, {4, 2, 0.5f});
        wall->AddComponent<ContactLog>();
    });
    return p;
}

GameObject* ArrowTemplate(Scene& s, GameObject* parent) {
    GameObject* arrow = s.CreateObject("Arrow", parent);
    auto* c = arrow->AddComponent<CapsuleCollider>();
    c->radius = 0.05f;
    c->height = 0.8f;
    c->direction = 2;
    arrow->AddComponent<Rigidbody>()->mass = 0.1f;
    arrow->AddComponent<ContactLog>();
    return arrow;
}
}  // namespace

TEST(PhysicsScene, AdvancesOnlyWhenToldAndItsContactsNeverReachTheMainScene) {
    PreviewSetup main = MakeMainScene();
    PhysicsScene preview;
    for (const auto& child : main.obstacles->children()) preview.AddCopy(*child);
    preview.AddCopy(*main.floor);
    EXPECT_EQ(preview.world().BodyCount(), 0) << "copies join its world at its first step";
    ASSERT_NE(preview.scene().Find("Wall"), nullptr);
    EXPECT_EQ(preview.scene().Find("Wall")->GetComponent<ContactLog>(), nullptr) << "only physics is copied";

    GameObject* copy = preview.Instantiate(ArrowTemplate, {0, 1, 0});
    auto* rb = copy->GetComponent<Rigidbody>();
    rb->AddForce({0, 0.3f, 1}, ForceMode::Impulse);  // 10 m/s forward, 3 up
    Steps(30);                                       // frames of the main scene do not move it
    EXPECT_EQ(copy->transform().position(), Vector3(0, 1, 0));

    for (int i = 0; i < 100; ++i) preview.Simulate(Time::fixedDeltaTime);
    EXPECT_GT(copy->transform().position().z, 7.f) << "flew to the wall";
    EXPECT_LT(copy->transform().position().z, 7.8f) << "and stopped there";
    EXPECT_TRUE(copy->GetComponent<ContactLog>()->lines.empty()) << "no hooks by default";
    EXPECT_TRUE(main.floorLog->lines.empty());
    EXPECT_TRUE(main.obstacles->GetChild(0)->GetComponent<ContactLog>()->lines.empty());

    // Asked to, its own copies hear their contacts; the main scene still hears nothing.
    preview.SetDeliverContacts(true);
    GameObject* second = preview.Instantiate(ArrowTemplate, {0.5f, 1, 0});
    second->GetComponent<Rigidbody>()->AddForce({0, 0, 1}, ForceMode::Impulse);
    for (int i = 0; i < 100; ++i) preview.Simulate(Time::fixedDeltaTime);
    EXPECT_GT(second->GetComponent<ContactLog>()->Count("CollisionEnter Wall"), 0);
    EXPECT_TRUE(main.floorLog->lines.empty());

    // The main scene's own physics is untouched and its queries see only its own bodies.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 1, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.gameObject()->scene(), SceneManager::GetActiveScene());
    ASSERT_TRUE(preview.Raycast({{0, 5, 7.5f}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.gameObject()->scene(), &preview.scene());
}

TEST(PhysicsScene, ThrowAwayCopiesLeaveAtOnceAndAreFreedAtTheEndOfTheFrame) {
    PreviewSetup main = MakeMainScene();
    PhysicsScene preview;
    preview.AddCopy(*main.floor);
    for (int frame = 0; frame < 3; ++frame) {
        // One preview frame: a line copy and a landing copy, each made, stepped and destroyed.
        for (int pass = 0; pass < 2; ++pass) {
            GameObject* copy = preview.Instantiate(ArrowTemplate, {0, 1, 0});
            copy->GetComponent<Rigidbody>()->AddForce({0, 0.2f, 0.5f}, ForceMode::Impulse);
            float lastLanding = -1;
            for (int i = 0; i < 50; ++i) {
                preview.Simulate(Time::fixedDeltaTime);
                RaycastHit hit;
                // The probe runs in the main scene's physics, down to its landing layer.
                if (Physics::Raycast({copy->transform().position(), {0, -1, 0}}, hit, 400,
                                     LayerMask::GetMask({"Bersagli"})))
                    lastLanding = hit.point.z;
            }
            EXPECT_GT(lastLanding, 0.f);
            GameObject::Destroy(copy);
            preview.Simulate(Time::fixedDeltaTime);
            EXPECT_EQ(preview.world().BodyCount(), 1) << "the destroyed copy is out of its physics already";
        }
        Engine::Tick(kStep);
        EXPECT_EQ(preview.scene().roots().size(), 1u) << "freed at the end of the frame";
    }
}
