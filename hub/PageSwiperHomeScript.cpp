/*
 * Moves the panel relative to pnleLocation, which stays fixed during a drag and shifts by one
 * screen width when a long enough swipe ends.
 */
#include "hub/PageSwiperHomeScript.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"

void PageSwiperHomeScript::Start() {
    pnleLocation = transform().position();
}

void PageSwiperHomeScript::OnDrag(PointerEventData& e) {
    const float difference = e.pressPosition.x - e.position.x;
    transform().SetPosition(pnleLocation - Vector3(difference, 0, 0));
}

void PageSwiperHomeScript::OnEndDrag(PointerEventData& e) {
    const float width = static_cast<float>(Screen::width);
    const float f = (e.pressPosition.x - e.position.x) / width;
    // On a screen 1000 wide, a drag from x = 800 to 500 gives f = 0.3 and moves the page by -1000;
    // at 700 it gives 0.1 and the panel snaps back.
    if (std::fabs(f) >= percentThreshold) {
        if (f > 0)
            pnleLocation.x -= width;
        else if (f < 0)
            pnleLocation.x += width;
    }
    transform().SetPosition(pnleLocation);
}
