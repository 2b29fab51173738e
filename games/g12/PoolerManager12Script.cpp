/*
 * Keeps the scene's fruits, stones and floating texts in pools, where an inactive object is a free
 * one. Start fills the pools from the templates; later requests reuse a free object or add a new
 * one when none is found. Fruits and texts take the first free object, while stones are searched
 * from a rotating index. The Spawner methods also place and activate what they get, whereas
 * GetOggetto leaves that to its caller.
 */
#include "games/g12/PoolerManager12Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void PoolerManager12Script::Awake() {
    // The first pooler to wake keeps the shared instance; a later one disables and destroys itself
    // before it can register.
    if (PoolerManager12Script* registered = instance.Get(); registered && registered != this) {
        SetEnabled(false);
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void PoolerManager12Script::Start() {
    // Emptied first so that each stone's pool index matches its template's index, which the stone
    // rotation relies on.
    listObjectsTypeTarget.clear();
    listObjectsTypeObstacle.clear();
    listTxtPunteggioOttenuto.clear();
    GameObject* made = nullptr;
    for (const Template& fruit : prefabObjectsTypeTarget) InstanziaOggetto(made, fruit, listObjectsTypeTarget);
    for (const Template& stone : prefabObjectsTypeObstacle) InstanziaOggetto(made, stone, listObjectsTypeObstacle);
    for (int i = 0; i < instanzeDaCreare; ++i)
        InstanziaOggetto(made, prefabTxtPunteggioOttenuto, listTxtPunteggioOttenuto);
}

void PoolerManager12Script::InstanziaOggetto(GameObject*& out, const Template& prefab,
                                             std::vector<GameObject*>& pool) {
    GIOSTRA_ASSERT(prefab, "PoolerManager12Script: a template is not set");
    out = scene()->Instantiate(prefab, gameObject());
    out->transform().SetPosition(kParkedPosition12);
    // Inactive marks the object as free for the searches below.
    out->SetActive(false);
    pool.push_back(out);
}

// The template matters only when the pool has to grow. The object comes back inactive, so a caller
// must activate it before asking again or it gets the same one.
GameObject* PoolerManager12Script::GetOggetto(const Template& prefab, std::vector<GameObject*>& pool) {
    for (GameObject* object : pool)
        if (!object->activeSelf()) return object;
    GameObject* made = nullptr;
    InstanziaOggetto(made, prefab, pool);
    return made;
}

GameObject* PoolerManager12Script::GetOggettoObstacle(const Template& prefab, std::vector<GameObject*>& pool) {
    // The search starts at the stone whose turn it is and does not wrap: with index 1 and pool[1]
    // busy, pool[2] is tried next, but pool[0] is not.
    for (size_t i = static_cast<size_t>(std::max(numSpawnObstacle, 0)); i < pool.size(); ++i)
        if (!pool[i]->activeSelf()) return pool[i];
    GameObject* made = nullptr;
    InstanziaOggetto(made, prefab, pool);
    return made;
}

void PoolerManager12Script::PlaceAndActivate(GameObject* object, GameObject* at) {
    // Placed before activation, so the object's enabling code runs at the new position; a null
    // `at` leaves it where it was.
    if (at) object->transform().SetPosition(at->transform().position());
    object->SetActive(true);
}

GameObject* PoolerManager12Script::SpawnerGO(const Template& prefab, std::vector<GameObject*>& pool,
                                             GameObject* at) {
    GameObject* object = GetOggetto(prefab, pool);
    PlaceAndActivate(object, at);
    return object;
}

GameObject* PoolerManager12Script::SpawnerGOArray(const std::vector<Template>& prefabs,
                                                  std::vector<GameObject*>& pool, GameObject* at) {
    GIOSTRA_ASSERT(!prefabs.empty(), "PoolerManager12Script: no fruit template");
    const Template& chosen = prefabs[static_cast<size_t>(Random::Range(0, static_cast<int>(prefabs.size())))];
    return SpawnerGO(chosen, pool, at);
}

GameObject* PoolerManager12Script::SpawnerGOObstacleArray(const std::vector<Template>& prefabs,
                                                          std::vector<GameObject*>& pool, GameObject* at) {
    GIOSTRA_ASSERT(!prefabs.empty(), "PoolerManager12Script: no stone template");
    // Guards the template lookup below if the index is past the end, for example after a call with
    // a longer template list.
    if (numSpawnObstacle >= static_cast<int>(prefabs.size())) numSpawnObstacle = 0;
    GameObject* object = GetOggettoObstacle(prefabs[static_cast<size_t>(numSpawnObstacle)], pool);
    PlaceAndActivate(object, at);
    // The turn advances with each stone: three templates give 0, 1, 2, then 0 again.
    if (++numSpawnObstacle >= static_cast<int>(prefabs.size())) numSpawnObstacle = 0;
    return object;
}
