/*
 * Derives preferred sizes, native sizes and the drawn box from the picture's pixel size; without a
 * picture the preferred sizes are 0 and the native-size calls leave the rectangle alone.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

void Image::SetFillAmount(float amount) {
    // NaN (a 0/0 progress) counts as empty rather than poisoning the drawing.
    fillAmount_ = amount == amount ? std::clamp(amount, 0.f, 1.f) : 0.f;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    rectTransform().SetSize(sprite->size());
}

Rect Image::DrawRect() const {
    Rect r = rectTransform().rect();
    if (!preserveAspect || !sprite) return r;
    const Vector2 s = sprite->size();
    if (s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = s.x / s.y;
    // A square sprite in a 200×100 rectangle compares 2 with 1, so the width shrinks to 100 and x
    // moves right by 50. In a 100×200 rectangle the height shrinks instead and y moves by 50.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
    }
    return r;
}

float Image::PreferredWidth() const { return sprite ? sprite->size().x : 0; }
float Image::PreferredHeight() const { return sprite ? sprite->size().y : 0; }

void RawImage::SetNativeSize() {
    if (!texture) return;
    rectTransform().SetSize({texture.Width() * uvRect.width, texture.Height() * uvRect.height});
}
float RawImage::PreferredWidth() const { return texture ? texture.Width() * uvRect.width : 0; }
float RawImage::PreferredHeight() const { return texture ? texture.Height() * uvRect.height : 0; }
