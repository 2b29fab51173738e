#include "hub/PnlContenutoSpecialeScript.h"

#include "engine/core/GameObject.h"
#include "hub/VerticalAndCenterLayoutScript.h"

void PnlContenutoSpecialeScript::Awake() {
    if (!panel) panel = gameObject();
}

void PnlContenutoSpecialeScript::RebuildLayout() {
    if (auto* layout = gameObject()->GetComponentInChildren<VerticalAndCenterLayoutScript>()) layout->SpawnerContent();
}
