// Particle simulation: seeded, deterministic, and doing what the settings say.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Particles.h"

using namespace giostra::render;

namespace {

// Rate emission is off, so the 50 particles of the burst at time 0 are all this emitter makes.
// Tests that need loops or a steady stream switch them on in their own copy.
ParticleSettings Explosion() {
    ParticleSettings s;
    s.looping = false;
    s.duration = 1;
    s.rateOverTime = 0;
    s.bursts = {{0, 50}};
    s.shape = EmitterShape::Sphere;
    s.radius = 0.2f;
    s.startSpeed = {2, 5};
    s.startLifetime = {0.5f, 1.5f};
    s.startSize = {0.1f, 0.3f};
    s.gravityModifier = 1;
    s.drag = 0.3f;
    return s;
}

// Each call builds a fresh system from a copy of the settings, so the hash depends only on the
// arguments. The emitter stands at (1, 2, 3), away from the origin, so its transform enters the
// particle positions too.
std::uint64_t RunHash(ParticleSettings s, std::uint32_t seed, int steps, float dt = 1.0f / 60) {
    ParticleSystem ps(s, seed);
    ps.Play();
    glm::mat4 emitter = glm::translate(glm::mat4(1), {1, 2, 3});
    for (int i = 0; i < steps; ++i) ps.Simulate(dt, emitter);
    return ps.StateHash();
}

}  // namespace

TEST(ParticleSimulation, SameSeedSameParticlesDifferentSeedDifferent) {
    ParticleSettings s = Explosion();
    s.looping = true;
    // Ninety steps of 1/60 s make 1.5 s, and a cycle lasts 1 s. Looping therefore brings a second
    // burst at 1 s into the hash, besides the steady 30 per second.
    s.rateOverTime = 30;
    s.startColorChoices = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    std::uint64_t a = RunHash(s, 42, 90);
    EXPECT_EQ(a, RunHash(s, 42, 90));
    EXPECT_NE(a, RunHash(s, 43, 90));
    // A replay starts the same sequence again.
    ParticleSystem ps(s, 42);
    ps.Play();
    for (int i = 0; i < 90; ++i) ps.Simulate(1.0f / 60, glm::translate(glm::mat4(1), {1, 2, 3}));
    // Stopping with true drops the living particles. Play must then rewind both the clock and the
    // random sequence; if either ran on, the hash would differ from that of a fresh system.
    ps.Stop(true);
    ps.Play();
    for (int i = 0; i < 90; ++i) ps.Simulate(1.0f / 60, glm::translate(glm::mat4(1), {1, 2, 3}));
    EXPECT_EQ(ps.StateHash(), a);
}

TEST(ParticleSimulation, EmissionCounts) {
    struct Case {
        const char* name;
        bool looping;
        float duration, rate;
        std::vector<ParticleBurst> bursts;
        float seconds;
        int expected;  // made in total (lifetimes are long enough that none die)
    } cases[] = {
        {"one burst at the start", false, 1, 0, {{0, 25}}, 0.5f, 25},
        {"burst later in the cycle", false, 1, 0, {{0.5f, 7}}, 0.45f, 0},
        {"bursts before and after", false, 1, 0, {{0, 3}, {0.5f, 7}}, 0.6f, 10},
        {"a burst per loop", true, 0.5f, 0, {{0, 4}}, 1.9f, 16},
        {"rate over a cycle", false, 2, 10, {}, 3, 20},
        {"rate while looping", true, 1, 12, {}, 2.5f, 30},
    };
    // Worked totals: a 0.5 s loop run for 1.9 s starts cycles at 0, 0.5, 1 and 1.5, so 4 bursts of
    // 4 give 16. A rate of 10 over a single 2 s cycle gives 20 even though the run lasts 3 s. A
    // looping rate of 12 for 2.5 s gives 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSettings s;
        s.looping = c.looping;
        s.duration = c.duration;
        s.rateOverTime = c.rate;
        s.bursts = c.bursts;
        s.startLifetime = {100, 100};
        ParticleSystem ps(s, 1);
        ps.Play();
        // There are 50 steps in a second, so 1.9 s becomes 95. Rounding keeps a product just under
        // a whole number from losing a step.
        int steps = int(std::lround(c.seconds * 50));
        for (int i = 0; i < steps; ++i) ps.Simulate(0.02f);
        // Burst counts must be exact. A rate may be one particle off, depending on where the last
        // step falls.
        EXPECT_NEAR(int(ps.Particles().size()), c.expected, c.rate > 0 ? 1 : 0);
    }
}

