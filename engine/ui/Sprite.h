#pragma once
// Image handles shared by the UI, the asset bundles and the renderer. The UI only names and sizes
// them; whoever loads one (asset bundle, built-in resources, a download, the video decoder) fills
// the pixels, and the renderer keeps its GPU copy in `gpu`.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    /// RGBA8, rows from the bottom up; may be empty when only the GPU copy exists.
    std::vector<unsigned char> pixels;
    /// Bumped whenever the pixels change (a video frame), so the renderer re-uploads.
    int version = 0;
    /// The renderer's own upload of these pixels (opaque to everyone else).
    std::shared_ptr<void> gpu;
};
using TextureRef = std::shared_ptr<Texture>;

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

    /// Size in pixels (the rect, or the texture when the rect is empty).
    Vector2 size() const {
        if (rect.width > 0 && rect.height > 0) return rect.size();
        return texture ? Vector2(texture->width, texture->height) : Vector2(0);
    }
};
using SpriteRef = std::shared_ptr<const Sprite>;
