#pragma once
// A panel of side-by-side pages that follows the finger and changes page when a swipe covers at
// least `percentThreshold` of the screen width.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

class PageSwiperHomeScript : public Component, public IDragHandler, public IEndDragHandler {
public:
    /// World position of the page shown.
    Vector3 pnleLocation{0};
    float percentThreshold = 0.2f;

    void Start() override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
};
