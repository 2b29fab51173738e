#pragma once
// A sponsor bubble: it floats up, and when the ring hits it the product image leaves the bubble,
// flies to the player, grows, shrinks away and is destroyed with the bubble.
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SpriteRenderer.h"

class GameManager09Script;

class Sponsor09Script : public Component {
public:
    Rigidbody* rb = nullptr;
    /// Not used: the burst is the pools' effect.
    GameObject* ps_BubbleBurstPrefab = nullptr;
    /// The product image inside the bubble.
    SpriteRenderer* imgSponsor = nullptr;
    /// The bubble's own image.
    SpriteRenderer* imgBubble = nullptr;
    SphereCollider* sphereCollider = nullptr;
    GameManager09Script* gameManager08 = nullptr;

    void Start() override;
    void FixedUpdate() override;

    /// A sideways push along +x (newtons, for one physics step).
    void AddLateralForce(float force);
    /// Caught by the ring: the bonus sound, the popup, the fly-out of the product image.
    void GetSponsor();
    void DestroyObject() { GetSponsor(); }
    /// Destroys the product image and the bubble.
    void DestroyGO();

    /// Upward force every physics step (newtons).
    float FloatForce() const { return floatForce; }
    bool IsCaught() const { return caught_; }

private:
    FrameTask FlyOut();

    float floatForce = 0.3f;
    bool caught_ = false;
};
