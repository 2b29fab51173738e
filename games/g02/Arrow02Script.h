#pragma once
// A shot arrow: it flies looking along its velocity in the plane x = 0, leaves its landing marker
// in the side view, and comes to rest on the first body tagged "Obstacle" it meets (or when it
// falls below y = −3). At rest it is scored once: the ring and the target give its points, the
// summary panel is filled and counted into the total, and the rising score text shows its points.
// Preview copies (ghosts) live in the preview's own scene, where none of this ever runs.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CapsuleCollider;
class GameManager02Script;
class PlayerController02Script;
class Rigidbody;
class Text;

class Arrow02Script : public Component {
public:
    /// The arrow has come to rest.
    bool isShoot = false;
    /// A preview copy (nothing reads it).
    bool isGosht = false;
    /// The arrow's points, after percent scaling.
    int points = 0;
    /// Speed factor of the rising score text.
    float speed = 2;
    /// The ring hit, for the text's colour; empty for none.
    std::string colorText;
    /// Set by the shooter right after it creates the arrow.
    PlayerController02Script* playerController02 = nullptr;
    GameManager02Script* gameManager02 = nullptr;
    /// Not used.
    float velocitaRotazioneCostante = 300;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Contact& contact) override;

    /// Unless at rest: stores the ghost flag and gives the body `velocity` as an impulse.
    void Init(Vector3 velocity, bool _isGosht);

    /// The landing marker (the arrow's first child at the start).
    GameObject* Marker() const { return go; }
    /// The arrow still has its physics body (it has not come to rest).
    bool HasBody() const { return rb != nullptr; }
    /// A preview copy that has met an obstacle: it stays where it is from then on.
    bool IsHalted() const { return halted_; }

    /// The y below which a flying arrow counts as fallen.
    static constexpr float kFallY = -3;
    /// The z beyond which the landing marker stays behind on the side view's edge.
    static constexpr float kMarkerEdgeZ = 20.1f;

private:
    void Rest();
    void Score(const std::string& parent, const std::string& ring, float h, bool isFall);
    void SummarySetup(float h, const std::string& parent, const std::string& ring);
    void ShowRisingText();
    void AttachMarker(Vector3 world);
    FrameTask SummaryCount();
    FrameTask TotalCountUp(int a, int b, float d);
    FrameTask ExtraCountDown(int a, int b, float d);
    FrameTask Fade(Text* text);
    FrameTask Rise(Text* text, Vector3 a);

    Rigidbody* rb = nullptr;
    CapsuleCollider* capsuleCollider = nullptr;
    GameObject* go = nullptr;
    bool isTrial_ = false;
    bool halted_ = false;
    /// The next-shot presses when this arrow was scored: its summary's button is this shot's only.
    int shot_ = 0;
};
