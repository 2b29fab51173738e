/*
 * Fills two scene sprites once, on Awake, from images held in ObjectStorageScript, with logoNull
 * as the fallback, so a later change there does not reach them.
 */
#include "games/g02/ImgAdvertising02Script.h"

#include "engine/core/Assert.h"
#include "engine/scene/SpriteRenderer.h"
#include "gameframe/ImgAdvertisingXXScript.h"
#include "host/ObjectStorageScript.h"

void ImgAdvertising02Script::Awake() {
    GIOSTRA_ASSERT(imgAdvertising && imgAdvertising02, "both sponsor sprites are wired");
    imgAdvertising->sprite = ImgAdvertisingXXScript::OrNeutral(ObjectStorageScript::logo, logoNull);
    imgAdvertising02->sprite = ImgAdvertisingXXScript::OrNeutral(ObjectStorageScript::advetising01, logoNull);
}
