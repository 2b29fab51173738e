/*
 * Keeps pools of effect objects and hands them out for reuse. Start fills each pool through
 * InstanziaOggetto, and GetOggetto later picks a free object or adds one. Being inactive is the
 * sole mark of a free object, so a user gives one back by deactivating it.
 */
#include "games/g10/PoolerManager10Script.h"

#include "engine/core/GameObject.h"
#include "games/g10/Effects10.h"

void PoolerManager10Script::Awake() {
    // The first pooler registered stays; a later one destroys its whole game object, not just this
    // component.
    if (PoolerManager10Script* registered = instance.Get(); registered && registered != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

void PoolerManager10Script::Start() {
    struct Pool {
        Template* prefab;
        std::vector<GameObject*>* list;
    };
    for (Pool pool : {Pool{&prefabExplosionEffect, &listExplosionEffect}, Pool{&prefabBullet, &listBullet},
                      Pool{&prefabTxtPunteggio, &listTxtPunteggio},
                      Pool{&prefabBubbleEffectExplosion, &listBubbleEffectExplosion}}) {
        *pool.list = {};
        // A pool with no prefab set stays empty.
        if (!*pool.prefab) continue;
        for (int i = 0; i < instanzeDaCreare; ++i) {
            GameObject* made = nullptr;
            InstanziaOggetto(made, *pool.prefab, *pool.list);
        }
    }
}

void PoolerManager10Script::InstanziaOggetto(GameObject*& out, const Template& prefab,
                                             std::vector<GameObject*>& list) {
    out = scene()->Instantiate(prefab, gameObject());
    out->transform().SetPosition(kParkedPosition);
    out->SetActive(false);
    list.push_back(out);
}

// The object comes back still inactive. The caller must activate it before the next request, or
// that request returns the same object.
GameObject* PoolerManager10Script::GetOggetto(const Template& prefab, std::vector<GameObject*>& list) {
    for (GameObject* object : list)
        if (!object->activeInHierarchy()) return object;
    GameObject* made = nullptr;
    InstanziaOggetto(made, prefab, list);
    return made;
}

GameObject* PoolerManager10Script::SpawnerGO(const Template& prefab, std::vector<GameObject*>& list,
                                             GameObject* posObject) {
    GameObject* object = GetOggetto(prefab, list);
    // Without a posObject the object appears wherever it was last placed.
    if (posObject) object->transform().SetPosition(posObject->transform().position());
    object->SetActive(true);
    return object;
}

void PoolerManager10Script::FireBullets(GameObject* from, Vector3 angles1, Vector3 angles2) {
    // The position is read now, so the bullets start from where the piece was even if it moves or
    // goes away during the delay.
    StartTask(Bullets(from->transform().position(), angles1, angles2));
}

FrameTask PoolerManager10Script::Bullets(Vector3 position, Vector3 angles1, Vector3 angles2) {
    co_await WaitSeconds(0.2f);
    for (Vector3 angles : {angles1, angles2}) {
        GameObject* bullet = GetOggetto(prefabBullet, listBullet);
        bullet->transform().SetPosition(position);
        bullet->transform().SetLocalEulerAngles(angles);
        // Activated inside the loop, so that the second GetOggetto cannot return the first bullet
        // again.
        bullet->SetActive(true);
    }
}
