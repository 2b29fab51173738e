#pragma once
// A decoration group: when it is enabled it tells every RandomTransform01Script below it
// (inactive ones too) that it was activated.
#include "engine/core/Component.h"

class Parent01Script : public Component {
public:
    void OnEnable() override;
};
