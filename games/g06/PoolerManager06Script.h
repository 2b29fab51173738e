#pragma once
// The pool of point texts: ten inactive texts made at the start; a request takes the first
// inactive one in list order, or makes one more.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"

class GameManager06Script;

class PoolerManager06Script : public Component {
public:
    Template prefabTxtPunteggioOttenuto;
    std::vector<GameObject*> listTxtPunteggioOttenuto;
    GameManager06Script* gameManager06 = nullptr;
    static inline WeakRef<PoolerManager06Script> instance;

    void Awake() override;
    void Start() override;

    /// The first inactive object of the list, or a new inactive copy appended to it.
    GameObject* GetOggetto(const Template& go, std::vector<GameObject*>& goList);
    /// Makes one more inactive copy at the end of the list.
    void InstanziaOggetto(GameObject*& tmp, const Template& go, std::vector<GameObject*>& goList);
    /// A pooled object placed at `posObject` (world) and activated.
    GameObject* SpawnerTxtPunteggioOttenuto(const Template& _go, std::vector<GameObject*>& _goList, Vector3 posObject);

private:
    int instanzeDaCreare = 10;
};
