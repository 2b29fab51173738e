/*
 * Picks the sponsor images once, on Awake, so later changes in the store do not reach the scene.
 */
#include "gameframe/ImgAdvertisingXXScript.h"

#include "host/ObjectStorageScript.h"

SpriteRef ImgAdvertisingXXScript::OrNeutral(const SpriteRef& image, const SpriteRef& fallback) {
    return image && image->IsValid() ? image : fallback;
}

void ImgAdvertisingXXScript::Awake() {
    if (imgAdvertising) imgAdvertising->sprite = OrNeutral(ObjectStorageScript::logo, logoNull);
    imgAdvertising02 = OrNeutral(ObjectStorageScript::advetising01, imgNull);
    if (matTorus) {
        const SpriteRef& surface = ObjectStorageScript::advetising02;
        // The fallback is a texture, not a sprite, so OrNeutral's test is repeated here.
        matTorus->mainTexture = surface && surface->IsValid() ? surface->texture : textureTorus;
    }
}
