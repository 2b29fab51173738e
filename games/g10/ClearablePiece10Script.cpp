/*
 * Takes a cleared piece off the scene. Clear tells the level, turns off the piece's colliders and
 * starts up to two timed tasks: one plays the clear animation and then destroys the object, the
 * other shows the points popup and burst for coloured pieces. The line variant runs the same steps
 * and then fires bullets both ways along its row or column.
 */
#include "games/g10/ClearablePiece10Script.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "games/g10/Effects10.h"
#include "games/g10/GameManager10Script.h"
#include "games/g10/GamePiece10Script.h"
#include "games/g10/Grid10Script.h"
#include "games/g10/Level10Script.h"
#include "games/g10/PoolerManager10Script.h"

namespace {
// How long a piece without a clear animation stays on screen: it must go all the same, or it
// would stand over the piece that takes its cell.
constexpr float kPlainRemovalSeconds = 0.3f;
}  // namespace

void ClearablePiece10Script::Awake() {
    piece = GetComponent<GamePiece10Script>();
}

void ClearablePiece10Script::Clear() {
    // The object stays in the scene until its removal task ends, so a repeated call must stop here
    // or the level would be told of the same piece twice.
    if (isBeingcleared) return;
    Grid10Script* grid = piece ? piece->Grid10Ref() : nullptr;
    if (grid && grid->level) grid->level->OnPieceCleared(piece);
    isBeingcleared = true;
    // A piece on its way out takes no more touches.
    for (Collider2D* collider : gameObject()->GetComponents<Collider2D>()) collider->SetEnabled(false);
    StartTask(ClearCoroutine());
    if (piece && piece->IsColored()) StartTask(SpawnTxtPunteggio());
    Log("Clear");
    GameManager10Script* manager = grid ? grid->gameManager10 : nullptr;
    if (manager && manager->audioManager10)
        manager->audioManager10->PlayAudioList(manager->audioManager10->audioG1_02ScoppioElemento);
}

FrameTask ClearablePiece10Script::ClearCoroutine() {
    float seconds = kPlainRemovalSeconds;
    Animator* animator = GetComponent<Animator>();
    if (animator && animator->controller()) {
        const int state = animator->controller()->FindState(clearAnimation);
        // With no animator, controller or matching state, the wait stays at 0.3 s; a state that
        // has no clip waits 1 s instead.
        if (state >= 0) {
            animator->Play(clearAnimation);
            const auto& clip = animator->controller()->states()[state].clip;
            seconds = clip ? clip->Length() : 1.0f;
        }
    }
    co_await WaitSeconds(seconds);
    GameObject::Destroy(gameObject());
}

FrameTask ClearablePiece10Script::SpawnTxtPunteggio() {
    co_await WaitSeconds(0.15f);
    PoolerManager10Script* pools = PoolerManager10Script::instance.Get();
    Grid10Script* grid = piece->Grid10Ref();
    if (!pools || !grid) co_return;
    GameManager10Script* manager = grid->gameManager10;
    GameObject* popup = pools->SpawnerGO(pools->prefabTxtPunteggio, pools->listTxtPunteggio, gameObject());
    popup->transform().SetPosition(popup->transform().position() + Vector3(0, 0.2f, 0));
    popup->SetActive(false);
    auto* text = popup->GetComponent<TxtPunteggioOttenuto10Script>();
    const int colour = static_cast<int>(piece->ColorComponent()->Color());
    const bool known = colour >= 0 && colour <= static_cast<int>(ColorType::Any);
    Color tint = Color::White();
    if (manager && !manager->color_TxtPunteggioPrefab.empty()) {
        // A colour outside 0 to Any, or one past the end of the list, takes entry 0: with six
        // entries, Any (6) gets the first tint. An empty list leaves white.
        const size_t index = known ? static_cast<size_t>(colour) : 0;
        tint =
            manager->color_TxtPunteggioPrefab[index < manager->color_TxtPunteggioPrefab.size() ? index : 0];
    }
    if (text) {
        // When the board is cleared because no move is left, the popup's points are unset rather
        // than set to the piece's score.
        if (grid->isPossibleMoves)
            text->points = piece->score;
        else
            text->points.reset();
        text->SetColor(tint);
    }
    popup->SetActive(true);
    if (text) text->SetColor(tint);
    pools->SpawnerGO(pools->prefabBubbleEffectExplosion, pools->listBubbleEffectExplosion, gameObject());
}

void ClearLine10Script::Clear() {
    // This must be tested before the base call, which sets the flag itself and returns nothing to
    // show whether it ran. Without it, a second call would fire the bullets again.
    if (isBeingcleared) return;
    ClearablePiece10Script::Clear();
    if (PoolerManager10Script* pools = PoolerManager10Script::instance.Get()) {
        if (isRow)
            pools->FireBullets(gameObject(), Vector3(0, 90, 90), Vector3(-180, 90, 90));
        else
            pools->FireBullets(gameObject(), Vector3(90, 0, 0), Vector3(-90, 0, 0));
    }
}
