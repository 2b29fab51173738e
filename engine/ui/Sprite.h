#pragma once
// What a UI image shows. The pixels live in a texture of the asset module (engine/assets); a
// sprite from an asset bundle only borrows it, so once the bundle is unloaded the sprite reads as
// "no image" and nothing is drawn, instead of pointing at freed pixels.
#include <memory>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

using TextureRef = giostra::TextureRef;

struct Sprite {
    /// Short name ("bg_bianco").
    std::string name;
    /// Full asset path ("assets/assetbundles/…") when it came from a bundle, else empty.
    std::string path;
    TextureRef texture;
    /// The sprite's part of the texture, in pixels; an empty rect means the whole texture.
    Rect rect;
    /// Sliced borders in pixels: left, bottom, right, top.
    Vector4 border{0};
    Vector2 pivot{0.5f};
    float pixelsPerUnit = 100;

    /// True while its texture is there (false for a sprite of an unloaded bundle).
    bool IsValid() const { return texture.IsValid(); }
    /// Size in pixels (the rect, or the texture when the rect is empty; 0 once the image is gone).
    Vector2 size() const {
        if (!texture.IsValid()) return Vector2(0);
        if (rect.width > 0 && rect.height > 0) return rect.size();
        return Vector2(texture.Width(), texture.Height());
    }
};
using SpriteRef = std::shared_ptr<const Sprite>;

/// A UI sprite over an asset-module sprite (bundle lookups, built-in resources); null for no image.
SpriteRef MakeUiSprite(const giostra::Sprite& source, std::string path = {});
/// A UI sprite owning a texture made in code.
SpriteRef MakeUiSprite(std::shared_ptr<const giostra::Texture> texture, std::string name);
