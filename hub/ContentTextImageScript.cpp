/*
 * Turns one item into a styled text or a picture. Start needs itemTemp, and for loading blocks the
 * panel and the request component, to be set beforehand; it picks a style by the item's kind and
 * hides whichever of text and image is not wanted. Image items go through ShowImageBlock, which
 * may also restyle the loading panel around the block, and ShowNative gives the picture its final
 * size. The row's size fit is started last, once the content is in place.
 */
#include "hub/ContentTextImageScript.h"

#include <algorithm>

#include "backend/BundleImage.h"
#include "backend/ReadDataManagerScript.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/RowText.h"

namespace {

Image* ImageOf(GameObject* object) {
    return object ? object->GetComponent<Image>() : nullptr;
}

// Gives null when the resource is missing, which leaves the image that takes it without a sprite.
SpriteRef BuiltIn(const std::string& name) {
    const giostra::Sprite sprite = giostra::Resources::LoadSprite("Textures/" + name);
    if (!sprite) return nullptr;
    return MakeUiSprite(sprite);
}

// The game loading panel's parts a loading image block sets.
struct LoadingPanel {
    // A part that the panel lacks stays null, so each one is checked before its sprite is set.
    Image* firstBackground = nullptr;
    Image* firstBackgroundInner = nullptr;
    Image* secondBackground = nullptr;
    Text* poweredBy = nullptr;
};

LoadingPanel PartsOf(GameObject* panel, ReadDataManagerScript* readDataManager) {
    LoadingPanel parts;
    GameObject* first = panel ? panel->GetChild(0) : nullptr;
    parts.firstBackground = ImageOf(first);
    parts.firstBackgroundInner = ImageOf(first ? first->GetChild(0) : nullptr);
    parts.secondBackground = ImageOf(panel ? panel->GetChild(1) : nullptr);
    // The powered-by line is the navigator's, the one behind the request component.
    if (auto* nav = readDataManager ? dynamic_cast<HubLoadingPoweredBy*>(readDataManager->canvasManagerHome)
                                    : nullptr)
        parts.poweredBy = nav->LoadingPoweredByLine();
    return parts;
}

}  // namespace

void ContentTextImageScript::ShowNative(SpriteRef sprite, bool visible) {
    if (!image) return;
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    // Must come before the size is read below: the limits are compared with the sprite's native
    // size, not with the template's rectangle.
    image->SetNativeSize();
    image->gameObject()->SetActive(visible);
    // Art drawn for a bigger screen would stick out of its row (and its card): it shrinks, whole,
    // into the block's box; the row's size fit then counts the shrunk height.
    RectTransform* rect = RectTransform::Of(image->gameObject());
    if (!rect) return;
    const Vector2 size(rect->width(), rect->height());
    Vector2 box = maxImageSize;
    // Only the width falls back to the row's; a height of 0 stays without limit.
    if (box.x <= 0)
        if (RectTransform* row = RowRect()) box.x = row->width();
    // One factor serves both axes, so the aspect is kept. A 1200 by 840 image in a 900 by 420 box
    // gives 0.75 and 0.5; the smaller wins and the result is 600 by 420. Starting from 1 means
    // that nothing is enlarged.
    float scale = 1;
    if (box.x > 0 && size.x > box.x) scale = std::min(scale, box.x / size.x);
    if (box.y > 0 && size.y > box.y) scale = std::min(scale, box.y / size.y);
    if (scale < 1) rect->SetSize(size * scale);
}

void ContentTextImageScript::Start() {
    if (!itemTemp) return;
    const ItemScript& item = *itemTemp;
    if (inventoryParent)
        if (auto* display = inventoryParent->GetComponentInParent<InventoryObjectsDisplayScript>())
            typeInventory = display->invT00_TextImage;
    // The big layout needs both the loading panel and group 1; without a request component the
    // group is 0, so the small layout applies.
    groupId = readDataManager ? readDataManager->typeImage_06PnlCaricamentoGioco : 0;
    const bool loadingBig = pnlCaricamentoGioco && groupId == 1;

    using row_text::Show;
    // Writes style and content only. It does not switch the text's object on, so a text hidden
    // earlier stays hidden.
    auto write = [this](const std::string& value, const row_text::Style& style) {
        row_text::Apply(text, style);
        if (text) text->SetText(row_text::Literal(value));
    };
    switch (item.typeInventory) {
        case TypeInventory::TitleBold_Center:
            if (loadingBig)
                Show(text, false);
            else
                write(item.title, {&marvin, 70, "#ff9541", -35.f, -25.f});
            Show(image, false);
            break;
        case TypeInventory::SubTitleBold_Center:
            write(item.title, {&marvin, 52});
            Show(image, false);
            break;
        case TypeInventory::TextRegular_Center:
            if (loadingBig)
                Show(text, false);
            else if (!item.title.empty())
                write(item.title, {&robotoRegular, 52, "#222222"});
            Show(image, false);
            break;
        case TypeInventory::Image:
            ShowImageBlock(item, loadingBig);
            Show(text, false);
            break;
        case TypeInventory::SpecialTextBigBold_Center:
            write(item.title, {&marvin, 100});
            Show(image, false);
            break;
        case TypeInventory::SubTitleBold_Center_Orange:
            write(item.title, {&marvin, 55, "#ff9541", -20.f, -25.f});
            Show(image, false);
            break;
        case TypeInventory::ImageBackground:
            // Takes the item's own sprite and leaves the title and the loading panel alone, unlike
            // the Image kind.
            ShowNative(item.image, true);
            Show(text, false);
            break;
        default:
            break;
    }
    // An inactive row does not start the task, though its content has been set by now.
    if (gameObject()->activeInHierarchy()) StartTask(SizeFit());
}

void ContentTextImageScript::ShowImageBlock(const ItemScript& item, bool loadingBig) {
    // The title serves as the name of the bundle image. Without it, or without the request
    // component, the item's own sprite is set and sized but kept hidden.
    if (item.title.empty() || !readDataManager) {
        ShowNative(item.image, false);
        return;
    }
    const LoadingPanel parts = PartsOf(pnlCaricamentoGioco, readDataManager);
    if (loadingBig) {
        // The picture goes to the panel's background, and this branch returns without touching the
        // block's own image.
        if (parts.firstBackground) parts.firstBackground->sprite = BundleImage(item.title);
        if (parts.secondBackground) {
            row_text::Show(parts.secondBackground, false);
            parts.secondBackground->sprite = nullptr;
            parts.secondBackground->color = Color::Clear();
        }
        row_text::Show(parts.poweredBy, false);
        Log("Caricamento Big");
        return;
    }
    // Outside the loading panel this step is skipped and only the block's image and the powered-by
    // line are set.
    if (pnlCaricamentoGioco) {
        row_text::Show(parts.firstBackgroundInner, false);
        row_text::Show(parts.secondBackground, true);
        if (parts.firstBackground) parts.firstBackground->sprite = BuiltIn("bg_traccia03");
        if (parts.secondBackground) parts.secondBackground->sprite = BuiltIn("bg_bianco");
    }
    ShowNative(BundleImage(item.title), true);
    row_text::Show(parts.poweredBy, true);
    Log("Caricamento Small");
}
