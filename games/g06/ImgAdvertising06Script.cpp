/*
 * Sets the sponsor sprite once, as the object wakes, so the logo must be in ObjectStorageScript by
 * then.
 */
#include "games/g06/ImgAdvertising06Script.h"

#include "engine/core/Assert.h"
#include "host/ObjectStorageScript.h"

void ImgAdvertising06Script::Awake() {
    GIOSTRA_ASSERT(imgAdvertising, "ImgAdvertising06Script needs its imgAdvertising");
    imgAdvertising->sprite = OrNeutral(ObjectStorageScript::logo, logoNull);
}
