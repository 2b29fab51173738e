/*
 * Fills a pool with one inactive copy per template, then lends objects out by their active flag
 * alone: nothing here marks one as taken, so a caller that leaves it inactive gets the same one on
 * its next request.
 */
#include "games/g08/PoolerManager08Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void PoolerManager08Script::Awake() {
    for (const Template& t : txtPunteggioOttenutoPrefab) {
        GameObject* o = scene()->Instantiate(t, poolerTxtPunteggioOttenuto);
        o->SetActive(false);
        poolerListTxtPunteggioOttenuto.push_back(o);
    }
}

GameObject* PoolerManager08Script::GetRandomPrefab() {
    return GetRandomPrefab(poolerListTxtPunteggioOttenuto, poolerTxtPunteggioOttenuto,
                           txtPunteggioOttenutoPrefab);
}

GameObject* PoolerManager08Script::GetRandomPrefab(std::vector<GameObject*>& pool, GameObject* parent,
                                                   const std::vector<Template>& templates) {
    for (GameObject* o : pool)
        if (!o->activeSelf()) return o;
    GIOSTRA_ASSERT(!templates.empty(), "a pool without templates");
    GameObject* o =
        scene()->Instantiate(templates[Random::Range(0, static_cast<int>(templates.size()))], parent);
    // A new copy is handed over inactive, just like a reused one, so the caller activates both the
    // same way.
    o->SetActive(false);
    pool.push_back(o);
    return o;
}
