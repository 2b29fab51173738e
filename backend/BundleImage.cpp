#include "backend/BundleImage.h"

#include <string>

#include "host/ObjectStorageScript.h"

SpriteRef BundleImage(std::string_view path) {
    if (path.empty() || !ObjectStorageScript::assetBundle) return nullptr;
    giostra::Sprite sprite = ObjectStorageScript::assetBundle->LoadSprite(path);
    if (!sprite) return nullptr;
    return MakeUiSprite(sprite, std::string(path));
}
