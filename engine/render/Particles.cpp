/*
 * Simulates particle effects on the CPU from a seeded random source, so that equal seeds, settings
 * and steps can be replayed. Play rewinds the cycle and the random sequence; each Simulate call
 * then first moves and ages the live particles and afterwards spawns new ones from bursts and the
 * steady rate. Billboards turns the result into quads, working out size and colour from age at
 * that moment. Particles live in world or emitter space depending on the settings, so Spawn and
 * Billboards must agree on who applies the emitter matrix.
 */
#include "engine/render/Particles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/constants.hpp>

namespace giostra::render {

// The added constant keeps seed 0 from giving an all-zero state, which xorshift could never leave.
ParticleRandom::ParticleRandom(std::uint32_t seed)
    : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    for (int i = 0; i < 4; ++i) Next();  // spread nearby seeds apart
}

std::uint32_t ParticleRandom::Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    // The state itself stays unmultiplied; only the output is scrambled, and its upper half is
    // returned.
    return std::uint32_t((state * 0x2545F4914F6CDD1Dull) >> 32);
}

float ParticleRandom::Value() {
    // Keeps 24 bits, as many as a float holds exactly, and scales by 2^-24. The largest result is
    // 16777215/16777216, so rounding can't produce 1.
    return float(Next() >> 8) * (1.0f / 16777216.0f);
}

float ParticleRandom::Range(RandomRange r) {
    // Draws once even when min equals max, so narrowing a range doesn't shift the values drawn
    // after it.
    return r.min + (r.max - r.min) * Value();
}

glm::vec3 ParticleRandom::InsideUnitSphere() {
    // Rejection sampling: a fixed number of draws per try keeps the sequence reproducible.
    for (;;) {
        glm::vec3 p{Value() * 2 - 1, Value() * 2 - 1, Value() * 2 - 1};
        // Roughly half of the tries land in the ball, so the number of draws differs from call to
        // call.
        if (glm::dot(p, p) <= 1) return p;
    }
}

// The seed is kept beside the generator because the generator's state moves on and Play needs the
// starting point again.
ParticleSystem::ParticleSystem(ParticleSettings s, std::uint32_t seed_)
    : settings(std::move(s)), random(seed_), seed(seed_) {}

void ParticleSystem::Play() {
    // Calling this while emitting changes nothing; to restart early, call Stop first. Particles
    // left from the previous run stay alive.
    if (emitting) return;
    // A replay starts the same sequence again, so an effect looks the same every time.
    random = ParticleRandom(seed);
    emitting = true;
    time = 0;
    emitDebt = 0;
    cycleStarted = false;  // bursts at time 0 come with the first step
}

void ParticleSystem::Stop(bool clearParticles) {
    emitting = false;
    if (clearParticles) Clear();
}

void ParticleSystem::Clear() {
    particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Uses the matrix of the latest Simulate call, or identity before the first one. It works
    // while stopped as well.
    Spawn(count, lastEmitter);
}

