/*
 * Ties a particle simulation to its object's life cycle: enabling may start it, each update steps
 * it, and disabling clears it. The object's current matrix is passed in both when stepping and
 * when building quads, so the simulation needs no link to the transform.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace gr = giostra::render;

// Default-built effects all use seed 1, so their random choices repeat from run to run.
ParticleSystem::ParticleSystem() : sim_(gr::ParticleSettings{}, 1) {}
ParticleSystem::ParticleSystem(const gr::ParticleSettings& s, std::uint32_t seed) : sim_(s, seed) {}

void ParticleSystem::Play() {
    sim_.Play();
}
void ParticleSystem::Stop(bool clearParticles) {
    sim_.Stop(clearParticles);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// An effect whose object goes away stops at once: nothing of it is drawn while inactive, and on
// the next activation it starts over (a burst fires again).
void ParticleSystem::OnDisable() {
    sim_.Stop(true);
}

void ParticleSystem::Update() {
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    // With scaled time stopped the step is 0 and the particles hold still.
    if (dt > 0) sim_.Simulate(dt, transform().LocalToWorldMatrix());
}

std::vector<gr::Billboard> ParticleSystem::Billboards() const {
    return sim_.Billboards(transform().LocalToWorldMatrix());
}

gr::ParticleSettings ParticleSystem::Confetti() { return gr::ConfettiBurst(); }

gr::ParticleSettings ParticleSystem::Explosion() { return gr::ExplosionBurst(); }

gr::ParticleSettings ParticleSystem::Bubbles() {
    gr::ParticleSettings s;
    s.looping = true;
    s.duration = 2;
    // With lifetimes of 2 to 3 seconds, 12 a second settles at roughly 24 to 36 live bubbles.
    s.rateOverTime = 12;
    s.shape = gr::EmitterShape::Box;
    s.boxSize = {1.2f, 0, 0.4f};
    s.startSpeed = {0.6f, 1.0f};
    s.startLifetime = {2, 3};
    s.startSize = {0.12f, 0.3f};
    s.startColor = {0.75f, 0.9f, 1, 0.7f};
    s.startColorAlt = {0.9f, 0.97f, 1, 0.9f};
    s.colorOverLifetimeEnd = {1, 1, 1, 0.2f};
    return s;
}
