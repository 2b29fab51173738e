/*
 * Keeps a list of point texts and reuses the inactive ones instead of making a new object for each
 * score. Start fills the list ahead of time, and the spawner takes a free object, places it and
 * switches it on. An object becomes free again when it is deactivated, which is not done here.
 */
#include "games/g06/PoolerManager06Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "games/g06/TxtPunteggioOttenuto06Script.h"

void PoolerManager06Script::Awake() {
    // The first pooler to wake stays registered; a later one destroys its own object and leaves
    // `instance` alone.
    if (PoolerManager06Script* registered = instance.Get(); registered && registered != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void PoolerManager06Script::Start() {
    GIOSTRA_ASSERT(prefabTxtPunteggioOttenuto, "PoolerManager06Script needs its point text template");
    for (int i = 0; i < instanzeDaCreare; ++i) {
        GameObject* made = nullptr;
        InstanziaOggetto(made, prefabTxtPunteggioOttenuto, listTxtPunteggioOttenuto);
    }
}

GameObject* PoolerManager06Script::GetOggetto(const Template& go, std::vector<GameObject*>& goList) {
    for (GameObject* object : goList)
        if (!object->activeSelf()) return object;
    // With every object in use the list grows by one, so a request is not refused and the starting
    // count is no upper limit.
    GameObject* made = nullptr;
    InstanziaOggetto(made, go, goList);
    return made;
}

void PoolerManager06Script::InstanziaOggetto(GameObject*& tmp, const Template& go, std::vector<GameObject*>& goList) {
    tmp = scene()->Instantiate(go);
    // Inactive marks it as free for GetOggetto.
    tmp->SetActive(false);
    if (auto* text = tmp->GetComponent<TxtPunteggioOttenuto06Script>()) text->gameManager06 = gameManager06;
    goList.push_back(tmp);
}

GameObject* PoolerManager06Script::SpawnerTxtPunteggioOttenuto(const Template& _go, std::vector<GameObject*>& _goList,
                                                              Vector3 posObject) {
    GameObject* object = GetOggetto(_go, _goList);
    // Placed before it is switched on, so it does not appear at its previous spot.
    object->transform().SetPosition(posObject);
    object->SetActive(true);
    return object;
}
