/*
 * Feeds the snake field with time and turns and shows its state as game objects. Update gathers
 * frame time and flags a due step, FixedUpdate hands that step to the field, and the field answers
 * through the On... callbacks, which move the objects, add a segment or pass points, sounds and
 * the gift box to the play manager. The object list here and the field's own node list run in
 * parallel, head first, and must keep the same length.
 */
#include "games/g11/PlayerController11Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/g11/GameManager11Script.h"
#include "games/g11/PlayLog11.h"
#include "games/g11/Score11.h"
#include "games/g11/SetPositionWalls11Script.h"
#include "games/g11/SnakeTeleport11Script.h"
#include "games/g11/Tags11Script.h"

// The green colour is copied before Start reads it back as originalColor, the colour each hit
// flash returns to.
void PlayerController11Script::Awake() {
    GIOSTRA_ASSERT(matSnake && matSnakeGreen, "the snake's materials are set");
    matSnake->color = matSnakeGreen->color;
    mainBody = gameObject();
    GIOSTRA_ASSERT(mainBody->childCount() > 0, "the snake's head is its first child");
    headBody = mainBody->GetChild(0);
    nodes = {headBody};
    // In the order left, up, right, down, the headings' own numbering.
    deltaPosition = {{-stepLenght, 0, 0}, {0, stepLenght, 0}, {stepLenght, 0, 0}, {0, -stepLenght, 0}};
    GIOSTRA_ASSERT(trListTails, "the snake's parent is set");
    mainBody->SetParent(trListTails);
}

// The walls and the observer are set on the field before InitPlayer puts the snake in it, so the
// field has its size and its listener from the first step.
void PlayerController11Script::Start() {
    gameManager11 = GameManager11Script::instance.Get();
    GIOSTRA_ASSERT(gameManager11, "the play manager is registered before the snake's first frame");
    field_ = &gameManager11->Field();
    auto* teleport = headBody->GetComponent<SnakeTeleport11Script>();
    GIOSTRA_ASSERT(teleport && teleport->setPositionWalls11, "the head wraps at the walls");
    field_->config.walls = teleport->setPositionWalls11->Walls();
    field_->SetSnakeObserver(this);
    InitPlayer();
    originalColor = matSnake->color;
}

// Appends to nodes without clearing it, so it counts on the list holding just the head, as Awake
// leaves it.
void PlayerController11Script::InitPlayer() {
    SetDirectionRandom();
    field_->InitPlayer(WorldToCell(headBody->transform().position()));
    field_->direction = direction;
    // Two segments of the first product, one and two steps behind the head.
    GIOSTRA_ASSERT(tailObjsPrefab.size() == 4, "four segment templates, one per product");
    // With a step of 0.2 the segments sit 0.2 and 0.4 to the left of the head, which fits the
    // heading right set above.
    for (int i = 1; i <= 2; ++i) {
        GameObject* segment = scene()->Instantiate(tailObjsPrefab[0], trListTails);
        segment->transform().SetPosition(headBody->transform().position() - Vector3(stepLenght * i, 0, 0));
        nodes.push_back(segment);
    }
    RotateBody();
}

bool PlayerController11Script::Runs() const {
    return !isGameOver && gameManager11->state == GameState::play;
}

// The play's clock and the step timer take the same delta under the same condition, so recorded
// times and step counts can be checked against each other in a replay.
void PlayerController11Script::Update() {
    if (!Runs()) return;
    // The play's clock, on which a recorded play times its turns: the step timer's own time.
    if (PlayLog11* log = field_->Recorder()) log->Tick(Time::deltaTime);
    CheckMovementFrequency();
}

void PlayerController11Script::CheckMovementFrequency() {
    counter += Time::deltaTime;
    if (counter >= movementFrequency) {
        // Set to zero rather than reduced by the period, so time past the period is dropped: with
        // a period of 0.15 s and frames of 0.1 s, steps come every 0.2 s. A long frame therefore
        // yields one step, not several.
        counter = 0;
        move = true;
    }
}

void PlayerController11Script::FixedUpdate() {
    if (Runs() && move) {
        // A flag, not a count: two steps falling due before one physics step run as one.
        move = false;
        Move();
    } else if (field_) {
        // Pick-ups laid since the last step may lie on the tail, the head or the gift box.
        field_->DetectContacts();
    }
}

void PlayerController11Script::LateUpdate() {
    for (SpriteRenderer* r : headBody->GetComponentsInChildren<SpriteRenderer>(true)) r->color = matSnake->color;
}

