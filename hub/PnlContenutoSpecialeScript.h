#pragma once
// The special content detail panel as the request component fills it: its title, description,
// images and powered-by line, and the column that is laid out again once they are written.
#include "backend/HubInterfaces.h"
#include "engine/core/Component.h"

class CanvasManagerHomeScript;

class PnlContenutoSpecialeScript : public Component, public HubSpecialContentPanel {
public:
    CanvasManagerHomeScript* canvasManagerHome = nullptr;

    void Awake() override;
    /// Lays out the panel's first centred column again.
    void RebuildLayout() override;
};
