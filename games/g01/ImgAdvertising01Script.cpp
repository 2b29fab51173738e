/*
 * Takes the sponsor images from the session store once, on waking, and puts the neutral logo
 * wherever one is missing.
 */
#include "games/g01/ImgAdvertising01Script.h"

#include "engine/core/Assert.h"
#include "engine/scene/SpriteRenderer.h"
#include "gameframe/ImgAdvertisingXXScript.h"
#include "host/ObjectStorageScript.h"

void ImgAdvertising01Script::Awake() {
    GIOSTRA_ASSERT(imgAdvertising, "ImgAdvertising01Script: imgAdvertising is not wired");
    if (imgAdvertising) imgAdvertising->sprite = ImgAdvertisingXXScript::OrNeutral(ObjectStorageScript::logo, logoNull);
    // The whole list is replaced, so it holds three entries in store order even if this runs
    // again.
    imgsAdvertisings = {ImgAdvertisingXXScript::OrNeutral(ObjectStorageScript::advetising01, logoNull),
                        ImgAdvertisingXXScript::OrNeutral(ObjectStorageScript::advetising02, logoNull),
                        ImgAdvertisingXXScript::OrNeutral(ObjectStorageScript::advetising03, logoNull)};
}
