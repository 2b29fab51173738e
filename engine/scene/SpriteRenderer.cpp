/*
 * Turns sprite pixels into world units: 64 pixels at 100 give 0.64.
 */
#include "engine/scene/SpriteRenderer.h"

Vector2 SpriteRenderer::size() const {
    if (!sprite || !sprite->IsValid()) return Vector2(0);
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    return sprite->size() / ppu;
}
