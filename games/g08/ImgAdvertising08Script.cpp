#include "games/g08/ImgAdvertising08Script.h"

#include "engine/core/Assert.h"
#include "engine/scene/SpriteRenderer.h"
#include "gameframe/ImgAdvertisingXXScript.h"
#include "host/ObjectStorageScript.h"

void ImgAdvertising08Script::Awake() {
    GIOSTRA_ASSERT(imgAdvertising, "the sponsor holder has no logo sprite");
    imgAdvertising->sprite = ImgAdvertisingXXScript::OrNeutral(ObjectStorageScript::logo, logoNull);
}
