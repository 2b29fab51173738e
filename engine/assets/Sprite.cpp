#include "engine/assets/Sprite.h"

namespace giostra {

TextureRef TextureRef::Borrowed(const std::shared_ptr<const Texture>& owned) {
    TextureRef r;
    r.weak_ = owned;
    return r;
}

TextureRef TextureRef::Owning(std::shared_ptr<const Texture> texture) {
    TextureRef r;
    r.owned_ = std::move(texture);
    return r;
}

std::shared_ptr<const Texture> TextureRef::Lock() const {
    std::shared_ptr<const Texture> t = Peek();
    if (!t || (!t->pixelsPending() && !t->pixelsFailed())) return t;
    // Textures are made non-const (only their handles are const), and decoding gives the pixels
    // the texture stood for from the start: nothing a holder saw changes.
    if (!const_cast<Texture&>(*t).DecodePendingPixels()) return nullptr;
    return t;
}

TextureRef TextureRef::Keep() const {
    auto t = Lock();
    if (!t) return {};
    return Owning(std::make_shared<const Texture>(*t));
}

int TextureRef::Width() const {
    auto t = Peek();
    return t ? t->width : 0;
}

int TextureRef::Height() const {
    auto t = Peek();
    return t ? t->height : 0;
}

Sprite Sprite::FromTexture(TextureRef texture, std::string name) {
    Sprite s;
    auto t = texture.Peek();
    if (!t) return s;
    s.rect = {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
    s.texture = std::move(texture);
    s.name = std::move(name);
    return s;
}

Sprite Sprite::Keep() const {
    Sprite s = *this;
    s.texture = texture.Keep();
    return s;
}

}  // namespace giostra
