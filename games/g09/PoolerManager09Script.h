#pragma once
// The pools of score popups and their effects: an inactive object is reused, a pool with every
// object in use grows by a copy of a randomly drawn template.
#include <vector>

#include "engine/core/Scene.h"

class PoolerManager09Script : public Component {
public:
    std::vector<Template> txtPunteggioPrefab;
    GameObject* poolerTxtPunteggioHierarchy = nullptr;
    std::vector<GameObject*> poolerListTxtPunteggio;
    std::vector<Template> effectPrefab;
    std::vector<GameObject*> poolerListEffect;

    void Start() override;
    /// Development aid: the key A shows an enemy popup of −10 and S a popup of +50 at the pools' place.
    void Update() override;

    /// One popup (reading `points`) and one effect, at the position of `parent`.
    void InstantiatePrefabs(GameObject* parent, bool isEnemy, int points);
    /// The first inactive object of `pool`, or a new copy of a random template under `parent`.
    GameObject* GetPrefab(std::vector<GameObject*>& pool, GameObject* parent, const std::vector<Template>& templates);

private:
    GameObject* poolerEffectHierarchy = nullptr;
};
