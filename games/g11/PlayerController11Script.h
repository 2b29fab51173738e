#pragma once
// The snake: it steps on its timer while the play runs, turns at once when steered, grows the
// segments the field asks for and shows what the head touches (sounds, points, popups, the hit
// flash, the gift box). Its body and contacts are the field's (SnakeField11, owned by the play
// manager); the nodes here are the objects that show them.
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/scene/MeshRenderer.h"
#include "games/g11/Score11.h"
#include "games/g11/SnakeField11.h"

class GameManager11Script;

class PlayerController11Script : public Component, public SnakeObserver11 {
public:
    PlayerDirection direction = PlayerDirection::Right;
    /// The template of the next segment to grow.
    Template tailPrefab;
    /// One segment template per FruitType, filled by the sponsor template.
    std::vector<Template> tailObjsPrefab;
    /// The parent of the snake and its segments.
    GameObject* trListTails = nullptr;
    /// Seconds since the last step.
    float counter = 0;
    /// A step is due at the next physics step.
    bool move = false;
    /// One step per direction, indexed by PlayerDirection (world units).
    std::vector<Vector3> deltaPosition;
    /// The head first, then the segments from front to back.
    std::vector<GameObject*> nodes;
    /// The snake's own object and its head (its first child).
    GameObject* mainBody = nullptr;
    GameObject* headBody = nullptr;
    /// While set the snake neither moves nor reads input (nothing in the game sets it).
    bool isGameOver = false;
    /// The snake's material takes the green one's colour when the snake is made.
    std::shared_ptr<Material> matSnakeGreen;
    std::shared_ptr<Material> matSnake;
    Color originalColor;
    /// The hit flash: seconds, blinks per second, colour.
    float flashDuration = 2;
    float flashFrequency = 10;
    Color flashingColor{1, 0, 0, 1};
    GameManager11Script* gameManager11 = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    /// Steers (from the player input): a reversal is refused, any other turn steps at once.
    void SetInputDirection(PlayerDirection dir);
    /// One step now, restarting the step timer.
    void ForceMove();
    /// Heading right, the segments behind the head, the head turned.
    void InitPlayer();
    /// Heads right.
    void SetDirectionRandom() { direction = PlayerDirection::Right; }
    /// The segment template of a fruit's product.
    void TypeFruitPrefab(FruitType type);
    /// The step timer of the per-frame update.
    void CheckMovementFrequency();

    // What the field tells.
    void OnStepped(bool wrapped) override;
    void OnSegmentGrown(FruitType tailType) override;
    void OnCoinEaten(const PickUp11& fruit) override;
    void OnHit(const char* tag, Vector3 where) override;
    void OnBonusTaken(const PickUp11& box) override;

private:
    /// Seconds of one step.
    float movementFrequency = kMovementFrequency11;
    /// World units of one step.
    float stepLenght = 0.2f;
    bool Runs() const;
    void Move();
    void RotateBody();
    void PlaceNodes();
    FrameTask Flash();
    TaskHandle flash_;
    SnakeField11* field_ = nullptr;
};
