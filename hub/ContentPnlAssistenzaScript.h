#pragma once
// An entry of the assistance panel: a question whose answer folds and unfolds, or the panel's
// title. Folding changes the row's height, so the column it sits in is laid out again.
#include "hub/InventoryObjectsDisplayScript.h"

class Image;
class Text;

class ContentPnlAssistenzaScript : public InventoryRowScript {
public:
    bool isTitolo = false;
    Text* txtTitolo = nullptr;
    Text* txtDomanda = nullptr;
    Text* txtDescrizioneDomanda = nullptr;
    GameObject* btnShrink = nullptr;
    GameObject* btnExpand = nullptr;
    /// The answer's part of the row.
    GameObject* content = nullptr;
    SpriteRef bgSmallGrigio;
    SpriteRef bgBigArancione;
    Image* imgTop = nullptr;
    Image* imgCenter = nullptr;
    Image* imgBottom = nullptr;

    void Start() override;
    /// Folds the answer away.
    void BtnShrink();
    /// Unfolds the answer.
    void BtnExpand();
    /// Puts the row's world x on its parent rectangle's world x.
    void ResetPositionX();

private:
    FrameTask FoldAtStart();
    FrameTask ResetPositionXLater();
    void Relayout();
};
