/*
 * Checks that a hinge holds a board at its pivot, swings it about one axis, drives it to a spring
 * target and follows a moving parent body. The cases share one builder, which hangs the board
 * either from a fixed point or from a kinematic drone. They push the board with impulses, step the
 * scene and compare the hinge's angle or the board's position with simple geometry.
 */
#include <gtest/gtest.h>

#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {
// A billboard hanging from a pivot 1 unit above its centre, free to swing about x.
struct Billboard {
    Rigidbody* board = nullptr;
    HingeJoint* hinge = nullptr;
    Rigidbody* drone = nullptr;
};

Billboard MakeBillboard(bool onDrone) {
    Billboard b;
    NewScene([&](Scene& s) {
        if (onDrone) {
            GameObject* drone = MakeObject(s, "Drone", {0, 6, 0});
            AddBox(drone, {0.5f, 0.2f, 0.5f});
            b.drone = drone->AddComponent<Rigidbody>();
            b.drone->isKinematic = true;
        }
        GameObject* board = MakeObject(s, "Cartellone", {0, 5, 0});
        AddBox(board, {1, 1.5f, 0.1f});
        b.board = board->AddComponent<Rigidbody>();
        // Without drag the swing is not damped by the body itself; in the spring cases the hinge's
        // damper does that.
        b.board->angularDrag = 0;
        b.hinge = board->AddComponent<HingeJoint>();
        // Local to the board: its centre at y = 5 plus 1 gives a pivot at y = 6, which is also the
        // drone's centre.
        b.hinge->anchor = {0, 1, 0};
        b.hinge->SetAxis({1, 0, 0});
        // Null when there is no drone; the pivot then stays fixed in the world.
        b.hinge->connectedBody = b.drone;
    });
    return b;
}
}  // namespace

TEST(Hinge, HoldsTheBodyAtItsPivotAndSwingsFreely) {
    Billboard b = MakeBillboard(false);
    b.board->AddTorque({2, 0, 0}, ForceMode::Impulse);
    Steps(100);
    // The pivot stays at (0, 6, 0): the centre stays 1 unit from it.
    EXPECT_NEAR(glm::length(b.board->transform().position() - Vector3(0, 6, 0)), 1.f, 0.01f);
    EXPECT_NEAR(b.board->transform().position().x, 0.f, 1e-3f) << "turns only about x";
}

TEST(Hinge, SpringSwingsBackToItsTargetAngle) {
    Billboard b = MakeBillboard(true);
    b.hinge->useSpring = true;
    b.hinge->spring = {5, 0.5f, 0};
    // Gravity would also pull the board towards hanging straight down and hold it short of the 30
    // degree target set later.
    Physics::SetGravity(Vector3(0));  // the spring alone decides where it rests
    Steps(2);
    b.board->AddTorque({1.5f, 0, 0}, ForceMode::Impulse);  // swung away
    float maxAngle = 0;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        // The peak is tracked because a single reading after the loop could catch the board as it
        // swings back through zero.
        maxAngle = std::max(maxAngle, std::fabs(b.hinge->angle()));
    }
    EXPECT_GT(maxAngle, 10.f) << "the push swung it";
    Steps(2500);
    EXPECT_NEAR(b.hinge->angle(), 0.f, 0.5f) << "back at the target";

    // A new target: it turns there, right-handed about the axis.
    b.hinge->spring.targetPosition = 30;
    Steps(2500);
    EXPECT_NEAR(b.hinge->angle(), 30.f, 1.f);
    const Vector3 down = b.board->transform().rotation() * Vector3(0, -1, 0);
    // Turning (0, -1, 0) by 30 degrees about x gives about (0, -0.87, -0.5). A turn the wrong way
    // would make the dot product cos 60 = 0.5, not 1.
    const Vector3 expected = math::AngleAxis(30, {1, 0, 0}) * Vector3(0, -1, 0);
    EXPECT_NEAR(glm::dot(down, expected), 1.f, 1e-3f);
}

TEST(Hinge, FollowsAKinematicDroneAndTakesANewAxisAtRunTime) {
    Billboard b = MakeBillboard(true);
    b.hinge->useSpring = true;
    b.hinge->spring = {5, 0.5f, 0};
    Steps(20);
    for (int i = 0; i < 50; ++i) {
        // Each target builds on the position reached so far, so a step must follow every move; 50
        // moves of 0.02 add up to 1 unit.
        b.drone->MovePosition(b.drone->transform().position() + Vector3(0.02f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(b.board->transform().position().x, 1.f, 0.1f) << "carried along";
    // Axis changed to z: a sideways push now swings it about z.
    b.hinge->SetAxis({0, 0, 1});
    // With no damping the short push is not braked during the ten steps that follow.
    b.hinge->spring.damper = 0;
    Steps(1);
    b.board->AddTorque({0, 0, 1}, ForceMode::Impulse);
    Steps(10);
    EXPECT_GT(std::fabs(b.hinge->angle()), 5.f);
    EXPECT_NEAR(b.board->transform().position().z, 0.f, 0.01f) << "no swing about x";
}
