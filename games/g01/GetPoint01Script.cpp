/*
 * Turns a touch of the sword's tip into points, sound, an explosion and a floating score text. The
 * trigger handler does the scoring at once and leaves the text to two tasks, one fading it and one
 * lifting it, which both last 2 s. Score texts come from a pool, so the handles of their tasks are
 * kept per text and stopped before that text is used again.
 */
#include "games/g01/GetPoint01Script.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "games/g01/AudioManager01Script.h"
#include "games/g01/GameManager01Script.h"
#include "games/g01/PnlPunteggioFinale01Script.h"
#include "games/g01/Timer01Script.h"
#include "games/g01/LookAtTarget01Script.h"
#include "games/g01/Obstacle01Script.h"
#include "games/g01/PoolerManager01Script.h"
#include "games/g01/Rules01.h"
#include "games/g01/SpawnerObstacles01Script.h"
#include "games/g01/Timer01Script.h"
#include "games/g01/TxtPunteggioOttenuto01Script.h"
#include "host/ObjectStorageScript.h"

void GetPoint01Script::OnTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "Obstacle" || !contact.other) return;
    GIOSTRA_ASSERT(lookAtTarget && spawnerObstacles && gameManager01 && poolerManager01,
                   "GetPoint01Script: a reference is not wired");
    GameObject* item = contact.other;
    // The side and the type are read before the item is handed back, since from then on the
    // spawner may do with it as it likes.
    const float itemX = item->transform().position().x;
    auto* mover = item->GetComponentInParent<Obstacle01Script>();
    const std::string type = mover ? mover->typeObstacle : std::string();

    spawnerObstacles->CollisionObstacle(static_cast<Collider*>(contact.otherCollider));
    // Lets go of the struck item at once, so that the tip does not go on homing on it.
    lookAtTarget->target = nullptr;

    AudioManager01Script* audio = gameManager01->audioManager01;
    if (const std::optional<lane01::ItemScore> score = lane01::ScoreOf(type)) {
        // Scaled by the play's percentage: an item worth 1250 gives 1000 at 80 %.
        points = lane01::ScaledPoints(score->points, ObjectStorageScript::percentPoints);
        gameManager01->AddToTotalPoints(points);
        colorText = type;
        switch (score->sound) {
            case lane01::StrikeSound::Anelli: audio->PlayOneShot(audio->audioG1_02Anelli); break;
            case lane01::StrikeSound::QuadratoRosso: audio->PlayOneShot(audio->audioG1_03QuadratoRosso); break;
            case lane01::StrikeSound::BonusPubblicita: audio->PlayOneShot(audio->audioG1_01BonusPubblicita); break;
        }
    }

    GameObject* tip = lookAtTarget->gameObject();
    poolerManager01->Spawner(poolerManager01->prefabExplosionEffect, poolerManager01->listExplosionEffect, tip);
    xDistance = lane01::ScoreTextX(itemX);

    GameObject* text = poolerManager01->SpawnerTxtPunteggioOttenuto(poolerManager01->prefabTxtPunteggioOttenuto,
                                                                    poolerManager01->listTxtPunteggioOttenuto, tip);
    auto* label = text->GetComponent<TxtPunteggioOttenuto01Script>();
    GIOSTRA_ASSERT(label && label->txtPunteggioOttenuto, "GetPoint01Script: the score text template has no text");
    if (label && label->txtPunteggioOttenuto) {
        if (const std::optional<lane01::ItemScore> shown = lane01::ScoreOf(colorText))
            label->txtPunteggioOttenuto->color = shown->color;
        label->txtPunteggioOttenuto->SetText(lane01::ScoreText(points));
    }
    text->SetActive(true);
    // The first use of a text creates a pair of empty handles here. Both names refer to the stored
    // pair, so the assignments below update the map.
    auto& [fade, rise] = textTasks_[text];
    // A fade left over from the text's previous use would switch it off in the middle of the new
    // one.
    StopTask(fade);
    StopTask(rise);
    const Vector3 tipLocal = tip->transform().localPosition;
    fade = StartTask(FadeTask(text));
    // The text keeps to the tip's height but at z 0: with the tip at local (0, 1, 2) it rises from
    // (0.3, 1.2, 0) to (0.3, 3, 0).
    rise = StartTask(RiseTask(text, Vector3(tipLocal.x + 0.3f, tipLocal.y + 0.2f, 0),
                              Vector3(tipLocal.x + 0.3f, tipLocal.y + 2, 0)));

    gameManager01->timer01->ExtraTime();
}

FrameTask GetPoint01Script::FadeTask(GameObject* text) {
    constexpr float kSeconds = 2;
    // The text can be destroyed while the task waits for the next frame, so the weak reference is
    // asked before each round.
    WeakRef<GameObject> alive(text);
    auto* label = text->GetComponent<TxtPunteggioOttenuto01Script>();
    Text* shown = label ? label->txtPunteggioOttenuto : nullptr;
    // Copied because the next strike overwrites xDistance while this text is still fading.
    const float x = xDistance;
    float elapsed = 0;
    while (alive && shown) {
        if (elapsed >= kSeconds) {
            text->SetActive(false);
            co_return;
        }
        shown->color.a = 1 - lane01::EaseInOut(elapsed / kSeconds);
        // The anchored height grows evenly from 0 to 2, so it stands at 1 after one second.
        if (auto* rect = RectTransform::Of(shown->gameObject()))
            rect->SetAnchoredPosition({x, 2 * std::clamp(elapsed / kSeconds, 0.0f, 1.0f)});
        elapsed += Time::deltaTime;
        co_await NextFrame();
    }
}

FrameTask GetPoint01Script::RiseTask(GameObject* text, Vector3 from, Vector3 to) {
    WeakRef<GameObject> alive(text);
    double progress = 0;
    while (alive && progress < 1) {
        // With speed 2 the progress grows by 0.5 a second, which makes the rise end together with
        // the 2 s fade.
        progress += static_cast<double>(Time::deltaTime) * speed / 4;
        // The cap at 1 puts the last step exactly on `to`, however long that frame was.
        text->transform().localPosition = from + (to - from) * static_cast<float>(std::min(progress, 1.0));
        co_await NextFrame();
    }
}
