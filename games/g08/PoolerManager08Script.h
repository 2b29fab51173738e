#pragma once
// The pool of floating points texts: one inactive copy of each template when created; a request
// returns the first one not in use, or a new copy of a randomly chosen template.
#include <vector>

#include "engine/core/Scene.h"

class PoolerManager08Script : public Component {
public:
    /// The text templates.
    std::vector<Template> txtPunteggioOttenutoPrefab;
    /// Parent of the pooled texts.
    GameObject* poolerTxtPunteggioOttenuto = nullptr;
    /// The pooled texts.
    std::vector<GameObject*> poolerListTxtPunteggioOttenuto;

    void Awake() override;
    /// A pooled text that is not in use (inactive): the first free one, or a new one.
    GameObject* GetRandomPrefab();
    /// The same on any pool.
    GameObject* GetRandomPrefab(std::vector<GameObject*>& pool, GameObject* parent,
                                const std::vector<Template>& templates);
};
