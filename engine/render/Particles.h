#pragma once
// Particle systems: CPU simulation (seeded, deterministic) kept apart from drawing, so effects
// can be tested and stepped without GL. Drawing takes the billboards the simulation produces.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Types.h"

namespace giostra::render {

/// A value drawn uniformly between min and max for each new particle.
struct RandomRange {
    float min = 0, max = 0;
};

/// A number of particles emitted at a time after the start of each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
};

/// Where new particles appear and which way they start moving (in the emitter's space).
enum class EmitterShape {
    Point,       ///< at the origin, in random directions
    Sphere,      ///< inside a sphere of `radius`, moving outward
    Hemisphere,  ///< inside the upper (+y) half sphere, moving outward
    Cone,        ///< on a disc of `radius` in x–z, moving up (+y) within `coneAngle`
    Box,         ///< inside a box of `boxSize`, moving up (+y)
};

/// Everything that shapes an effect. Over-life values are multipliers from birth to death.
struct ParticleSettings {
    float duration = 5;       ///< seconds of one emission cycle
    bool looping = true;      ///< start a new cycle at the end of the last one
    int maxParticles = 1000;  ///< new particles beyond this are not made
    RandomRange startLifetime{5, 5};
    RandomRange startSpeed{5, 5};
    RandomRange startSize{1, 1};
    RandomRange startRotation{0, 0};    ///< degrees, around the view axis
    RandomRange angularVelocity{0, 0};  ///< degrees per second
    Color startColor{1, 1, 1, 1};
    Color startColorAlt{1, 1, 1, 1};       ///< each particle gets a random blend of the two
    std::vector<Color> startColorChoices;  ///< if not empty, each particle picks one (confetti)
    float gravityModifier = 0;             ///< times the gravity below
    glm::vec3 gravity{0, -9.81f, 0};
    float drag = 0;           ///< fraction of speed lost per second
    float rateOverTime = 10;  ///< particles per second while the cycle runs
    std::vector<ParticleBurst> bursts;
    EmitterShape shape = EmitterShape::Cone;
    float radius = 1;
    float coneAngle = 25;  ///< degrees from the axis
    glm::vec3 boxSize{1, 1, 1};
    float sizeOverLifetimeStart = 1, sizeOverLifetimeEnd = 1;
    Color colorOverLifetimeStart{1, 1, 1, 1}, colorOverLifetimeEnd{1, 1, 1, 1};
    bool worldSpace = true;  ///< particles stay where emitted when the emitter moves
};

/// One live particle, in world space (or the emitter's space when not `worldSpace`).
struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float age = 0, lifetime = 1;
    float startSize = 1;
    Color startColor{1};
    float rotation = 0, angularVelocity = 0;  ///< degrees, degrees per second
};

/// A camera-facing quad to draw for a particle.
struct Billboard {
    glm::vec3 position{0};
    float size = 1;
    Color color{1};
    float rotation = 0;  ///< degrees
};

/// Small deterministic random source (xorshift), the same sequence on every machine.
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint32_t seed);
    std::uint32_t Next();          ///< next 32 random bits
    float Value();                 ///< uniform in [0, 1)
    float Range(RandomRange r);    ///< uniform between r.min and r.max
    glm::vec3 InsideUnitSphere();  ///< uniform inside the unit ball
private:
    std::uint64_t state;
};

/// A particle effect's simulation.
class ParticleSystem {
public:
    /// A stopped system with the given settings and random seed.
    explicit ParticleSystem(ParticleSettings settings = {}, std::uint32_t seed = 1);

    void Play();                             ///< start (or restart) emitting from the cycle's start
    void Stop(bool clearParticles = false);  ///< stop emitting; live particles live on unless cleared
    void Clear();                            ///< remove every live particle
    void Emit(int count);                    ///< make particles now, at the current emitter placement
    /// Advances by dt seconds with the emitter placed by `emitter` (its world matrix).
    void Simulate(float dt, const glm::mat4& emitter = glm::mat4(1));

    bool IsEmitting() const { return emitting; }                          ///< the cycle is running
    bool IsAlive() const { return emitting || !particles.empty(); }       ///< emitting or particles left
    float Time() const { return time; }                                   ///< seconds into the current cycle
    const std::vector<Particle>& Particles() const { return particles; }  ///< live particles
    ParticleSettings& Settings() { return settings; }                     ///< editable settings
    const ParticleSettings& Settings() const { return settings; }

    float SizeOf(const Particle& p) const;   ///< current size (start size × size over life)
    Color ColorOf(const Particle& p) const;  ///< current colour (start colour × colour over life)
    /// The quads to draw, in world space (pass the emitter matrix for local-space systems).
    std::vector<Billboard> Billboards(const glm::mat4& emitter = glm::mat4(1)) const;
    /// Hash of every particle's state (for determinism checks).
    std::uint64_t StateHash() const;

private:
    void Spawn(int count, const glm::mat4& emitter);

    ParticleSettings settings;
    ParticleRandom random;
    std::uint32_t seed;
    std::vector<Particle> particles;
    bool emitting = false;
    float time = 0;             // into the current cycle
    float emitDebt = 0;         // fractional particles owed by rateOverTime
    bool cycleStarted = false;  // the bursts at a cycle's time 0 have been made
    glm::mat4 lastEmitter{1};
};

/// A one-shot cone burst of 120 coloured flakes that fall slowly (a win, a pop).
ParticleSettings ConfettiBurst();
/// A one-shot sphere burst of 60 orange puffs that shrink and fade (a hit, a blast).
ParticleSettings ExplosionBurst();

}  // namespace giostra::render