TEST(ParticleSimulation, StepSizeDoesNotChangeWhatIsEmitted) {
    // Bursts and rate emission are tied to the cycle's clock, not to how it is stepped.
    ParticleSettings s;
    s.looping = true;
    s.duration = 0.3f;
    s.rateOverTime = 20;
    s.bursts = {{0, 2}, {0.1f, 3}};
    s.startLifetime = {100, 100};
    ParticleSystem fine(s, 5), coarse(s, 5);
    fine.Play();
    coarse.Play();
    // Both runs cover 1 s: 200 steps of 0.005 and 4 of 0.25. With a 0.3 s cycle, a coarse step can
    // run past the end of one cycle and into the next, and must still emit what falls on both
    // sides.
    for (int i = 0; i < 200; ++i) fine.Simulate(0.005f);
    for (int i = 0; i < 4; ++i) coarse.Simulate(0.25f);
    EXPECT_NEAR(double(fine.Particles().size()), double(coarse.Particles().size()), 1);
    // The average is 3.33 cycles of 5 burst particles plus 20 from the rate, about 36.7. Bursts
    // come whole, so the real count is nearer 37 to 40, which the margin of 6 allows.
    EXPECT_NEAR(double(fine.Particles().size()), 1.0 / 0.3 * 5 + 20, 6);
}

TEST(ParticleSimulation, MotionLifetimeAndOverLifeValues) {
    ParticleSettings s;
    s.looping = false;
    s.rateOverTime = 0;
    s.duration = 1;
    s.bursts = {{0, 1}};
    s.shape = EmitterShape::Cone;
    // No angle, no radius and ranges with equal ends leave nothing to chance, so the path can be
    // worked out by hand.
    s.coneAngle = 0;
    s.radius = 0;
    s.startSpeed = {4, 4};
    s.startLifetime = {1, 1};
    s.startSize = {2, 2};
    s.gravityModifier = 1;
    s.gravity = {0, -10, 0};
    s.sizeOverLifetimeStart = 1;
    s.sizeOverLifetimeEnd = 0;
    s.colorOverLifetimeEnd = {1, 1, 1, 0};
    ParticleSystem ps(s, 9);
    ps.Play();
    glm::mat4 emitter = glm::translate(glm::mat4(1), {0, 1, 0});
    // A step of zero length emits the burst without ageing it, so the 50 steps below bring the
    // particle to exactly half its 1 s life.
    ps.Simulate(0, emitter);  // the burst at time 0
    ASSERT_EQ(ps.Particles().size(), 1u);
    for (int i = 0; i < 50; ++i) ps.Simulate(0.01f, emitter);
    const Particle& p = ps.Particles()[0];
    // Up at 4 m/s against 10 m/s²: after 0.5 s the speed is 4 − 5 = −1 and the height grows by
    // 2 − 1.25 (semi-implicit Euler lands within a step's worth of the exact value).
    EXPECT_NEAR(p.velocity.y, -1, 1e-3f);
    // The 1 is the emitter's height. Stepping by 0.01 s gives 2 − 0.001 × 1275 = 0.725 of climb,
    // where the exact value is 0.75, so the error of 0.025 stays under the 0.03 allowed.
    EXPECT_NEAR(p.position.y, 1 + 2 - 1.25f, 0.03f);
    // Halfway through life the size factor is 0.5, so 2 becomes 1, and alpha has faded from 1 to
    // 0.5.
    EXPECT_NEAR(ps.SizeOf(p), 1, 1e-3f);
    EXPECT_NEAR(ps.ColorOf(p).a, 0.5f, 1e-3f);
    auto bb = ps.Billboards();
    ASSERT_EQ(bb.size(), 1u);
    EXPECT_NEAR(bb[0].size, 1, 1e-3f);
    // The age reaches 1.01 s. The one step beyond the lifetime keeps float rounding from leaving
    // the particle just short of its end.
    for (int i = 0; i < 51; ++i) ps.Simulate(0.01f, emitter);
    EXPECT_TRUE(ps.Particles().empty());
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSimulation, SpaceAndLimits) {
    ParticleSettings s;
    s.looping = false;
    s.rateOverTime = 0;
    s.bursts = {{0, 500}};
    s.maxParticles = 120;
    s.startSpeed = {0, 0};
    s.startLifetime = {10, 10};
    s.shape = EmitterShape::Box;
    s.boxSize = {2, 0, 2};
    ParticleSystem world(s, 3);
    world.Play();
    world.Simulate(0.01f, glm::translate(glm::mat4(1), {10, 0, 0}));
    EXPECT_EQ(world.Particles().size(), 120u);
    // World-space particles stay where they were made when the emitter moves.
    world.Simulate(0.01f, glm::translate(glm::mat4(1), {-50, 0, 0}));
    // The box is 2 wide, so x lies within 1 of the emitter's first place at 10. The extra 0.0001
    // is for float rounding.
    for (const Particle& p : world.Particles()) EXPECT_NEAR(p.position.x, 10, 1.0001f);

    s.worldSpace = false;
    ParticleSystem local(s, 3);
    local.Play();
    local.Simulate(0.01f, glm::translate(glm::mat4(1), {10, 0, 0}));
    // The matrix passed here places the particles, not the one they were simulated with: made
    // around x = 10, they are drawn around −50.
    for (const Billboard& b : local.Billboards(glm::translate(glm::mat4(1), {-50, 0, 0}))) {
        EXPECT_NEAR(b.position.x, -50, 1.0001f);  // local particles follow the emitter
    }
    local.Stop(true);
    EXPECT_TRUE(local.Particles().empty());
}
