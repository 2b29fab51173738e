#pragma once
// A burst effect at the points: red for an enemy, white otherwise; it fires its child effect and
// goes back to its pool a second later.
#include "engine/core/Component.h"
#include "engine/scene/ParticleSystem.h"

class PS_Effect09Script : public Component {
public:
    bool isEnemy = false;
    ParticleSystem* ps = nullptr;
    /// The child effect it fires.
    GameObject* ps_EffectPrefab = nullptr;

    void OnEnable() override;
};
