#pragma once
// A horizontal pager: at the end of a drag the scroll view snaps to the nearest page in the
// direction of the swipe, and a row of indicator images marks the current page.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"

class Image;
class RectTransform;
class ScrollRect;

class ScrollRectHorizontalHomeScript : public Component, public IEndDragHandler {
public:
    float snapThreshold = 0.5f;
    ScrollRect* scroll = nullptr;
    std::vector<Image*> imgsScrollBar;
    SpriteRef imgScrollBarDisable;
    SpriteRef imgScrollBarEnable;
    Color colorDisable = Color::FromBytes(0xd9, 0xdb, 0xe3);
    Color colorEnable = Color::FromBytes(0xff, 0x95, 0x41);
    int currentPageIndex = 0;
    /// The scrolled rectangle, whose height follows the current page.
    RectTransform* content = nullptr;
    /// One rectangle per page.
    std::vector<RectTransform*> contents;
    float speed = 4;
    float time = 1;

    void OnEnable() override;
    void OnEndDrag(PointerEventData&) override { OnDragEnd(); }
    /// Snaps to a page when the drag ended between the two ends.
    void OnDragEnd();
    /// Marks page `index` and fits the content's height to it (at least 1735).
    void UpdateBarIndicator(int index);

private:
    FrameTask Snap(float from, float target, float d);
};
