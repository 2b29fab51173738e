#pragma once
// ParticleSystem: a particle effect on a scene object, on engine/render's deterministic simulation.
// It plays when its object becomes active (a burst effect fires its bursts then), steps by the
// frame's scaled time, and stops emitting when the object goes inactive. Presets give the usual
// looks: confetti, an explosion, rising bubbles.
#include <cstdint>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderer.h"

class ParticleSystem : public Component {
public:
    ParticleSystem();
    explicit ParticleSystem(const giostra::render::ParticleSettings& settings, std::uint32_t seed = 1);

    /// Starts playing when the object becomes active.
    bool playOnAwake = true;
    /// Steps with unscaled time (keeps moving while the game is paused).
    bool useUnscaledTime = false;
    /// Empty: a soft round dot.
    giostra::TextureRef texture;
    giostra::render::BlendMode blendMode = giostra::render::BlendMode::Alpha;
    int sortingOrder = 0;

    /// The effect's settings (duration, rates, bursts, shape, colours); changes apply to new particles.
    giostra::render::ParticleSettings& settings() { return sim_.Settings(); }
    const giostra::render::ParticleSettings& settings() const { return sim_.Settings(); }

    /// Starts (or restarts) emitting from the start of the cycle.
    void Play();
    /// Stops emitting; live particles fade out on their own unless cleared.
    void Stop(bool clearParticles = false);
    void Clear() { sim_.Clear(); }
    /// Makes `count` particles now.
    void Emit(int count) { sim_.Emit(count); }
    bool isPlaying() const { return sim_.IsEmitting(); }
    /// Emitting, or particles still alive.
    bool IsAlive() const { return sim_.IsAlive(); }
    int particleCount() const { return static_cast<int>(sim_.Particles().size()); }
    /// The simulation (for tests and tools).
    const giostra::render::ParticleSystem& simulation() const { return sim_; }
    /// The quads to draw this frame, in world space.
    std::vector<giostra::render::Billboard> Billboards() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// A one-off burst of coloured paper pieces falling with drag.
    static giostra::render::ParticleSettings Confetti();
    /// A one-off flash of fast, fading sparks (use BlendMode::Additive).
    static giostra::render::ParticleSettings Explosion();
    /// A steady stream of bubbles rising from a flat box.
    static giostra::render::ParticleSettings Bubbles();

private:
    giostra::render::ParticleSystem sim_;
};
