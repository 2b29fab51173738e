#pragma once
// The small effects of a clear: the bullets of line pieces, the score popup, the burst, and the
// praise images for a long match. Each deactivates itself a fixed time after it is activated, so
// the pools can hand it out again.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

class Text;
class CanvasGroup;
class LineRenderer;
class Camera;

/// Where pooled objects wait while idle.
inline const Vector3 kParkedPosition{0, -3, 0};

/// Flies along its own forward axis; gone (parked) 1 s after activation. Its turn only aims the
/// flight: the image on its children stays square to the camera, or a bullet flying sideways would
/// be seen edge on. A line renderer on it, if any, is its trail back toward where it set out.
class Bullet10Script : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    /// World units per second.
    float speed = 4;
    /// World units flown since activation.
    float flown_ = 0;
    LineRenderer* trail_ = nullptr;
};

/// The points of a cleared piece, rising and fading. The popup moves in the world; its text, on a
/// screen canvas, is kept at the main camera's view of that point.
class TxtPunteggioOttenuto10Script : public Component {
public:
    Text* txtPunteggioOttenuto = nullptr;
    /// A dark copy of the number drawn just behind it, so that a number in a piece's colour
    /// still reads over a piece or tile of that colour (optional).
    Text* txtOmbra = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    bool isWaste = false;
    /// The number shown; none shows an empty text (a reshuffle's clears).
    std::optional<int> points = 0;

    void OnEnable() override;
    void LateUpdate() override;
    void SetColor(Color color);

private:
    FrameTask Rise();
    /// Puts the text (and its shadow) at the screen point of the popup's world position.
    void PlaceText();
    /// The camera it is seen through, found once per activation.
    WeakRef<Camera> camera_;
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
