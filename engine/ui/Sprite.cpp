/*
 * Builds shared UI sprites from asset sprites or from textures made in code, returning null when
 * there is no image.
 */
#include "engine/ui/Sprite.h"

SpriteRef MakeUiSprite(const giostra::Sprite& source, std::string path) {
    if (!source.IsValid()) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = source.name;
    sprite->path = std::move(path);
    sprite->texture = source.texture;
    // Asset rects count from the top row; UI rects from the bottom.
    const float flippedY = static_cast<float>(source.texture.Height()) - source.rect.y - source.rect.height;
    // In a 256 high texture, a rect at y 10 and 50 high moves to y 196. Zero width keeps y at 0,
    // leaving the rect empty to mean the whole texture.
    sprite->rect = Rect{source.rect.x, source.rect.width > 0 ? flippedY : 0, source.rect.width, source.rect.height};
    sprite->pivot = source.pivot;
    return sprite;
}

SpriteRef MakeUiSprite(std::shared_ptr<const giostra::Texture> texture, std::string name) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->texture = giostra::TextureRef::Owning(std::move(texture));
    return sprite;
}
