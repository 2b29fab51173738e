#pragma once
// The scene's object pools for clear effects: explosion effects, bullets, score popups and bubble
// bursts. Three copies of each are made at start, parked and inactive; a request takes the first
// inactive one, or makes one more. The pools grow on demand and never shrink.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"

class GameManager10Script;

class PoolerManager10Script : public Component {
public:
    Template prefabExplosionEffect;
    std::vector<GameObject*> listExplosionEffect;
    Template prefabBullet;
    std::vector<GameObject*> listBullet;
    Template prefabTxtPunteggio;
    std::vector<GameObject*> listTxtPunteggio;
    Template prefabBubbleEffectExplosion;
    std::vector<GameObject*> listBubbleEffectExplosion;
    GameManager10Script* gameManager10 = nullptr;
    static inline WeakRef<PoolerManager10Script> instance;

    void Awake() override;
    void Start() override;

    /// The first inactive object of the pool (one more copy when every one is busy).
    GameObject* GetOggetto(const Template& prefab, std::vector<GameObject*>& list);
    /// Makes one more parked, inactive copy in the pool.
    void InstanziaOggetto(GameObject*& out, const Template& prefab, std::vector<GameObject*>& list);
    /// An object of the pool placed at `posObject`'s world position and activated.
    GameObject* SpawnerGO(const Template& prefab, std::vector<GameObject*>& list, GameObject* posObject);
    GameObject* SpawnerBullet(const Template& prefab, std::vector<GameObject*>& list, GameObject* posObject) {
        return SpawnerGO(prefab, list, posObject);
    }
    /// 0.2 s later, two bullets from `from`'s position turned by the two Euler triples (degrees).
    void FireBullets(GameObject* from, Vector3 angles1, Vector3 angles2);

private:
    FrameTask Bullets(Vector3 position, Vector3 angles1, Vector3 angles2);
    /// Copies made per pool at start.
    int instanzeDaCreare = 3;
};
