#pragma once
// The score text of a strike: it goes back to its pool 2 s after it is shown.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class TxtPunteggioOttenuto01Script : public Component {
public:
    Text* txtPunteggioOttenuto = nullptr;

    void OnEnable() override {
        CallLater("DisableGO", 2, [this] { gameObject()->SetActive(false); });
    }
};
