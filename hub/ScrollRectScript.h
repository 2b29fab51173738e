#pragma once
// A scroll view whose buttons stay locked until the user has scrolled to the end (terms to read
// before accepting), and whose content glides in when the view is shown.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

class Button;
class ScrollRect;
class Text;

class ScrollRectScript : public Component, public IEndDragHandler {
public:
    ScrollRect* scrollRect = nullptr;
    bool isOnEndDragEnabled = true;
    bool isStartDisableBtn01 = false;
    Button* btn01 = nullptr;
    /// Text of the locked label.
    std::string txtBtn01Disable;
    /// Label shown on the button while it is locked.
    Text* lblBtn01Disable = nullptr;
    bool isItHasABtn02 = false;
    Button* btn02 = nullptr;
    std::string txtBtn02Disable;
    Text* lblBtn02Disable = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    /// Unlocks the gated buttons once the view is scrolled to the bottom.
    void OnEndDrag(PointerEventData&) override;

private:
    FrameTask GlideIn();
};

/// Sits on a scroll view to take its drags; it does nothing with them.
class LimitScrollREctMovementHVScript : public Component, public IDragHandler {
public:
    ScrollRect* scrollRect = nullptr;
    void OnDrag(PointerEventData&) override {}
};
