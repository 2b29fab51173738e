#pragma once
// The archer: one finger's drag draws the bow (to the left) and raises the aim (upward); the body,
// the bow and the on-screen aim arrow follow, the preview shows the windless path while the
// finger is down, and a release with enough draw shoots an arrow with the wind's addition.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

class Animator;
class CameraController02Script;
class CanvasManager02Script;
class GameManager02Script;
class ProjectionLineArrow02Script;
class Wind02Script;

class PlayerController02Script : public Component {
public:
    /// The bow's animator ("Carica").
    Animator* animatorBow = nullptr;
    /// The draw, 0 … 1.
    float valueAnimCarica = 0;
    /// Spine bones of the archer.
    Transform* spine = nullptr;
    Transform* spine1 = nullptr;
    Transform* spine2 = nullptr;
    /// The elevation, 0 … 1.
    float valueAnimInclinazione = 0;
    Transform* bow = nullptr;
    /// The arrow template (it carries an Arrow02Script).
    Template arrowPrefab;
    /// Launch point and direction.
    Transform* posArrow = nullptr;
    /// The wind's addition to the impulse.
    float forceWind = 0;
    /// The finger went down for aiming: while it is set no arrow collides.
    bool isDownButton = false;
    CameraController02Script* cam = nullptr;
    /// Not used.
    float timeScale = 1;
    float valoreInterpolazione = 0;
    /// Degrees the on-screen aim arrow turns at full elevation.
    float angoloMassimo = 70;
    /// The on-screen aim arrow picture.
    Transform* transformArrow = nullptr;
    Wind02Script* wind02 = nullptr;
    // Scene configuration.
    ProjectionLineArrow02Script* projectionLineArrow = nullptr;
    CanvasManager02Script* canvasManager02 = nullptr;
    GameManager02Script* gameManager02 = nullptr;

    void Start() override;
    void Update() override;

    /// forceMin + (forceMax − forceMin) × x (the two bounds given are not used).
    float Interpolate(float _x, float _forceMin, float _forceMax) const;
    /// Recomputes the wind's addition.
    void ForceWind();

    /// The launch impulse's magnitude from the last frame's draw.
    float Force() const { return force; }
    /// The arrow shot last, or null.
    GameObject* LastArrow() const { return lastArrow_; }

private:
    void HandlePointer();
    void Shoot();
    void ResetPositionPlayer();
    void PoseBody(float t);
    void RunPreview();

    Animator* animator = nullptr;
    Quaternion initialRotationSpine{1, 0, 0, 0}, initialRotationSpine1{1, 0, 0, 0}, initialRotationSpine2{1, 0, 0, 0};
    Vector3 initialPositionBow{0};
    bool isDragging = false;
    Vector2 mouseStartPos{0};
    float force = 0;
    float forceMin = 2;
    float forceMax = 8;
    Quaternion rotazioneIniziale{1, 0, 0, 0};
    GameObject* lastArrow_ = nullptr;
};
