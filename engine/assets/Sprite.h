#pragma once
// Handles to images. A handle taken from an asset bundle holds only an alive token (a weak
// reference): when the bundle is unloaded the handle reads as "no image" instead of dangling.
// A handle that must outlive its bundle is kept explicitly, as its own copy of the pixels.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/assets/Texture.h"

namespace giostra {

/// A texture handle: empty, borrowed from an owner that may unload it, or owning its texture.
class TextureRef {
public:
    /// No image.
    TextureRef() = default;
    /// A handle that stays valid while the owner keeps the texture alive.
    static TextureRef Borrowed(const std::shared_ptr<const Texture>& owned);
    /// A handle that keeps the texture alive itself (built-in resources, kept copies).
    static TextureRef Owning(std::shared_ptr<const Texture> texture);

    /// True while the image is there.
    bool IsValid() const { return owned_ != nullptr || !weak_.expired(); }
    explicit operator bool() const { return IsValid(); }
    /// The texture for the duration of one use (a draw, a copy), its pixels decoded now if they
    /// were left for later; empty when the image is gone (or its pixels cannot be decoded).
    /// Do not store it: a stored pointer would keep an unloaded bundle's image alive.
    std::shared_ptr<const Texture> Lock() const;
    /// An owning handle over a copy of the pixels, unaffected by the owner unloading later;
    /// no image if the image is already gone.
    TextureRef Keep() const;
    /// Pixel width, 0 for no image.
    int Width() const;
    /// Pixel height, 0 for no image.
    int Height() const;
    /// Both handles refer to the same texture (two empty handles are equal).
    bool operator==(const TextureRef& o) const { return Peek() == o.Peek(); }

private:
    friend struct Sprite;
    // The texture as it is, pixels decoded or not (for its size and identity).
    std::shared_ptr<const Texture> Peek() const { return owned_ ? owned_ : weak_.lock(); }
    std::weak_ptr<const Texture> weak_;
    std::shared_ptr<const Texture> owned_;
};

/// A pixel rectangle inside a texture, origin at the top left.
struct SpriteRect {
    float x = 0, y = 0, width = 0, height = 0;
};

/// A sprite: a texture, the part of it shown, its pivot (0 … 1, centre by default) and its name.
struct Sprite {
    TextureRef texture;
    SpriteRect rect;
    glm::vec2 pivot{0.5f, 0.5f};
    std::string name;

    /// The whole texture with a centred pivot; no image for an empty handle.
    static Sprite FromTexture(TextureRef texture, std::string name);
    /// True while the texture is there; a sprite from an unloaded bundle reads false.
    bool IsValid() const { return texture.IsValid(); }
    explicit operator bool() const { return IsValid(); }
    /// The same sprite over a kept copy of its texture (see TextureRef::Keep).
    Sprite Keep() const;
};

}  // namespace giostra
