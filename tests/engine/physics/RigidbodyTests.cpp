/*
 * Drives rigidbodies through fixed steps of kStep and compares the resulting velocities and
 * positions with values worked out by hand. The usual course is to build a scene, keep pointers to
 * its bodies, set flags or apply forces, run Steps and then read the transform. Those pointers
 * belong to the scene just loaded, so each pass of a loop that loads a new scene fetches its own.
 * Gravity and time scale are global, not per scene, and a test that changes them affects whatever
 * runs while the change holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/engine/physics/PhysicsTestSupport.h"

TEST(Rigidbody, BallDroppedOnPlaneComesToRestOnItsSurface) {
    Rigidbody* ball = nullptr;
    NewScene([&](Scene& s) {
        MakeFloor(s);
        ball = MakeBall(s, "Ball", {0, 3, 0});
    });
    // Half a second of fall gives about -4.9 m/s and 1.2 m of drop, so the ball is still well
    // clear of the floor.
    Steps(25);  // falling
    EXPECT_LT(ball->velocity().y, -2.f);
    EXPECT_LT(ball->transform().position().y, 3.f);
    Steps(300);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << "resting on the floor's top at y = 0";
    EXPECT_LT(glm::length(ball->velocity()), 0.01f);
    // Beyond being slow, the body must have been put to sleep by the engine within these 6 s.
    EXPECT_TRUE(ball->IsSleeping());
}

TEST(Rigidbody, ForceModesChangeVelocityByTheirRules) {
    // One step of 0.02 s without gravity, on a 2 kg body.
    struct Case {
        ForceMode mode;
        Vector3 given;
        Vector3 expected;
    } cases[] = {
        {ForceMode::Impulse, {0, 5, 0}, {0, 2.5f, 0}},
        {ForceMode::VelocityChange, {0, 5, 0}, {0, 5, 0}},
        {ForceMode::Force, {100, 0, 0}, {1, 0, 0}},        // 100 N / 2 kg × 0.02 s
        {ForceMode::Acceleration, {0, 0, 50}, {0, 0, 1}},  // 50 m/s² × 0.02 s
    };
    for (const Case& c : cases) {
        Rigidbody* rb = nullptr;
        NewScene([&](Scene& s) { rb = MakeBall(s, "B", {0, 10, 0}, 0.5f, 2); });
        rb->useGravity = false;
        // A step with gravity already off comes first, so the body starts the measured step at
        // rest.
        Steps(1);
        rb->AddForce(c.given, c.mode);
        // Force and Acceleration act over time and show up as velocity only after a step; the
        // impulse is simply divided by mass, 5 / 2 = 2.5.
        Steps(1);
        const Vector3 v = rb->velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, ImpulseOnOneKilogramBodyGivesFiveMetresPerSecondThenGravityActs) {
    Rigidbody* rb = nullptr;
    NewScene([&](Scene& s) { rb = MakeBall(s, "B", {0, 10, 0}); });
    // Applied right after the object is made: the body is usable in the same frame.
    rb->AddForce({0, 5, 0}, ForceMode::Impulse);
    // No step has run yet, so the impulse must change the velocity at once: 5 / 1 kg = 5.
    EXPECT_FLOAT_EQ(rb->velocity().y, 5.f);
    Steps(1);
    // One step of gravity takes away 9.81 × 0.02 ≈ 0.196, leaving about 4.804.
    EXPECT_NEAR(rb->velocity().y, 5.f - 9.81f * kStep, 1e-4f);
    EXPECT_GT(rb->transform().position().y, 10.f);
}

TEST(Rigidbody, ForceAtPointAndTorqueTurnTheBody) {
    Rigidbody* rb = nullptr;
    NewScene([&](Scene& s) { rb = MakeBall(s, "B", {0, 10, 0}); });
    rb->useGravity = false;
    // Drag would slow the spin during the ten steps below and spoil the expected angle.
    rb->angularDrag = 0;
    rb->AddForceAtPosition({0, 0, 1}, {0, 10.5f, 0}, ForceMode::Impulse);  // a push on top, forward
    EXPECT_NEAR(rb->velocity().z, 1.f, 1e-5f);
    EXPECT_GT(rb->angularVelocity().x, 0.1f) << "r × F = (0, 0.5, 0) × (0, 0, 1) points along +x";
    // Clears the spin left by the push, so that the torque is measured from zero.
    rb->SetAngularVelocity(Vector3(0));
    rb->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->angularVelocity().y, 3.f, 1e-5f);
    Steps(10);
    // Ten steps are 0.2 s, and 3 rad/s over that time is 0.6 rad, about 34.4°.
    EXPECT_NEAR(math::Angle(rb->transform().rotation(), Quaternion(1, 0, 0, 0)), 3.f * 0.2f * math::kRad2Deg,
                1.f);
}

TEST(Rigidbody, DragSlowsByOneOverOnePlusStepTimesDrag) {
    Rigidbody* rb = nullptr;
    NewScene([&](Scene& s) { rb = MakeBall(s, "B", {0, 10, 0}); });
    rb->useGravity = false;
    rb->drag = 5;
    rb->SetVelocity({10, 0, 0});
    Steps(1);
    // The divisor is 1 + 0.02 × 5 = 1.1, so 10 becomes about 9.09 after one step.
    EXPECT_NEAR(rb->velocity().x, 10.f / (1 + 0.02f * 5), 1e-3f);
}

TEST(Rigidbody, FrozenAxesAndNoGravityAndWorldGravity) {
    Rigidbody *frozen = nullptr, *floating = nullptr, *falling = nullptr;
    NewScene([&](Scene& s) {
        // The three balls stand 5 m apart with a radius of 0.5, so they don't disturb one another.
        frozen = MakeBall(s, "F", {0, 10, 0});
        floating = MakeBall(s, "G", {5, 10, 0});
        falling = MakeBall(s, "H", {10, 10, 0});
    });
    frozen->constraints = kFreezePositionY | kFreezeRotation;
    floating->useGravity = false;
    Physics::SetGravity({0, 0, -2});
    // The impulse runs along the frozen axis and the torque acts on the frozen rotation, so
    // neither may show in the result.
    frozen->AddForce({0, 10, 0}, ForceMode::Impulse);
    frozen->AddTorque({5, 0, 0}, ForceMode::Impulse);
    Steps(50);
    EXPECT_FLOAT_EQ(frozen->transform().position().y, 10.f);
    // Velocity is updated before position, so 50 steps cover 2 × 0.02² × (1 + 2 + … + 50) = 1.02
    // m, slightly more than the 1 m of ½at².
    EXPECT_NEAR(frozen->transform().position().z, -1.f - 0.02f, 0.05f)
        << "still moved by the sideways gravity";
    EXPECT_NEAR(math::Angle(frozen->transform().rotation(), Quaternion(1, 0, 0, 0)), 0.f, 0.01f);
    EXPECT_EQ(floating->transform().position(), Vector3(5, 10, 0));
    EXPECT_NEAR(falling->velocity().z, -2.f, 1e-3f);
    // Setting gravity replaces the old vector, so nothing pulls along y any more.
    EXPECT_NEAR(falling->velocity().y, 0.f, 1e-5f);
}

TEST(Rigidbody, KinematicBoardTiltedEachFrameRollsBallTowardTheLowSide) {
    GameObject* board = nullptr;
    Rigidbody* ball = nullptr;
    NewScene([&](Scene& s) {
        board = MakeObject(s, "Board", {0, 0, 0});
        AddBox(board, {10, 0.5f, 10});
        board->AddComponent<Rigidbody>()->isKinematic = true;
        // A rim child keeps the ball on the board: colliders below a body belong to it.
        AddBox(MakeObject(s, "RimRight", {5, 0.5f, 0}, board), {0.2f, 1, 10});
        // The board's top is at 0.25 and the ball's radius is 0.5, so the ball starts just
        // touching it.
        ball = MakeBall(s, "Ball", {0, 0.75f, 0});
    });
    Steps(50);  // settles on the flat board
    EXPECT_NEAR(ball->transform().position().x, 0.f, 0.01f);
    // Tilt about Z so +x goes down, a little more every frame as a tilt input would.
    for (int frame = 1; frame <= 120; ++frame) {
        // The angle grows by 0.1° a frame and stops at 8° from frame 80 on; a negative turn about
        // z lowers the +x side.
        board->transform().SetEulerAngles({0, 0, -std::min(frame * 0.1f, 8.f)});
        Steps(1);
    }
    EXPECT_GT(ball->transform().position().x, 1.f) << "rolled toward the low side";
    EXPECT_GT(ball->velocity().x, 0.f);
    // Against the rim at full tilt the ball's centre is still near y = 0.13, so a value below -0.5
    // means it fell off.
    EXPECT_GT(ball->transform().position().y, -0.5f) << "still on the board";
    Steps(200);
    // The rim's inner face is at 4.9 on the board and the ball's radius is 0.5, so its centre
    // stops near 4.4 along the board.
    EXPECT_LT(ball->transform().position().x, 4.9f) << "stopped by the rim, which moves with the board";
}

TEST(Rigidbody, KinematicMovePushesDynamicBody) {
    Rigidbody *pusher = nullptr, *box = nullptr;
    NewScene([&](Scene& s) {
        MakeFloor(s);
        GameObject* p = MakeObject(s, "Pusher", {-2, 0.5f, 0});
        AddBox(p);
        pusher = p->AddComponent<Rigidbody>();
        pusher->isKinematic = true;
        GameObject* b = MakeObject(s, "Box", {0, 0.5f, 0});
        AddBox(b);
        box = b->AddComponent<Rigidbody>();
    });
    Steps(10);
    for (int i = 0; i < 50; ++i) {
        // Each target is taken from the present position, so the moves add up: 50 × 0.05 = 2.5,
        // from -2 to 0.5.
        pusher->MovePosition(pusher->transform().position() + Vector3(0.05f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 0.5f, 1e-4f);
    // With the pusher at 0.5 its face is at 1, which puts the centre of a box in contact at 1.5;
    // 1.4 leaves some slack.
    EXPECT_GT(box->transform().position().x, 1.4f) << "pushed ahead of the pusher's face";
}

TEST(Rigidbody, SwitchingKinematicAtRunTimeAndRemovingTheBody) {
    Rigidbody* rb = nullptr;
    NewScene([&](Scene& s) {
        MakeFloor(s);
        rb = MakeBall(s, "Ball", {0, 5, 0});
    });
    rb->isKinematic = true;
    Steps(30);
    EXPECT_EQ(rb->transform().position(), Vector3(0, 5, 0)) << "kinematic: held by its transform";
    rb->isKinematic = false;
    Steps(30);
    // Falling for 0.6 s covers about 1.8 m, from 5 down to roughly 3.2.
    EXPECT_LT(rb->transform().position().y, 4.f) << "dynamic again: falls";

    // Removing the body leaves the object where it is, and its collider becomes static.
    Steps(200);
    // The object is fetched first because rb must not be used once it has been destroyed.
    GameObject* ball = rb->gameObject();
    const Vector3 where = ball->transform().position();
    GameObject::Destroy(rb);
    Steps(30);
    EXPECT_EQ(ball->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(ball->transform().position(), where);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({where + Vector3(0, 5, 0), {0, -1, 0}}, hit));
    EXPECT_EQ(hit.gameObject(), ball);
    // A hit with no rigidbody shows that the collider outlived the body and now stands alone.
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST(Rigidbody, TransformMovedByHandTeleportsTheBody) {
    Rigidbody* rb = nullptr;
    NewScene([&](Scene& s) { rb = MakeBall(s, "B", {0, 10, 0}); });
    rb->useGravity = false;
    rb->SetVelocity({0, 0, 1});
    Steps(5);
    // Only y jumps; z is handed back unchanged, so the motion along z goes on.
    rb->transform().SetPosition({0, 20, rb->transform().position().z});  // a game rule clamps x/y
    Steps(1);
    EXPECT_NEAR(rb->transform().position().y, 20.f, 1e-5f);
    // The jump must not be read as motion: 10 m in one step would be 500 m/s.
    EXPECT_NEAR(rb->velocity().z, 1.f, 1e-5f) << "velocity kept";
}

TEST(Rigidbody, TimeScaleZeroStopsTheWorld) {
    Rigidbody* rb = nullptr;
    NewScene([&](Scene& s) { rb = MakeBall(s, "B", {0, 10, 0}); });
    Steps(5);
    const Vector3 before = rb->transform().position();
    Time::timeScale = 0;
    // Frames still run here, but with scaled time at zero the ball must stay exactly where it was.
    Steps(50);
    EXPECT_EQ(rb->transform().position(), before);
    // The scale is global, so it has to go back to 1 before the world can move again.
    Time::timeScale = 1;
    Steps(1);
    EXPECT_LT(rb->transform().position().y, before.y);
}

namespace {
// Cans on a counter hit by a ball: many contacts, stacking and sleeping.
std::vector<Vector3> RunCanScene() {
    // Filled in creation order, so the same index means the same body in both runs.
    std::vector<Rigidbody*> bodies;
    NewScene([&](Scene& s) {
        MakeFloor(s);
        // Rows of 4, 3, 2 and 1 make ten cans. Each row is shifted by half the 0.42 spacing, so a
        // can sits over the gap between the two below.
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i < 4 - row; ++i) {
                GameObject* can =
                    MakeObject(s, "Can", {i * 0.42f + row * 0.21f - 0.6f, 0.3f + row * 0.61f, 3});
                auto* c = can->AddComponent<CapsuleCollider>();
                c->radius = 0.2f;
                c->height = 0.6f;
                bodies.push_back(can->AddComponent<Rigidbody>());
            }
        bodies.push_back(MakeBall(s, "Ball", {0, 1, -2}, 0.2f, 3));
    });
    Steps(10);
    // The ball was added last, so it is at the back. An impulse of 40 on 3 kg sends it at about 13
    // m/s towards the cans 5 m away.
    bodies.back()->AddForce({0.3f, 0.8f, 40}, ForceMode::Impulse);
    Steps(200);
    std::vector<Vector3> out;
    for (Rigidbody* rb : bodies) {
        out.push_back(rb->transform().position());
        const Quaternion q = rb->transform().rotation();
        // Each body gives two entries, its position and then the x, y and z of its rotation, so
        // positions are at even indices.
        out.emplace_back(q.x, q.y, q.z);
    }
    return out;
}
}  // namespace

TEST(Rigidbody, TwoRunsOfTheSameSceneGiveBitIdenticalPositions) {
    const auto first = RunCanScene();
    const auto second = RunCanScene();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes allows no tolerance at all; even 0 and -0 would count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vector3)), 0);
    bool moved = false;
    // The step of two visits the positions and passes over the rotation entries between them.
    for (size_t i = 0; i + 2 < first.size(); i += 2) moved = moved || first[i].z > 3.3f || first[i].y < 0.25f;
    EXPECT_TRUE(moved) << "the ball knocked something over: the runs did real work";
}

TEST(Rigidbody, MaterialsSetBounceAndFriction) {
    // Bounciness: the height of the first bounce of a ball dropped from 2 m (centre at 2.5).
    struct Bounce {
        float bounciness;
        // Heights of the ball's centre. Bounciness 0.5 halves the speed and quarters the height,
        // so 2 m gives 0.5 m and a centre near 1. With no bounce the centre stays at the resting
        // height of 0.5, just under the limit of 0.55.
        float minPeak, maxPeak;
    } bounces[] = {{0, 0, 0.55f}, {0.5f, 0.8f, 1.3f}, {1, 1.9f, 2.6f}};
    for (const Bounce& b : bounces) {
        Rigidbody* ball = nullptr;
        NewScene([&](Scene& s) {
            MakeFloor(s)->GetComponent<Collider>()->material.bounciness = b.bounciness;
            ball = MakeBall(s, "Ball", {0, 2.5f, 0});
            // Ball and floor share one value, so taking the average, the smaller or the larger of
            // the two gives that same value.
            ball->GetComponent<Collider>()->material.bounciness = b.bounciness;
        });
        while (ball->velocity().y <= 0 && Time::frameCount < 200) Steps(1);  // down to the bounce
        float peak = 0;
        for (int i = 0; i < 100; ++i) {
            Steps(1);
            peak = std::max(peak, ball->transform().position().y);
        }
        EXPECT_GE(peak, b.minPeak) << b.bounciness;
        EXPECT_LE(peak, b.maxPeak) << b.bounciness;
    }
    // Friction: a box pushed along the floor slides further on ice.
    float slid[2] = {};
    for (int i = 0; i < 2; ++i) {
        Rigidbody* box = nullptr;
        NewScene([&](Scene& s) {
            MakeFloor(s)->GetComponent<Collider>()->material.dynamicFriction = i == 0 ? 0.05f : 0.8f;
            GameObject* o = MakeObject(s, "Box", {0, 0.5f, 0});
            AddBox(o)->material.dynamicFriction = i == 0 ? 0.05f : 0.8f;
            box = o->AddComponent<Rigidbody>();
        });
        // Lets the box settle on the floor before it gets its speed.
        Steps(5);
        box->SetVelocity({3, 0, 0});
        Steps(100);
        slid[i] = box->transform().position().x;
    }
    // Sliding to rest takes v² / 2μg, about 0.57 m at 0.8, while at 0.05 the box is still moving
    // after 2 s, some 5 m along.
    EXPECT_GT(slid[0], 2 * slid[1]);
    EXPECT_GT(slid[1], 0.2f);
}
