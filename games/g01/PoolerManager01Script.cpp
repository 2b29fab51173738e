/*
 * Recycles scene objects through lists, where an inactive object counts as free. Start fills both
 * lists, GetOggetto picks a free object or has InstanziaOggetto append one, and the spawner
 * methods place and activate it. Whoever deactivates an object therefore gives it back, and
 * nothing else has to be told.
 */
#include "games/g01/PoolerManager01Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "games/g01/Obstacle01Script.h"

void PoolerManager01Script::Awake() {
    // Returning before the assignment below keeps the first manager registered.
    if (PoolerManager01Script* registered = instance.Get(); registered && registered != this) {
        SetEnabled(false);
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void PoolerManager01Script::Start() {
    for (int i = 0; i < instanzeDaCreare; ++i) {
        GameObject* tmp = nullptr;
        InstanziaOggetto(tmp, prefabExplosionEffect, listExplosionEffect);
        InstanziaOggetto(tmp, prefabTxtPunteggioOttenuto, listTxtPunteggioOttenuto);
    }
}

GameObject* PoolerManager01Script::GetOggetto(const Template& go, std::vector<GameObject*>& goList) {
    for (GameObject* object : goList)
        if (!object->activeSelf()) return object;
    GameObject* tmp = nullptr;
    InstanziaOggetto(tmp, go, goList);
    return tmp;
}

void PoolerManager01Script::InstanziaOggetto(GameObject*& tmp, const Template& go, std::vector<GameObject*>& goList) {
    GIOSTRA_ASSERT(go, "PoolerManager01Script: a pool's template is not set");
    tmp = scene()->Instantiate(go, gameObject());
    // A template without a mover is accepted and simply gets no manager.
    if (auto* mover = tmp->GetComponent<Obstacle01Script>()) mover->gameManager01 = gameManager01;
    tmp->SetActive(false);
    goList.push_back(tmp);
}

void PoolerManager01Script::Spawner(const Template& _go, std::vector<GameObject*>& _goList, GameObject* posObject) {
    SpawnerTxtPunteggioOttenuto(_go, _goList, posObject);
}

GameObject* PoolerManager01Script::SpawnerTxtPunteggioOttenuto(const Template& _go, std::vector<GameObject*>& _goList,
                                                               GameObject* posObject) {
    GameObject* object = GetOggetto(_go, _goList);
    // Moved while still inactive, so whatever runs on activation already finds the new position.
    object->transform().SetPosition(posObject->transform().position());
    object->SetActive(true);
    return object;
}