void PlayerController11Script::Move() { field_->Move(); }

void PlayerController11Script::ForceMove() {
    counter = 0;
    move = false;
    Move();
}

// The field's own SetInputDirection makes the turn's step, so the count starts over and a step
// already due is dropped; otherwise the snake would move twice in quick succession. A reversal
// returns before the timer is touched.
void PlayerController11Script::SetInputDirection(PlayerDirection dir) {
    if (IsReversal(direction, dir)) return;
    direction = dir;
    counter = 0;
    move = false;
    field_->SetInputDirection(dir);
    RotateBody();
}

// The head turns first because it carries its children with it; their rotation is set afterwards.
void PlayerController11Script::RotateBody() {
    headBody->transform().SetEulerAngles(HeadEulerAngles(direction));
    // The head's art is a face drawn for the camera: it stays upright whichever way the head turns.
    for (int i = 0; i < static_cast<int>(headBody->childCount()); ++i)
        headBody->GetChild(i)->transform().SetRotation(Quaternion(1, 0, 0, 0));
}

void PlayerController11Script::TypeFruitPrefab(FruitType type) {
    GIOSTRA_ASSERT(tailObjsPrefab.size() == 4, "four segment templates, one per product");
    tailPrefab = tailObjsPrefab[static_cast<int>(TailTypeOf(type))];
}

// Matches objects to field cells by index. Each object's own z is added to its cell's position, so
// a step leaves its depth as it was.
void PlayerController11Script::PlaceNodes() {
    GIOSTRA_ASSERT(nodes.size() == field_->nodes.size(), "one object per node of the snake");
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Vector3 z(0, 0, nodes[i]->transform().position().z);
        nodes[i]->transform().SetPosition(CellToWorld(field_->nodes[i]) + z);
    }
}

void PlayerController11Script::OnStepped(bool) { PlaceNodes(); }

// The field has already added its node when this runs, so the new object goes to the last cell.
// Adding it to nodes restores the equal length that PlaceNodes asserts.
void PlayerController11Script::OnSegmentGrown(FruitType tailType) {
    TypeFruitPrefab(tailType);
    GameObject* segment = scene()->Instantiate(tailPrefab, trListTails);
    segment->transform().SetPosition(CellToWorld(field_->nodes.back()));
    nodes.push_back(segment);
}

void PlayerController11Script::OnCoinEaten(const PickUp11& fruit) {
    AudioManager11Script* audio = gameManager11->audioManager11;
    audio->PlayAudioList(audio->audioG1_04Raccolta_frutto);
    gameManager11->CancelSpawnPicksUps();
    gameManager11->CancelInstantiateElemnts();
    gameManager11->SetPoints(gameManager11->pointsCoin);
    gameManager11->HitObstacleSetTxtPunteggio(CellToWorld(fruit.cell), gameManager11->pointsCoin, true);
}

void PlayerController11Script::OnHit(const char*, Vector3 where) {
    AudioManager11Script* audio = gameManager11->audioManager11;
    audio->PlayAudioList(audio->audioG1_02Errore_bomba);
    gameManager11->CancelSpawnPicksUps();
    // A flash still running is stopped first; two of them would write the same material, and the
    // older one would end the newer one's blinking early.
    if (flash_) StopTask(flash_);
    flash_ = StartTask(Flash());
    gameManager11->SetPoints(gameManager11->pointsDamage);
    gameManager11->HitObstacleSetTxtPunteggio(where, gameManager11->pointsDamage, false);
}

void PlayerController11Script::OnBonusTaken(const PickUp11&) {
    AudioManager11Script* audio = gameManager11->audioManager11;
    audio->PlayAudio(audio->audioG1_03Pacco_regalo);
    gameManager11->GetBonus();
    // The final score panel reads this flag to decide whether the multiplier stage runs.
    gameManager11->isMultiplier = true;
    GIOSTRA_ASSERT(gameManager11->canvasManager11->imgX2, "the display has the multiplier image");
    gameManager11->canvasManager11->imgX2->SetActive(true);
}

// Blinks between the two colours for flashDuration seconds, one choice a frame. It returns to the
// colour kept by Start, not to the one found on entry, so a flash begun in the middle of another
// still ends on the snake's own colour.
FrameTask PlayerController11Script::Flash() {
    for (float elapsed = 0; elapsed < flashDuration; elapsed += Time::deltaTime) {
        matSnake->color = FlashShowsOriginal(elapsed, flashFrequency) ? originalColor : flashingColor;
        co_await NextFrame();
    }
    matSnake->color = originalColor;
}
