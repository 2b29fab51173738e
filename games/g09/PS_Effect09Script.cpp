/*
 * Plays a coloured burst on each enable, reading isEnemy at that moment, then switches the child
 * and itself off after a second.
 */
#include "games/g09/PS_Effect09Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

void PS_Effect09Script::OnEnable() {
    GIOSTRA_ASSERT(ps && ps_EffectPrefab, "PS_Effect09Script: not wired");
    const giostra::render::Color colour = isEnemy ? giostra::render::Color(1, 0, 0, 1) : giostra::render::Color(1, 1, 1, 1);
    ps->settings().startColor = colour;
    ps->settings().startColorAlt = colour;
    ps_EffectPrefab->SetActive(true);
    ps->Play();
    // A call still pending from an earlier activation would cut this burst short.
    CancelCall("DeactivatedObject");
    CallLater("DeactivatedObject", 1.0f, [this] {
        ps_EffectPrefab->SetActive(false);
        gameObject()->SetActive(false);
    });
}
