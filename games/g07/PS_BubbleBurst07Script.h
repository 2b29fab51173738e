#pragma once
// A bubble's burst effect: it plays when activated and deactivates itself 1 s later, back to
// the spawner's pool.
#include "engine/core/Component.h"

class PS_BubbleBurst07Script : public Component {
public:
    void OnEnable() override;
};
