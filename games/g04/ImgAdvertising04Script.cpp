/*
 * Sets the sponsor image once, in Awake; a logo stored later is not picked up here.
 */
#include "games/g04/ImgAdvertising04Script.h"

#include "engine/core/Assert.h"
#include "host/ObjectStorageScript.h"

void ImgAdvertising04Script::Awake() {
    GIOSTRA_ASSERT(imgAdvertising, "the maze's sponsor holder has no logo image");
    imgAdvertising->sprite = OrNeutral(ObjectStorageScript::logo, logoNull);
}
