/*
 * Checks which enter, stay and exit hooks fire when 3D colliders meet, in what order and with what
 * contact data. The trigger cases share one scene, a zone and a gliding ball, both carrying a
 * ContactLog that keeps a text line and the contact for each hook it records. A case builds its
 * scene, advances it with Steps and then reads the logs, so the expected counts depend on starting
 * position, speed and number of steps. Two cases build floor scenes instead, for contact geometry
 * and for the kinematic rule.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {
// Raw pointers into the scene built last. A case that destroys the ball must not read ball or
// ballLog after stepping on.
struct TriggerScene {
    GameObject* zone = nullptr;
    ContactLog* zoneLog = nullptr;
    Rigidbody* ball = nullptr;
    ContactLog* ballLog = nullptr;
};

// A trigger zone at the origin and a ball without gravity gliding through it along +x.
TriggerScene MakeTriggerScene() {
    TriggerScene t;
    NewScene([&](Scene& s) {
        t.zone = MakeObject(s, "Zone", {0, 0, 0});
        AddBox(t.zone, {1, 1, 1})->isTrigger = true;
        t.zoneLog = t.zone->AddComponent<ContactLog>();
        // Contact begins at x = -0.75 (half the zone, 0.5, plus the radius, 0.25), so the ball
        // glides 2.25 units, about 22 steps, before its enter.
        t.ball = MakeBall(s, "Ball", {-3, 0, 0}, 0.25f);
        t.ball->gameObject()->tag = "Player";
        t.ballLog = t.ball->gameObject()->AddComponent<ContactLog>();
    });
    t.ball->useGravity = false;
    t.ball->SetVelocity({5, 0, 0});
    return t;
}
}  // namespace

TEST(Contacts, TriggerReportsEnterOnceStayEveryStepAndExitOnce) {
    TriggerScene t = MakeTriggerScene();
    // The ball overlaps the zone while its centre is within ±0.75: 1.5 units at 0.1 per step.
    int stepsInside = 0;
    for (int i = 0; i < 120; ++i) {
        const size_t before = t.zoneLog->lines.size();
        Steps(1);
        // A step counts as inside when it added a line and the newest one is not the exit. The
        // enter step is counted too, hence one stay fewer than stepsInside below.
        if (t.zoneLog->lines.size() > before && t.zoneLog->lines.back() != "TriggerExit Ball") ++stepsInside;
    }
    EXPECT_EQ(t.zoneLog->Count("TriggerEnter Ball"), 1);
    EXPECT_EQ(t.zoneLog->Count("TriggerExit Ball"), 1);
    EXPECT_EQ(t.zoneLog->Count("TriggerStay Ball"), stepsInside - 1)
        << "a stay on every step after the enter";
    EXPECT_GE(stepsInside, 14);
    EXPECT_LE(stepsInside, 16);
    // Order: enter, stays, exit; the other side hears the same with the zone as other.
    EXPECT_EQ(t.zoneLog->lines.front(), "TriggerEnter Ball");
    EXPECT_EQ(t.zoneLog->lines.back(), "TriggerExit Ball");
    EXPECT_EQ(t.ballLog->Count("TriggerEnter Zone"), 1);
    EXPECT_EQ(t.ballLog->Count("TriggerExit Zone"), 1);
    EXPECT_EQ(t.zoneLog->contacts.front().otherTag, "Player");
    EXPECT_TRUE(t.zoneLog->contacts.front().points.empty());
    EXPECT_TRUE(t.ballLog->Count("CollisionEnter Zone") == 0) << "a trigger never collides";
    // Undisturbed, 120 steps of 0.1 from x = -3 end at -3 + 12 = 9; a push from the zone would
    // show up here.
    EXPECT_NEAR(t.ball->transform().position().x, 9.f, 1e-3f) << "passed through without a push";
}

TEST(Contacts, CollisionReportsContactPointNormalAndTheOtherCollider) {
    ContactLog* ballLog = nullptr;
    ContactLog* floorLog = nullptr;
    GameObject* target = nullptr;
    NewScene([&](Scene& s) {
        // The floor's collider sits on a child, as the rings of a target do under it.
        target = MakeObject(s, "Bersaglio01", {0, -0.5f, 0});
        GameObject* ring = MakeObject(s, "Giallo", {0, 0, 0}, target);
        ring->tag = "Obstacle";
        // Half of the height 1 above a centre at y = -0.5 puts the top face at y = 0, the height
        // expected of the contact point.
        AddBox(ring, {40, 1, 40});
        floorLog = ring->AddComponent<ContactLog>();
        Rigidbody* ball = MakeBall(s, "Ball", {2, 1.5f, 1});
        ballLog = ball->gameObject()->AddComponent<ContactLog>();
    });
    Steps(60);
    ASSERT_EQ(ballLog->Count("CollisionEnter Giallo"), 1);
    // This refers into the log's vector, where a later contact may move the elements, so it is
    // read before any further step.
    const Contact& c = ballLog->contacts.front();
    EXPECT_EQ(c.otherTag, "Obstacle");
    ASSERT_NE(c.otherCollider, nullptr);
    EXPECT_EQ(c.otherCollider->gameObject()->parent()->name, "Bersaglio01");
    ASSERT_FALSE(c.points.empty());
    EXPECT_NEAR(c.points[0].point.x, 2.f, 0.02f);
    EXPECT_NEAR(c.points[0].point.y, 0.f, 0.02f);
    EXPECT_NEAR(c.points[0].point.z, 1.f, 0.02f);
    EXPECT_NEAR(c.points[0].normal.y, 1.f, 1e-3f) << "the ball sees the normal pointing at itself";
    // From the ball's side this is the floor's velocity minus its own: 0 - (-v) = +v, hence a
    // positive y.
    EXPECT_GT(c.relativeVelocity.y, 3.f) << "the floor comes at the ball at its falling speed";
    EXPECT_EQ(floorLog->Count("CollisionEnter Ball"), 1);
    EXPECT_NEAR(floorLog->contacts.front().points[0].normal.y, -1.f, 1e-3f);
    EXPECT_GT(ballLog->Count("CollisionStay Giallo"), 10) << "resting: stays every step";
}

TEST(Contacts, DestroyingTheOtherObjectInsideAnEnterHookIsSafe) {
    TriggerScene t = MakeTriggerScene();
    // A second ball enters at the same step: the first hook destroys both balls.
    Rigidbody* twin = nullptr;
    {
        SceneBuild build(*SceneManager::GetActiveScene());
        twin = MakeBall(*SceneManager::GetActiveScene(), "Twin", {-3, 0.1f, 0}, 0.25f);
    }
    twin->useGravity = false;
    // The same start x and speed as the ball make both reach the zone in one step.
    twin->SetVelocity({5, 0, 0});
    // Both addresses are taken while the objects are alive. The hook captures these locals by
    // reference, so they have to outlive the stepping.
    GameObject* twinObject = twin->gameObject();
    GameObject* ballObject = t.ball->gameObject();
    t.zoneLog->onEnter = [&](const Contact& c) {
        GameObject::Destroy(c.other);
        GameObject::Destroy(c.other == ballObject ? twinObject : ballObject);
    };
    Steps(120);
    // The counts are summed because either ball may be the one reported first.
    EXPECT_EQ(t.zoneLog->Count("TriggerEnter Ball") + t.zoneLog->Count("TriggerEnter Twin"), 1)
        << "the second enter of that step went to an object already being destroyed";
    EXPECT_EQ(t.zoneLog->Count("TriggerExit Ball") + t.zoneLog->Count("TriggerExit Twin"), 0);
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("Ball"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("Twin"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetSystem<PhysicsWorld>().BodyCount(), 1)
        << "only the zone is left";
}

TEST(Contacts, DisablingAColliderInsideATriggerEndsWithOneExit) {
    TriggerScene t = MakeTriggerScene();
    while (t.zoneLog->Count("TriggerEnter Ball") == 0) Steps(1);
    // Two more steps move the ball 0.2 units, still well within the 1.5 units of overlap, so it is
    // switched off in the middle of its stays.
    Steps(2);
    t.ball->gameObject()->SetActive(false);  // back to a pool
    Steps(3);
    EXPECT_EQ(t.zoneLog->Count("TriggerExit Ball"), 1);
    const size_t after = t.zoneLog->lines.size();
    Steps(5);
    EXPECT_EQ(t.zoneLog->lines.size(), after);
}

TEST(Contacts, IgnoredLayersNeverMeetAndTheMatrixCanChangeAtRunTime) {
    TriggerScene t = MakeTriggerScene();
    t.ball->gameObject()->layer = 8;
    Physics::IgnoreLayerCollision(0, 8);
    // 60 steps take the ball from x = -3 to 3, beyond the zone's far side, so an empty log covers
    // a complete pass.
    Steps(60);
    EXPECT_TRUE(t.zoneLog->lines.empty());

    Physics::IgnoreLayerCollision(0, 8, false);
    // By now the ball is past the zone and moving away; it has to go back to the start to meet it
    // again.
    t.ball->SetPosition({-3, 0, 0});
    t.ball->SetVelocity({5, 0, 0});
    Steps(60);
    EXPECT_EQ(t.zoneLog->Count("TriggerEnter Ball"), 1);
}

TEST(Contacts, StaticCollidersAndKinematicBodiesDoNotReportCollisionsWithEachOther) {
    ContactLog* log = nullptr;
    Rigidbody* kinematic = nullptr;
    NewScene([&](Scene& s) {
        MakeFloor(s);
        GameObject* k = MakeObject(s, "Kinematic", {0, 0.4f, 0});
        AddBox(k);
        kinematic = k->AddComponent<Rigidbody>();
        kinematic->isKinematic = true;
        log = k->AddComponent<ContactLog>();
    });
    Steps(20);
    EXPECT_TRUE(log->lines.empty());
    // Nothing else changes, so the enter below comes from the same pair that stayed silent while
    // the body was kinematic.
    kinematic->isKinematic = false;  // now dynamic, resting on the floor
    Steps(20);
    EXPECT_EQ(log->Count("CollisionEnter Floor"), 1);
}
