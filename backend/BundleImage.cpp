#include "backend/BundleImage.h"

#include <string>

#include "engine/assets/FetchedImages.h"
#include "host/ObjectStorageScript.h"

SpriteRef BundleImage(std::string_view path) {
    if (path.empty()) return nullptr;
    if (ObjectStorageScript::assetBundle) {
        giostra::Sprite sprite = ObjectStorageScript::assetBundle->LoadSprite(path);
        if (sprite) return MakeUiSprite(sprite, std::string(path));
    }
    // An image uploaded after the bundle was built, fetched from the backend when an answer named it.
    // It owns its pixels: a holder keeps its image when the fetched ones are trimmed.
    if (auto fetched = giostra::FetchedImages::Find(path))
        return MakeUiSprite(giostra::Sprite::FromTexture(giostra::TextureRef::Owning(fetched), fetched->name),
                            std::string(path));
    return nullptr;
}