void ParticleSystem::Spawn(int count, const glm::mat4& emitter) {
    const ParticleSettings& s = settings;
    // The cap is tested before each particle, so a large burst is cut short rather than refused. A
    // count of zero or less makes nothing.
    for (int i = 0; i < count && int(particles.size()) < s.maxParticles; ++i) {
        Particle p;
        glm::vec3 pos{0}, dir{0, 1, 0};
        switch (s.shape) {
            case EmitterShape::Point: {
                glm::vec3 d = random.InsideUnitSphere();
                // A vector of almost no length has no usable direction and normalizing it could
                // give NaN, so it falls back to up.
                dir = glm::dot(d, d) > 1e-8f ? glm::normalize(d) : glm::vec3(0, 1, 0);
                break;
            }
            case EmitterShape::Sphere:
            case EmitterShape::Hemisphere: {
                glm::vec3 d = random.InsideUnitSphere();
                // Folding the lower half upward keeps the distribution uniform without rejecting
                // draws.
                if (s.shape == EmitterShape::Hemisphere) d.y = std::abs(d.y);
                pos = d * s.radius;
                dir = glm::dot(d, d) > 1e-8f ? glm::normalize(d) : glm::vec3(0, 1, 0);
                break;
            }
            case EmitterShape::Cone: {
                float a = random.Value() * glm::two_pi<float>();
                // Without the root, points would crowd the centre. With it, a quarter of the draws
                // (values up to 0.25) fall within half the radius, which is a quarter of the area.
                float r = std::sqrt(random.Value());  // uniform over the disc
                glm::vec2 disc{std::cos(a) * r, std::sin(a) * r};
                pos = {disc.x * s.radius, 0, disc.y * s.radius};
                // Directions fan out with the distance from the centre, like a cone's walls.
                float spread = std::tan(glm::radians(std::clamp(s.coneAngle, 0.0f, 89.0f)));
                // At the rim, disc has length 1, so a 45° cone gives a sideways part of tan 45° =
                // 1 and a direction 45° off the axis; at the centre it is straight up. The clamp
                // to 89° keeps the tangent finite.
                dir = glm::normalize(glm::vec3(disc.x * spread, 1, disc.y * spread));
                break;
            }
            case EmitterShape::Box:
                pos = (glm::vec3(random.Value(), random.Value(), random.Value()) - 0.5f) * s.boxSize;
                break;
        }
        // Kept above zero because SizeOf and ColorOf divide by it.
        p.lifetime = std::max(1e-4f, random.Range(s.startLifetime));
        float speed = random.Range(s.startSpeed);
        p.startSize = random.Range(s.startSize);
        p.rotation = random.Range(s.startRotation);
        p.angularVelocity = random.Range(s.angularVelocity);
        if (!s.startColorChoices.empty()) {
            // Takes one draw, as the blend in the other branch does, so both use up the sequence
            // equally.
            p.startColor = s.startColorChoices[random.Next() % s.startColorChoices.size()];
        } else {
            p.startColor = glm::mix(s.startColor, s.startColorAlt, random.Value());
        }
        if (s.worldSpace) {
            p.position = glm::vec3(emitter * glm::vec4(pos, 1));
            // With w = 0 the emitter's translation is left out, but its rotation and scale still
            // act on the velocity.
            p.velocity = glm::vec3(emitter * glm::vec4(dir * speed, 0));
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt, const glm::mat4& emitter) {
    if (dt < 0) dt = 0;
    lastEmitter = emitter;
    const ParticleSettings& s = settings;

    // Move and age what is alive; the order of the survivors is kept, so the draw order is too.
    glm::vec3 accel = s.gravity * s.gravityModifier;
    // Held at zero so that strong drag in a long step stops a particle instead of reversing it:
    // drag 3 with dt 0.5 would give -0.5.
    float keep = std::max(0.0f, 1 - s.drag * dt);
    size_t out = 0;
    for (Particle& p : particles) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + accel * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        // Survivors are packed toward the front in place; out never passes the particle being
        // read.
        particles[out++] = p;
    }
    particles.resize(out);

    // New particles are added after the ageing pass, so they start at age 0 wherever in the step
    // they were due.
    if (!emitting) return;
    float begin = time, end = time + dt;
    // Must be positive, since the loop below ends by subtracting it from the remaining time.
    float duration = std::max(1e-4f, s.duration);
    // Walk the step one cycle at a time so bursts of every cycle crossed are emitted once.
    while (emitting) {
        float cycleEnd = std::min(end, duration);
        for (const ParticleBurst& b : s.bursts) {
            bool atStart = !cycleStarted && b.time <= 0;
            // The interval excludes begin and includes cycleEnd, so a burst falling exactly on a
            // step boundary fires in one step, not two. A burst later than the duration never
            // fires.
            if (atStart || (b.time > begin && b.time <= cycleEnd)) Spawn(b.count, emitter);
        }
        cycleStarted = true;
        // At 10 per second and dt 0.25 the debt is 2.5: two particles now, 0.5 carried over, and
        // three in the next step.
        emitDebt += s.rateOverTime * (cycleEnd - begin);
        int n = int(std::floor(emitDebt));
        // Paid off before spawning, so particles refused by the cap are not made up later.
        emitDebt -= float(n);
        Spawn(n, emitter);
        if (end < duration) {
            time = end;
            break;
        }
        // A one-shot effect drops whatever part of the step lies beyond its end.
        if (!s.looping) {
            emitting = false;
            time = duration;
            break;
        }
        // What is left of the step runs into the next cycle: with duration 1, a step from 0.75 to
        // 1.25 continues from 0 to 0.25.
        end -= duration;
        begin = 0;
        time = 0;
        cycleStarted = false;
        // The step ended exactly on the cycle boundary; the new cycle's bursts at time 0 wait for
        // the next call.
        if (end <= 0) break;
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.startSize * (settings.sizeOverLifetimeStart +
                          (settings.sizeOverLifetimeEnd - settings.sizeOverLifetimeStart) * t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.startColor * glm::mix(settings.colorOverLifetimeStart, settings.colorOverLifetimeEnd, t);
}

std::vector<Billboard> ParticleSystem::Billboards(const glm::mat4& emitter) const {
    std::vector<Billboard> out;
    out.reserve(particles.size());
    for (const Particle& p : particles) {
        // World-space particles had the matrix applied when spawned; applying it again would move
        // them twice.
        glm::vec3 pos = settings.worldSpace ? p.position : glm::vec3(emitter * glm::vec4(p.position, 1));
        out.push_back({pos, SizeOf(p), ColorOf(p), p.rotation});
    }
    return out;
}

std::uint64_t ParticleSystem::StateHash() const {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the raw bytes of every particle
    auto mix = [&](const void* data, size_t n) {
        auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (const Particle& p : particles) {
        // Copied field by field so that no padding bytes enter the hash. A new field in Particle
        // must be added here to be covered.
        float f[] = {p.position.x,   p.position.y,   p.position.z,   p.velocity.x, p.velocity.y,
                     p.velocity.z,   p.age,          p.lifetime,     p.startSize,  p.startColor.r,
                     p.startColor.g, p.startColor.b, p.startColor.a, p.rotation,   p.angularVelocity};
        mix(f, sizeof f);
    }
    size_t n = particles.size();
    mix(&n, sizeof n);
    // Covers the particles and their order, but not the random state, cycle time or emission debt,
    // so equal hashes don't promise equal futures.
    return h;
}

namespace {
// Unpacks 0xRRGGBB into channels from 0 to 1 with full alpha; 0xE53935 has red 229, about 0.9.
Color Rgb(unsigned rgb) {
    return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f, 1};
}
}  // namespace

ParticleSettings ConfettiBurst() {
    ParticleSettings s;
    s.looping = false;
    s.duration = 1;
    // The default rate is not zero, so without this a steady stream would join the burst.
    s.rateOverTime = 0;
    s.bursts = {{0, 120}};
    s.shape = EmitterShape::Cone;
    s.radius = 0.2f;
    s.coneAngle = 35;
    s.startSpeed = {4, 7};
    s.startLifetime = {3, 4};
    s.startSize = {0.12f, 0.2f};
    s.startRotation = {0, 360};
    s.angularVelocity = {-180, 180};
    s.gravityModifier = 0.5f;
    // Besides slowing the launch, drag limits the fall to about 0.5 × 9.81 / 0.6, or 8 units per
    // second.
    s.drag = 0.6f;
    s.startColorChoices = {Rgb(0xE53935), Rgb(0x1E88E5), Rgb(0x43A047), Rgb(0xFDD835), Rgb(0x8E24AA)};
    return s;
}

ParticleSettings ExplosionBurst() {
    ParticleSettings s;
    s.looping = false;
    s.duration = 1;
    s.rateOverTime = 0;
    s.bursts = {{0, 60}};
    s.shape = EmitterShape::Sphere;
    s.radius = 0.1f;
    s.startSpeed = {1.5f, 3};
    s.startLifetime = {0.8f, 1.2f};
    s.startSize = {0.25f, 0.4f};
    s.startColor = {1.0f, 0.55f, 0.1f, 0.8f};
    s.startColorAlt = {1.0f, 0.3f, 0.05f, 0.8f};
    s.sizeOverLifetimeEnd = 0.3f;
    // A multiplier, so the colour keeps its hue while alpha falls from 0.8 to 0. Gravity stays at
    // its default of none, and the puffs fly straight.
    s.colorOverLifetimeEnd = {1, 1, 1, 0};
    return s;
}

}  // namespace giostra::render
