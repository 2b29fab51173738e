#pragma once
// A bubble: it rises (at a constant speed, or pushed up by a steady force), sways sideways, spins
// its content, leaves at the top, and bursts when tapped. A product bubble's burst sends its
// product image flying toward the player before the bubble goes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GameObject;
class Rigidbody;
class SpawnerBubbles07Script;
class GameManager07Script;

class BubblePop07Script : public Component {
public:
    /// The bubble's physics body (looked up before the first frame).
    Rigidbody* rb = nullptr;
    /// The spinning content.
    GameObject* objectRotation = nullptr;
    /// Degrees per second of the content's spin, drawn between these.
    float rotationSpeedMin = 10;
    float rotationSpeedMax = 30;
    /// Points of a burst (set by the spawner).
    int points = 0;
    /// A waste bubble; a product bubble.
    bool isWaste = false;
    bool isSponsor = false;
    /// The bubble's image; the product image inside a product bubble; the help ring (optional).
    GameObject* imgBolla = nullptr;
    GameObject* imgSponsor = nullptr;
    GameObject* oRingHelp = nullptr;
    /// The help ring is shown.
    bool isActive = false;
    // The names these two references have in the underwater ring game's bubbles, from which
    // these bubbles were made.
    /// The spawner (taken from the play manager before the first frame).
    SpawnerBubbles07Script* spawnerBubbles09 = nullptr;
    /// The play manager (set by the spawner).
    GameManager07Script* gameManager09 = nullptr;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    /// Bursts the bubble: effect, popup and points (unless `isGameOver`), sound, and back to its
    /// pool (a product bubble flies its product image out first).
    void PopBubble(bool isGameOver);
    /// Toggles the help ring (bubbles without one do nothing).
    void ActiveHelpGame();
    /// Deactivates the product image (if any) and the bubble.
    void DestroyGO();

    /// A burst product bubble whose product image is still flying out.
    bool IsFlyingOut() const { return flyingOut_; }
    /// Upward speed of a constant-speed bubble, force on an accelerating one, and which it is.
    float VelocityMagnitude() const { return velocityMagnitude; }
    float FloatForce() const { return floatForce; }
    bool IsConstantSpeed() const { return isConstantSpeed; }

private:
    void StartSway();
    FrameTask FlyOut();

    float velocityMagnitude = 1;
    float floatForce = 0.5f;
    bool isConstantSpeed = false;
    float rotationSpeed = 0;
    float oscillationAmplitude = 0.2f;
    float oscillationFrequency = 4;
    float startX = 0;
    bool flyingOut_ = false;
};
