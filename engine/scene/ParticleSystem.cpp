#include "engine/scene/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace gr = giostra::render;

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
    if (dt > 0) sim_.Simulate(dt, transform().LocalToWorldMatrix());
}

std::vector<gr::Billboard> ParticleSystem::Billboards() const {
    return sim_.Billboards(transform().LocalToWorldMatrix());
}

namespace {
gr::Color Hex(unsigned rgb, float a = 1) {
    return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f, a};
}
}  // namespace

gr::ParticleSettings ParticleSystem::Confetti() {
    gr::ParticleSettings s;
    s.looping = false;
    s.duration = 1;
    s.rateOverTime = 0;
    s.bursts = {{0, 120}};
    s.shape = gr::EmitterShape::Cone;
    s.radius = 0.2f;
    s.coneAngle = 35;
    s.startSpeed = {4, 7};
    s.startLifetime = {3, 4};
    s.startSize = {0.12f, 0.2f};
    s.startRotation = {0, 360};
    s.angularVelocity = {-180, 180};
    s.gravityModifier = 0.5f;
    s.drag = 0.6f;
    s.startColorChoices = {Hex(0xE53935), Hex(0x1E88E5), Hex(0x43A047), Hex(0xFDD835), Hex(0x8E24AA)};
    return s;
}

gr::ParticleSettings ParticleSystem::Explosion() {
    gr::ParticleSettings s;
    s.looping = false;
    s.duration = 1;
    s.rateOverTime = 0;
    s.bursts = {{0, 60}};
    s.shape = gr::EmitterShape::Sphere;
    s.radius = 0.1f;
    s.startSpeed = {1.5f, 3};
    s.startLifetime = {0.8f, 1.2f};
    s.startSize = {0.25f, 0.4f};
    s.startColor = {1.0f, 0.55f, 0.1f, 0.8f};
    s.startColorAlt = {1.0f, 0.3f, 0.05f, 0.8f};
    s.sizeOverLifetimeEnd = 0.3f;
    s.colorOverLifetimeEnd = {1, 1, 1, 0};
    return s;
}

gr::ParticleSettings ParticleSystem::Bubbles() {
    gr::ParticleSettings s;
    s.looping = true;
    s.duration = 2;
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
