/*
 * Places the session's sponsor image either in the logo or in a big picture, and shifts the layout
 * for the latter.
 */
#include "games/g03/ImgAdvertising03Script.h"

#include "engine/core/GameObject.h"
#include "gameframe/ImgAdvertisingXXScript.h"
#include "host/ObjectStorageScript.h"

void ImgAdvertising03Script::Awake() {
    // The stored mode replaces the one set in the scene.
    valueImgOrLogo = ObjectStorageScript::valueImgOrLogo;
    if (valueImgOrLogo == 2) {
        if (imgBig) {
            imgBig->sprite = ImgAdvertisingXXScript::OrNeutral(ObjectStorageScript::imgBig, logoNull);
            // The picture appears one second later than the layout moves.
            CallLater("ActiveImgBig", 1.0f, [this] { imgBig->gameObject()->SetActive(true); });
        }
        if (pnlLogo03)
            pnlLogo03->SetAnchoredPosition(pnlLogo03->anchoredPosition() + Vector2(-kLogoShift, 0));
        // With the scene's positions the timer goes from y 590 to 320, and the logo panel from x 0
        // to -600.
        if (timer03) timer03->SetAnchoredPosition(timer03->anchoredPosition() + Vector2(0, -kTimerShift));
    } else if (valueImgOrLogo == 1) {
        if (imgAdvertising)
            imgAdvertising->sprite = ImgAdvertisingXXScript::OrNeutral(ObjectStorageScript::logo, logoNull);
        if (imgBig) imgBig->gameObject()->SetActive(false);
    }
}
