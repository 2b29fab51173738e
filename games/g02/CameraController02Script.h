#pragma once
// The archery main camera: it follows the arrow in flight, blocks aiming while it is away from
// its place, shows the shot summary after a shot, and runs the stage flow's announcements (the
// trial shot, its button, the first scored shot's button).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CanvasManager02Script;
class GameManager02Script;

class CameraController02Script : public Component {
public:
    /// The launch point; the follow offset is measured from it.
    Transform* positionArrow = nullptr;
    /// What the camera follows (the arrow in flight), or none.
    Transform* target = nullptr;
    /// The followed arrow's z × 8, metres.
    float distanceArrowTravelled = 0;
    /// Camera position − launch point at the start.
    Vector3 offset{0};
    /// Seconds before the trial shot is announced.
    float pauseTime = 2;
    /// The camera's z at the start.
    float zInitial = 0;
    /// Not used.
    Vector3 startPosition{0};
    Vector3 endPosition{0};
    /// The camera is away from its place: aiming is blocked.
    bool isCameraMovement = true;
    /// Not used.
    float minY = 2;
    /// The arrow's z when it came to rest.
    float zPosTarget = 0;
    CanvasManager02Script* canvasManager02 = nullptr;
    GameManager02Script* gameManager02 = nullptr;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    /// Shows (or hides) the display parts: header, footer, the side view and the exit button.
    void ActivateDeactivateGOCanvas(bool state);
    /// After a shot: the summary panel 2 s later, its button 1.5 s after that (unless it was the last shot).
    void ResetPosition();
    /// Back for the next shot: no target, the clock released (unless the trial shot is pending), the start position.
    void RestartPositionCamera();
    /// Moves an object's local position linearly over `timeDuration` seconds.
    void Position(GameObject* go, Vector3 start, Vector3 end, float timeDuration);

    /// The trial shot's announcement (after the intro).
    void StartTiroDiProva();
    /// The trial shot's button: the player may aim.
    void BtnTiroDiProva();
    /// The first scored shot's button.
    void BtnPrimoTiro();
    void StartGame() {}

    /// The camera counts as moving until the trial button (tests read it).
    bool IsDesplacement() const { return isDesplacement; }

private:
    FrameTask StartTiroDiProvaTask();
    FrameTask BtnTiroDiProvaTask();
    FrameTask BtnPrimoTiroTask();
    FrameTask AfterShot();
    FrameTask Move(Transform* t, Vector3 start, Vector3 end, float duration);

    Vector3 initialPosition{0};
    bool isDesplacement = true;
    bool isHasActivatedCanvas = false;
};
