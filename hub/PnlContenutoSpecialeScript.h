#pragma once
// The special content detail panel: what the request component fills (title, description,
// images, powered-by line, the column laid out again once they are written), and the opening a
// special content card asks for with its own texts and image on the panel's detail page.
#include <string>
#include <vector>

#include "backend/HubInterfaces.h"
#include "engine/core/Component.h"

class CanvasManagerHomeScript;
class ContentPnlContenutoSpecialeScript;
class Image;
class Text;

class PnlContenutoSpecialeScript : public Component, public HubSpecialContentPanel {
public:
    CanvasManagerHomeScript* canvasManagerHome = nullptr;
    // The panel and the children a detail answer fills (scene configuration; the panel defaults to
    // this component's object).
    GameObject* panel = nullptr;
    Text* txtTitle = nullptr;
    Text* txtDescription = nullptr;
    Image* imgSmall = nullptr;
    Image* imgBackground = nullptr;
    Image* imgBackdrop = nullptr;
    Image* imgSlot = nullptr;
    Text* txtPoweredBy = nullptr;
    /// The navigator the opening goes through (the panel's canvasManagerHome when left unset).
    HubNavigator* navigator = nullptr;
    /// The detail page whose children are the detail elements; unset, the first child of the
    /// second child of the panel's first child.
    GameObject* detailPage = nullptr;

    void Awake() override;
    /// Lays out the panel's first centred column again.
    void RebuildLayout();
    void ContentArrived() override;
    void ShowSpecialContent(int groupId, const std::string& title, const std::string& description,
                            const std::string& imageUrl) override;
    /// The panel's object (`panel`, or its own before it first woke).
    GameObject* PanelObject() const { return panel ? panel : gameObject(); }
    /// The detail page (null when the panel has no such child).
    GameObject* DetailPage() const;
    /// The detail elements of the page, in child order.
    std::vector<ContentPnlContenutoSpecialeScript*> DetailElements() const;
    /// Detail opening: folded to scale 0, activated, and 0.2 s later brought to the top, made the
    /// last opened panel, fully opaque and zoomed open.
    void OpenDetail();

private:
    FrameTask OpenDetailSequence();
};
