#pragma once
// The small effects of a clear: the bullets of line pieces, the score popup, the burst, and the
// praise images for a long match. Each deactivates itself a fixed time after it is activated, so
// the pools can hand it out again.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Text;
class CanvasGroup;

/// Where pooled objects wait while idle.
inline const Vector3 kParkedPosition{0, -3, 0};

/// Flies along its own forward axis; gone (parked) 1 s after activation.
class Bullet10Script : public Component {
public:
    void OnEnable() override;
    void Update() override;

private:
    /// World units per second.
    float speed = 4;
};

/// The points of a cleared piece, rising and fading.
class TxtPunteggioOttenuto10Script : public Component {
public:
    Text* txtPunteggioOttenuto = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    bool isWaste = false;
    /// The number shown; none shows an empty text (a reshuffle's clears).
    std::optional<int> points = 0;

    void OnEnable() override;
    void SetColor(Color color);

private:
    FrameTask Rise();
};

/// The explosion effect: parked 1.5 s after activation.
class PS_ExplosionEffectPiece10Script : public Component {
public:
    void OnEnable() override;
};

/// Deactivates its object 0.5 s after activation (the bubble burst).
class DisableGO10Script : public Component {
public:
    void OnEnable() override;
};

/// A praise image: rises for 1 s from the world origin, then hides.
class Img10Script : public Component {
public:
    void OnEnable() override;

private:
    FrameTask Rise(Vector3 target);
};
