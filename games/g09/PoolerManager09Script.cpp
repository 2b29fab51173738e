/*
 * Shows a score popup and a burst at a given object, drawing both from pools that Start fills with
 * one inactive copy per template. An object is free when it is inactive: effects return by
 * switching themselves off, and there is no release call. InstantiatePrefabs writes the fields
 * first and activates last, because PS_Effect09Script reads isEnemy in OnEnable.
 */
#include "games/g09/PoolerManager09Script.h"

#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "games/g09/PS_Effect09Script.h"
#include "games/g09/TxtPunteggio09Script.h"

void PoolerManager09Script::Start() {
    GIOSTRA_ASSERT(poolerTxtPunteggioHierarchy && !txtPunteggioPrefab.empty() && !effectPrefab.empty(),
                   "PoolerManager09Script: not wired");
    poolerEffectHierarchy = poolerTxtPunteggioHierarchy;
    auto fill = [&](std::vector<GameObject*>& pool, GameObject* parent, const std::vector<Template>& templates) {
        for (const Template& t : templates) {
            GameObject* copy = scene()->Instantiate(t, parent);
            copy->transform().SetPosition(transform().position());
            copy->SetActive(false);
            pool.push_back(copy);
        }
    };
    fill(poolerListTxtPunteggio, poolerTxtPunteggioHierarchy, txtPunteggioPrefab);
    fill(poolerListEffect, poolerEffectHierarchy, effectPrefab);
}

void PoolerManager09Script::Update() {
    // These keys run the display path alone; the play's total is left untouched.
    if (Input::GetKeyDown("a")) InstantiatePrefabs(gameObject(), true, -10);
    if (Input::GetKeyDown("s")) InstantiatePrefabs(gameObject(), false, 50);
}

// The returned object is inactive and still listed in the pool, so the caller must activate it
// before asking again, or the same one comes back. The pools grow and do not shrink: with one
// effect template, three scores within a second leave three effects. templates must not be empty,
// which Start asserts.
GameObject* PoolerManager09Script::GetPrefab(std::vector<GameObject*>& pool, GameObject* parent,
                                             const std::vector<Template>& templates) {
    for (GameObject* o : pool)
        if (!o->activeSelf()) return o;
    GameObject* copy = scene()->Instantiate(templates[Random::Range(0, static_cast<int>(templates.size()))], parent);
    copy->SetActive(false);
    pool.push_back(copy);
    return copy;
}

void PoolerManager09Script::InstantiatePrefabs(GameObject* parent, bool isEnemy, int points) {
    GIOSTRA_ASSERT(parent, "PoolerManager09Script: no place for the popup");
    const Vector3 at = parent->transform().position();
    GameObject* popup = GetPrefab(poolerListTxtPunteggio, poolerTxtPunteggioHierarchy, txtPunteggioPrefab);
    popup->transform().SetPosition(at);
    auto* text = popup->GetComponent<TxtPunteggio09Script>();
    GIOSTRA_ASSERT(text, "PoolerManager09Script: a popup template without TxtPunteggio09Script");
    // Set while the popup is still inactive, so the values are in place when it is enabled.
    text->isEnemy = isEnemy;
    text->points = points;
    popup->SetActive(true);

    GameObject* effect = GetPrefab(poolerListEffect, poolerEffectHierarchy, effectPrefab);
    effect->transform().SetPosition(at);
    auto* ps = effect->GetComponent<PS_Effect09Script>();
    GIOSTRA_ASSERT(ps, "PoolerManager09Script: an effect template without PS_Effect09Script");
    ps->isEnemy = isEnemy;
    effect->SetActive(true);
}
