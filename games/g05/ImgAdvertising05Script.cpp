/*
 * Fills the logo, the can texture and the ×5 image once, in Awake, from the session's stored
 * images.
 */
#include "games/g05/ImgAdvertising05Script.h"

#include "engine/core/Assert.h"
#include "gameframe/ImgAdvertisingXXScript.h"
#include "host/ObjectStorageScript.h"

void ImgAdvertising05Script::Awake() {
    GIOSTRA_ASSERT(imgAdvertising && imgLogoX5 && matBarattoli, "the sponsor images are not wired");
    imgAdvertising->sprite = ImgAdvertisingXXScript::OrNeutral(ObjectStorageScript::logo, logoNull);
    const SpriteRef& cans = ObjectStorageScript::advetising01;
    // The material is shared, so one assignment dresses every can; a null or invalid image gives
    // the neutral texture.
    matBarattoli->mainTexture = cans && cans->IsValid() ? cans->texture : textureBarattoli;
    imgLogoX5->sprite = ImgAdvertisingXXScript::OrNeutral(ObjectStorageScript::advetising02, logoNull);
}
