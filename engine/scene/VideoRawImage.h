#pragma once
// VideoRawImage: shows a VideoPlayer's pictures on a RawImage. Each frame in which the player's
// frame buffer has a new version, its pixels are copied into a texture the RawImage shows (the
// renderer then uploads it again on the next draw).
#include <cstdint>
#include <memory>

#include "engine/assets/Texture.h"
#include "engine/core/Component.h"

class RawImage;
class VideoPlayer;

class VideoRawImage : public Component {
public:
    /// The player to show (the object's own when null).
    VideoPlayer* player = nullptr;
    /// The image to show it on (the object's own when null).
    RawImage* target = nullptr;

    /// The texture the pictures are copied into (null before the first picture).
    const std::shared_ptr<giostra::Texture>& texture() const { return texture_; }
    /// Frame buffer versions copied so far.
    int copies() const { return copies_; }

    /// Copies a new picture, if any (also run every frame after Update).
    void Refresh();
    void LateUpdate() override;

private:
    std::shared_ptr<giostra::Texture> texture_;
    const void* lastBuffer_ = nullptr;
    std::uint64_t lastVersion_ = 0;
    int copies_ = 0;
};
