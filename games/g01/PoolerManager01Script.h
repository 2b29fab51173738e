#pragma once
// The pools of a strike's effects: explosions and score texts. Three inactive copies of each are
// made before the first frame; a request takes the first inactive one in list order, or makes one
// more. The pools only grow.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"

class GameManager01Script;

class PoolerManager01Script : public Component {
public:
    Template prefabExplosionEffect;
    std::vector<GameObject*> listExplosionEffect;
    Template prefabTxtPunteggioOttenuto;
    std::vector<GameObject*> listTxtPunteggioOttenuto;
    GameManager01Script* gameManager01 = nullptr;

    /// The registered pool manager of the running scene (a second one destroys its own object).
    static inline WeakRef<PoolerManager01Script> instance;

    void Awake() override;
    void Start() override;

    /// The first inactive object of `goList`; a new inactive copy of `go` appended when none is.
    GameObject* GetOggetto(const Template& go, std::vector<GameObject*>& goList);
    /// Makes an inactive copy of `go` into `tmp`, gives its mover the manager and appends it.
    void InstanziaOggetto(GameObject*& tmp, const Template& go, std::vector<GameObject*>& goList);
    /// An object of the pool placed at `posObject`'s world position and activated.
    void Spawner(const Template& _go, std::vector<GameObject*>& _goList, GameObject* posObject);
    /// The same, answering the object.
    GameObject* SpawnerTxtPunteggioOttenuto(const Template& _go, std::vector<GameObject*>& _goList,
                                            GameObject* posObject);

private:
    int instanzeDaCreare = 3;
};
