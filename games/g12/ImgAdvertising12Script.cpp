/*
 * Puts the play's logo on the sponsor image at wake-up, with logoNull as the neutral fallback.
 */
#include "games/g12/ImgAdvertising12Script.h"

#include "engine/core/Assert.h"
#include "host/ObjectStorageScript.h"

void ImgAdvertising12Script::Awake() {
    GIOSTRA_ASSERT(imgAdvertising, "ImgAdvertising12Script: imgAdvertising is not set");
    if (imgAdvertising) imgAdvertising->sprite = OrNeutral(ObjectStorageScript::logo, logoNull);
}
