#pragma once
// A bubble burst that puts itself away a second after every activation.
#include "engine/core/Component.h"

class PS_BubbleBurst09Script : public Component {
public:
    void OnEnable() override;
};
