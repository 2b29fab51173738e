/*
 * Shows video by refilling one texture whenever the frame's buffer or version changes, then
 * handing that texture to the image.
 */
#include "engine/scene/VideoRawImage.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Graphics.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"

void VideoRawImage::Refresh() {
    VideoPlayer* p = player ? player : GetComponent<VideoPlayer>();
    RawImage* image = target ? target : GetComponent<RawImage>();
    if (!p || !image || !p->targetTexture) return;
    const RgbaFrameBuffer& frame = *p->targetTexture;
    // Four bytes a pixel: a 320 × 180 frame needs 230400, and a shorter buffer is skipped.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() < static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4)
        return;
    // A player given a new buffer starts its own version count: compare the buffer too.
    if (lastBuffer_ == &frame && lastVersion_ == frame.version && texture_) {
        // Nothing new to copy, but the image may have been given another texture meanwhile.
        if (image->texture.Lock() != texture_) image->texture = giostra::TextureRef::Owning(texture_);
        return;
    }
    if (!texture_) texture_ = std::make_shared<giostra::Texture>(0, 0, std::vector<std::uint8_t>{}, "video");
    texture_->width = frame.width;
    texture_->height = frame.height;
    texture_->pixels = frame.pixels;
    // The texture object stays the same, so the change of pixels must be announced.
    Graphics::TextureChanged(*texture_);
    lastBuffer_ = &frame;
    lastVersion_ = frame.version;
    ++copies_;
    image->texture = giostra::TextureRef::Owning(texture_);
}

void VideoRawImage::LateUpdate() {
    Refresh();
}
