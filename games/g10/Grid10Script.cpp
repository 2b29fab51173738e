/*
 * Joins the board's rules to the objects on the screen. Board10 owns the pieces and decides;
 * through its observer calls this component makes, moves, recolours and removes the matching
 * objects, found by the index in the piece's id. Player input goes the other way: a swipe becomes
 * a swap request, and a timed sequence either resolves it and starts a refill or undoes it. One
 * fill routine drops and clears until the board is at rest, then searches for possible moves to
 * hint at. AwakeGrid must run before any of this, as it builds the board and the template table.
 */
#include "games/g10/Grid10Script.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "gameframe/PlayResult.h"
#include "games/g10/ClearablePiece10Script.h"
#include "games/g10/GameManager10Script.h"
#include "games/g10/Level10Script.h"
#include "games/g10/PoolerManager10Script.h"

// Replaces the whole second entry, type included. It must run before AwakeGrid, which copies the
// templates into prefabOf_ and doesn't look at this list again.
void Grid10Script::StartGameNoSponsor_Brivo() {
    if (piecePrefabs.size() < 2) {
        LogError("Array non contiene abbastanza elementi.");
        return;
    }
    piecePrefabs[1] = newPiecePrefab;
    Log("Prefab sostituito con successo.");
}

void Grid10Script::AwakeGrid() {
    // Short steps for the first fill, whose pieces are still hidden; Fill sets the normal 0.25 s
    // after the reveal.
    fillTime = 0.05f;
    // Hides the level displays that aren't in use and hands back the one that is.
    auto keepOnly = [](Component* chosen, std::initializer_list<Component*> others) {
        for (Component* other : others)
            if (other) other->gameObject()->SetActive(false);
        return chosen;
    };
    if (isLevelMove) {
        level = static_cast<Level10Script*>(keepOnly(levelMove, {levelObstacle, levelTimer}));
        // The moves level and the timer level begin without preset pieces; the obstacle level
        // keeps its own.
        initialPieces.clear();
    } else if (isLevelObstacle) {
        level = static_cast<Level10Script*>(keepOnly(levelObstacle, {levelMove, levelTimer}));
    } else if (isLevelTimer) {
        level = static_cast<Level10Script*>(keepOnly(levelTimer, {levelMove, levelObstacle}));
        initialPieces.clear();
    } else {
        level = static_cast<Level10Script*>(keepOnly(levelMove, {levelObstacle, levelTimer}));
    }

    // A table indexed by piece type. The first entry for a type wins, and an entry whose type lies
    // outside the enum's range is skipped.
    prefabOf_.assign(static_cast<size_t>(PieceType::Count), Template{});
    for (const PiecePrefab& entry : piecePrefabs) {
        const auto index = static_cast<size_t>(entry.type);
        if (index < prefabOf_.size() && !prefabOf_[index]) prefabOf_[index] = entry.prefab;
    }

    for (int x = 0; x < xDim; ++x)
        for (int y = 0; y < yDim; ++y) {
            if (!backgroundPrefab) break;
            GameObject* tile = scene()->Instantiate(backgroundPrefab, gameObject());
            tile->transform().SetPosition(GetWorldPosition(x, y, 0));
            tile->name = "Grid(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }

    board_ = std::make_unique<Board10>(xDim, yDim);
    // Set before Setup, so that whatever Setup does to the board is already reported here. The
    // random stream below has to be in place by then for the same reason.
    board_->SetObserver(this);
    // A play the backend gave a seed to draws its pieces from that seed alone and is recorded, so
    // that the backend can play it again; without one the board draws as every other part does.
    playLog.Reset();
    recorded_ = false;
    // Seed 0 stands for no seed.
    if (const uint32_t seed = PlaySeed(); seed != 0) {
        random_ = std::make_unique<RandomStream>(seed);
        board_->random = random_.get();
        recorded_ = true;
    }
    board_->Setup(initialPieces);
}

// Asks for a refill and may be called at any time. While a fill is busy the request is only noted;
// otherwise a new routine starts.
void Grid10Script::StartFillGrid() {
    if (isFilling) {
        // The running routine takes this refill on: it goes round once more before it settles.
        refillPending_ = true;
        return;
    }
    // A routine that has settled and is only waiting to search for moves searches a board that is
    // about to change: it gives way to the new one.
    if (fillTask_) StopTask(fillTask_);
    fillTask_ = StartTask(Fill());
}

// Steps the board until nothing moves, clears the matches that have formed, and starts over as
// long as something was cleared or a refill was asked for meanwhile. Then it waits and searches
// for possible moves.
FrameTask Grid10Script::Fill() {
    // Counts the routines alive, however they end (run out or stopped).
    struct Running {
        int& count;
        explicit Running(int& c) : count(c) { ++count; }
        // Runs when the coroutine's frame is destroyed, so a routine cut off by StopTask is
        // counted out too.
        ~Running() { --count; }
    } running(refillRoutines_);
    isFilling = true;
    co_await WaitSeconds(fillTime);
    for (;;) {
        for (;;) {
            // Logged before the step is tried, so the log also holds the last step of each round,
            // the one that moves nothing.
            if (recorded_) playLog.FillStep();
            if (!board_->FillStep(fillTime)) break;
            // Flips after each step that moved something, so successive steps run with opposite
            // settings.
            board_->inverse = !board_->inverse;
            co_await WaitSeconds(fillTime);
        }
        // The first time the board is full, the hidden pieces are revealed. The wait runs beside
        // the cascade, and matches from the first fill are cleared only after it.
        if (isFirtTime) {
            StartTask(ShowPiecesCascade());
            co_await WaitSeconds(3);
            // Pieces made from here on are visible as soon as they spawn.
            isFirtTime = false;
            fillTime = 0.25f;
        }
        if (recorded_) playLog.Clear();
        if (ClearAllValidMatches()) {
            co_await WaitSeconds(fillTime);
            continue;
        }
        // Checked only when no match is left. Leaving without this test would lose a refill that
        // was asked for while the routine was busy.
        if (refillPending_) {
            refillPending_ = false;
            continue;
        }
        break;
    }
    // Lowered before the wait, so a swap made during it starts a new routine at once and stops
    // this one.
    isFilling = false;
    co_await WaitSeconds(timeDelayCheckPossibleMoves);
    // Emptied before the search: on a board without moves CheckPossibleMoves calls StartFillGrid,
    // which would otherwise stop the routine it is being called from.
    fillTask_ = {};
    CheckPossibleMoves();
}

// Reveals one piece every 0.05 s, row by row from y = 0 and within a row from the highest x down.
// Cells without a piece take no time, so 60 pieces need about 3 s, the time Fill waits.
FrameTask Grid10Script::ShowPiecesCascade() {
    if (gameManager10 && gameManager10->audioManager10)
        gameManager10->audioManager10->PlayAudio(
            gameManager10->audioManager10->audioG1_03ComparsaElementoInizio);
    for (int y = 0; y < yDim; ++y)
        for (int x = xDim - 1; x >= 0; --x) {
            if (GamePiece10Script* piece = PieceAt(x, y)) {
                piece->StartAppearance();
                Log("ShowPiecesCascade");
                co_await WaitSeconds(0.05f);
            }
        }
}

// Centres the board on the origin: with xDim 5 and offset.x 1, x = 0 lies at -2, x = 2 at 0 and x
// = 4 at 2. The sign of the offset sets which way the cells run.
Vector3 Grid10Script::GetWorldPosition(int x, int y, float z) const {
    return {offset.x * x - offset.x * (xDim - 1) * 0.5f, offset.y * y - offset.y * (yDim - 1) * 0.5f, z};
}

GamePiece10Script* Grid10Script::SpawnerNewPiece(int x, int y, PieceType type) {
    if (!board_ || !board_->InBounds(x, y)) return nullptr;
    // The object is the one OnSpawned stored while the board made the piece.
    return ObjectOf(board_->SpawnerNewPiece(x, y, type));
}

GamePiece10Script* Grid10Script::MakePieceObject(Piece& piece, int x, int y) {
    const auto index = static_cast<size_t>(piece.type);
    // A type outside the table falls back to the first template; a type without a template gets a
    // bare object.
    const Template& prefab = index < prefabOf_.size() ? prefabOf_[index] : prefabOf_[0];
    GameObject* object =
        prefab ? scene()->Instantiate(prefab, gameObject()) : scene()->CreateObject("Empty", gameObject());
    object->transform().SetPosition(GetWorldPosition(x, y, 0));
    object->transform().localRotation = Quaternion(1, 0, 0, 0);
    // During the first fill the picture stays hidden until StartAppearance turns it on.
    if (GameObject* child = object->GetChild(0)) child->SetActive(!isFirtTime);
    auto* component = object->GetComponent<GamePiece10Script>();
    if (!component) component = object->AddComponent<GamePiece10Script>();
    return component;
}

// Makes the object for a new piece, then copies what its template can do back into the model: the
// components found on the object decide whether the board may move, colour or clear the piece, and
// how it clears.
void Grid10Script::OnSpawned(Piece& piece) {
    GamePiece10Script* object = MakePieceObject(piece, piece.x, piece.y);
    object->Init(piece.x, piece.y, this, piece.type);
    object->pieceId = piece.id;
    // What the piece can do is what its template carries.
    object->FindCapabilities();
    piece.movable = object->IsMovable();
    piece.colored = object->IsColored();
    piece.clearable = object->IsClearable();
    piece.score = object->score;
    if (auto* line = dynamic_cast<ClearLine10Script*>(object->ClearableComponent())) {
        piece.clearKind = ClearKind::Line;
        piece.isRow = line->isRow;
    } else if (auto* rainbow = dynamic_cast<ClearColorPiece10Script*>(object->ClearableComponent())) {
        piece.clearKind = ClearKind::Color;
        piece.clearColor = rainbow->color;
    } else {
        piece.clearKind = ClearKind::Plain;
    }
    if (object->IsColored()) piece.color = object->ColorComponent()->color;
    // Grows the table to fit: with 10 slots, index 12 makes it 13, and the slots between stay
    // null.
    if (objects_.size() <= static_cast<size_t>(piece.id.index)) objects_.resize(piece.id.index + 1, nullptr);
    objects_[piece.id.index] = object;
}

GamePiece10Script* Grid10Script::ObjectOf(const Piece& piece) const {
    const auto index = static_cast<size_t>(piece.id.index);
    return index < objects_.size() ? objects_[index] : nullptr;
}

// Empties the slot, so that lookups for this piece find nothing from now on. The object itself is
// not touched.
void Grid10Script::Forget(const Piece& piece) {
    const auto index = static_cast<size_t>(piece.id.index);
    if (index < objects_.size()) objects_[index] = nullptr;
}

void Grid10Script::OnMoved(Piece& piece, float time) {
    GamePiece10Script* object = ObjectOf(piece);
    if (!object) return;
    // The cell changes at once, while the picture is still on its way, so a swipe during the slide
    // already works from the new cell.
    object->SetX(piece.x);
    object->SetY(piece.y);
    if (object->MovableComponent()) object->MovableComponent()->Move(piece.x, piece.y, time);
}

void Grid10Script::OnColored(Piece& piece) {
    GamePiece10Script* object = ObjectOf(piece);
    if (!object) return;
    if (object->ColorComponent()) object->ColorComponent()->SetColor(piece.color);
    object->gameObject()->name = std::string("Piece") + ColorName(piece.color);
}

// The object goes at once, with no clear animation, unlike in OnCleared.
void Grid10Script::OnDestroyed(Piece& piece) {
    if (GamePiece10Script* object = ObjectOf(piece)) GameObject::Destroy(object->gameObject());
    Forget(piece);
}

void Grid10Script::OnCleared(Piece& piece) {
    GamePiece10Script* object = ObjectOf(piece);
    // Forgotten before the animation plays: the object lives on for a while, but the grid no
    // longer finds it in any cell.
    Forget(piece);
    if (!object || !object->ClearableComponent()) return;
    // The colour is handed over first, so that the rainbow has it when Clear runs.
    if (auto* rainbow = dynamic_cast<ClearColorPiece10Script*>(object->ClearableComponent()))
        rainbow->SetColor(piece.clearColor);
    object->ClearableComponent()->Clear();
}

void Grid10Script::OnLineFired(Piece&) {}

void Grid10Script::OnPraise() {
    if (gameManager10) gameManager10->SetImgs();
}

GamePiece10Script* Grid10Script::PieceAt(int x, int y) const {
    const Piece* piece = board_ ? board_->At(x, y) : nullptr;
    return piece ? ObjectOf(*piece) : nullptr;
}

// An object can outlast its piece while its clear plays, so the board is asked by id. Null, a
// piece the board no longer knows and one being cleared all count as not live.
bool Grid10Script::IsLive(const GamePiece10Script* piece) const {
    const Piece* model = piece && board_ ? board_->Get(piece->pieceId) : nullptr;
    return model && !model->beingCleared;
}

// Neighbours share a row or a column: (3, 2) and (3, 3) pass, while (3, 2) and (4, 3) or twice the
// same cell don't.
bool Grid10Script::IsAdjacent(const GamePiece10Script* piece1, const GamePiece10Script* piece2) {
    if (!piece1 || !piece2) return false;
    return (piece1->X() == piece2->X() && std::abs(piece1->Y() - piece2->Y()) == 1) ||
           (piece1->Y() == piece2->Y() && std::abs(piece1->X() - piece2->X()) == 1);
}

// Lets the board judge the swap. Both accepted and rejected swaps slide the pieces; the sequence
// started afterwards makes the swap final or takes it back.
void Grid10Script::SwapPieces(GamePiece10Script* piece1, GamePiece10Script* piece2) {
    if (!board_ || !IsLive(piece1) || !IsLive(piece2)) return;
    Piece& model1 = *board_->Get(piece1->pieceId);
    Piece& model2 = *board_->Get(piece2->pieceId);
    // Copied before Swap, so that the log gets the cells as they were when the player moved.
    const int x1 = model1.x, y1 = model1.y, x2 = model2.x, y2 = model2.y;
    const SwapCheck check = board_->Swap(model1, model2);
    if (check == SwapCheck::Ignored) return;
    // The number ties the later Resolve or Undo entry to this swap; -1 is used when nothing is
    // recorded.
    const int swap = recorded_ ? playLog.Swap(x1, y1, x2, y2, Time::time) : -1;
    board_->MoveSwapped(model1, model2, fillTime);
    // The sequences get ids rather than references, because a piece may be gone by the time they
    // wake.
    if (check == SwapCheck::Accepted)
        StartTask(AcceptSequence(model1.id, model2.id, swap));
    else
        StartTask(RejectSequence(model1.id, model2.id, swap));
}

FrameTask Grid10Script::AcceptSequence(PieceId piece1, PieceId piece2, int swap) {
    // Gives the slide time to finish before anything is cleared.
    co_await WaitSeconds(fillTime);
    if (recorded_) playLog.Resolve(swap);
    board_->ResolveSwap(piece1, piece2);
    // A later release must not swap this pair again.
    pressedPiece = nullptr;
    enteredPiece = nullptr;
    StartFillGrid();
    if (level) level->OnMove();
}

FrameTask Grid10Script::RejectSequence(PieceId piece1, PieceId piece2, int swap) {
    // Keeps the player from touching pieces until the swap has been taken back.
    if (gameManager10) gameManager10->isDisableMovement = true;
    co_await WaitSeconds(0.5f);
    Piece* model1 = board_->Get(piece1);
    Piece* model2 = board_->Get(piece2);
    // Logged even when the check below finds nothing to undo, so each rejected swap has its entry.
    if (recorded_) playLog.Undo(swap);
    // A refill running beside us may have cleared one of them meanwhile: then there is nothing to undo.
    if (model1 && model2 && !model1->beingCleared && !model2->beingCleared)
        board_->UndoSwap(*model1, *model2, fillTime);
    // The lock is held until the pieces have slid back.
    co_await WaitSeconds(fillTime);
    if (gameManager10) gameManager10->isDisableMovement = false;
    if (!possibleMovesLog.empty()) {
        // The hint is stopped first because StartCoroutineAnimation starts nothing while one is
        // running. The move comes from the last search, as a rejected swap leads to no new one.
        StopCoroutineAnimation();
        StartCoroutineAnimation(
            possibleMovesLog[Random::Range(0, static_cast<int>(possibleMovesLog.size()))]);
    }
}

void Grid10Script::PressPiece(GamePiece10Script* piece) {
    pressedPiece = piece;
    pressedPieceYValue = piece ? piece->Y() : 0;
}

void Grid10Script::EnterPiece(GamePiece10Script* piece) {
    enteredPiece = piece;
    enteredPieceYValue = piece ? piece->Y() : 0;
}

// Swaps the pressed piece with the one the finger entered last, if the two are neighbours.
void Grid10Script::ReleasePiece() {
    if (IsAdjacent(pressedPiece, enteredPiece)) {
        SwapPieces(pressedPiece, enteredPiece);
        StopCoroutineAnimation();
    }
}

// Shared by the four swipes: (dx, dy) leads to the neighbour, and outside says that the piece
// stands on the edge it would leave. A neighbour that can't move, or an empty cell, leaves the
// board as it is.
void Grid10Script::Neighbour(GamePiece10Script* piece, int dx, int dy, bool outside, const char* message) {
    if (!IsLive(piece)) return;
    if (outside) {
        Log(message);
        return;
    }
    GamePiece10Script* neighbour = PieceAt(piece->X() + dx, piece->Y() + dy);
    if (neighbour && neighbour->IsMovable()) SwapPieces(piece, neighbour);
}

// Right means x - 1 here: a swipe from (3, 2) swaps with (2, 2), and at x = 0 it is ignored. Left,
// up and down follow the same scheme with x + 1, y - 1 and y + 1, so the signs must stay in line
// with the way the offset lays out the cells.
void Grid10Script::HandleSwipeRight(GamePiece10Script* piece) {
    Neighbour(piece, -1, 0, piece->X() < 1, "Tentato movimento fuori dalla griglia verso destra, ignorato.");
}

void Grid10Script::HandleSwipeLeft(GamePiece10Script* piece) {
    Neighbour(piece, 1, 0, piece->X() >= xDim - 1,
              "Tentato movimento fuori dalla griglia verso sinistra, ignorato.");
}

void Grid10Script::HandleSwipeUp(GamePiece10Script* piece) {
    Neighbour(piece, 0, -1, piece->Y() < 1, "Tentato movimento fuori dalla griglia verso l'alto, ignorato.");
}

void Grid10Script::HandleSwipeDown(GamePiece10Script* piece) {
    Neighbour(piece, 0, 1, piece->Y() >= yDim - 1,
              "Tentato movimento fuori dalla griglia verso il basso, ignorato.");
}

void Grid10Script::GameOver() {
    gameOver = true;
    // The board keeps its own flag, so both have to be set.
    if (board_) board_->gameOver = true;
}

std::vector<GamePiece10Script*> Grid10Script::GetPiecesOfType(PieceType type) const {
    std::vector<GamePiece10Script*> found;
    if (!board_) return found;
    for (const Piece* piece : board_->GetPiecesOfType(type))
        if (GamePiece10Script* object = ObjectOf(*piece)) found.push_back(object);
    return found;
}

bool Grid10Script::ClearAllValidMatches() {
    return board_ && board_->ClearAllValidMatches();
}

bool Grid10Script::ClearPiece(int x, int y) {
    return board_ && board_->ClearPiece(x, y);
}

void Grid10Script::ClearGrid() {
    if (board_) board_->ClearGrid();
}

// Looks for moves on the settled board. If there are none, the board is cleared and refilled, and
// that fill ends in a new search, so this repeats until a move exists. Otherwise one move is
// picked for the hint.
void Grid10Script::CheckPossibleMoves() {
    possibleMovesLog = board_->CheckPossibleMoves(true);
    for (const std::string& entry : possibleMovesLog) Log(entry);
    if (recorded_) playLog.MoveSearch(!possibleMovesLog.empty());
    if (possibleMovesLog.empty()) {
        isPossibleMoves = board_->isPossibleMoves = false;
        Log("Non ci sono movimenti dosponibili fare il clear e refill");
        ClearGrid();
        StartFillGrid();
        return;
    }
    // Drawn from the shared random source, not from the seeded stream, so the hint doesn't disturb
    // the pieces a recorded play will draw.
    const std::string& chosen = possibleMovesLog[Random::Range(0, static_cast<int>(possibleMovesLog.size()))];
    StopCoroutineAnimation();
    StartCoroutineAnimation(chosen);
    isPossibleMoves = board_->isPossibleMoves = true;
}

// Does nothing to a hint that is already running; to change the move shown, call
// StopCoroutineAnimation first.
void Grid10Script::StartCoroutineAnimation(const std::string& log) {
    if (!animateScaleFromLog) {
        animateScaleFromLog = StartTask(AnimateScaleFromLog(log));
        isCoroutineActive = true;
    }
    LogError("StartCoroutineAnimation");
}

void Grid10Script::StopCoroutineAnimation() {
    if (animateScaleFromLog) {
        StopTask(animateScaleFromLog);
        // An empty handle is what lets the next hint start.
        animateScaleFromLog = {};
        isCoroutineActive = false;
    }
    LogError("StopCoroutineAnimation");
}

// Takes its own copy of the text, since the caller's string may change while the task waits. After
// a delay it pulses the two pieces of the move in turn until it is stopped or both are gone.
FrameTask Grid10Script::AnimateScaleFromLog(std::string log) {
    Log("Attivata animazione possibile movimento");
    co_await WaitSeconds(timeDelayStartAnimationHelp);
    // The first and the last pair of brackets hold the two cells: a text with (2,3) at the front
    // and (2,4) at the end gives x1 = 2, y1 = 3, x2 = 2, y2 = 4. Text that doesn't fit ends the
    // hint and frees the handle.
    const size_t open1 = log.find('('), close1 = log.find(')');
    const size_t open2 = log.rfind('('), close2 = log.rfind(')');
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (open1 == std::string::npos || close1 == std::string::npos ||
        std::sscanf(log.substr(open1 + 1, close1 - open1 - 1).c_str(), "%d,%d", &x1, &y1) != 2 ||
        std::sscanf(log.substr(open2 + 1, close2 - open2 - 1).c_str(), "%d,%d", &x2, &y2) != 2) {
        animateScaleFromLog = {};
        isCoroutineActive = false;
        co_return;
    }
    GamePiece10Script* first = PieceAt(x1, y1);
    GamePiece10Script* second = PieceAt(x2, y2);
    // Weak, because either piece may be cleared while the hint runs.
    WeakRef<GameObject> object1(first ? first->gameObject() : nullptr);
    WeakRef<GameObject> object2(second ? second->gameObject() : nullptr);
    isScalingAnimationPlaying = true;
    const Vector3 scale = object1 ? object1->transform().localScale : Vector3(0.17f);
    // Each pulse runs on its own, so that stopping the hint lets a running pulse finish.
    while (isScalingAnimationPlaying && (object1 || object2)) {
        for (const WeakRef<GameObject>& target : {object1, object2}) {
            const TaskHandle pulse = StartTask(Pulse(target));
            // Waits for one pulse to end, so the two pieces take turns.
            co_await WaitWhile([this, pulse] { return IsTaskRunning(pulse); });
        }
    }
    if (object1) object1->transform().localScale = scale;
    if (object2) object2->transform().localScale = scale;
    animateScaleFromLog = {};
    isCoroutineActive = false;
}

// Grows the object to maxScaleFactor and back, each in animationTime. With a factor of 1.2,
// halfway through either phase the scale is 1.1 times the start.
FrameTask Grid10Script::Pulse(WeakRef<GameObject> target) {
    if (!target) {
        // Even a missing target takes a frame, so the hint's loop can't go round without giving
        // way.
        co_await NextFrame();
        co_return;
    }
    const Vector3 start = target->transform().localScale;
    for (int phase = 0; phase < 2; ++phase) {
        for (float elapsed = 0; elapsed < animationTime; elapsed += Time::deltaTime) {
            // Tested again after each wait, as the object may have been destroyed in between.
            if (!target) co_return;
            const float t = math::Clamp01(elapsed / animationTime);
            const float factor =
                phase == 0 ? 1 + (maxScaleFactor - 1) * t : maxScaleFactor - (maxScaleFactor - 1) * t;
            target->transform().localScale = start * factor;
            co_await NextFrame();
        }
        if (!target) co_return;
        // Sets the exact end value. The loop stops a little short, and since the next pulse starts
        // from the scale it finds, the leftovers would add up.
        target->transform().localScale = phase == 0 ? start * maxScaleFactor : start;
    }
}
