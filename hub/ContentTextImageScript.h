#pragma once
// A text or image block of the single panels (welcome, coupon, game loading and tutorial, the
// hub tutorial, the empty states), styled by its item's kind. On the game loading panel an image
// block also sets the panel's backgrounds: the big layout (groupId 1) shows the image as the
// whole background, the small one the house backgrounds with the image in the block.
//
// The loading panel is addressed by index: its child 0 is the first background (an image) whose
// child 0 is the first background's inner image; its child 1 is the second background.
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "hub/InventoryObjectsDisplayScript.h"

class Image;
class Text;

/// The navigator's powered-by line of the game loading panel: a loading-panel image block shows it
/// with a small image and hides it behind a full-page one.
class HubLoadingPoweredBy {
public:
    virtual ~HubLoadingPoweredBy() = default;
    virtual Text* LoadingPoweredByLine() const = 0;
};

class ContentTextImageScript : public InventoryRowScript {
public:
    Text* text = nullptr;
    Image* image = nullptr;
    int groupId = 0;
    /// Set on the blocks of the game loading panel.
    GameObject* pnlCaricamentoGioco = nullptr;
    ReadDataManagerScript* readDataManager = nullptr;
    /// The largest box an image block takes (set by its template; 0 on an axis: the row's width,
    /// or no limit): the image keeps its aspect and its native size unless that is bigger.
    Vector2 maxImageSize{0};

    void Start() override;

private:
    void ShowImageBlock(const ItemScript& item, bool loadingBig);
    void ShowNative(SpriteRef sprite, bool visible);
};
