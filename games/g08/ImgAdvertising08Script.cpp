/*
 * Puts the sponsor's logo, or the neutral one, on the sprite and scales it to its box.
 */
#include "games/g08/ImgAdvertising08Script.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "gameframe/ImgAdvertisingXXScript.h"
#include "host/ObjectStorageScript.h"

void ImgAdvertising08Script::Awake() {
    GIOSTRA_ASSERT(imgAdvertising, "the sponsor holder has no logo sprite");
    imgAdvertising->sprite = ImgAdvertisingXXScript::OrNeutral(ObjectStorageScript::logo, logoNull);
    const Vector2 size = imgAdvertising->size();
    // An empty size would divide by zero below.
    if (size.x <= 0 || size.y <= 0) return;
    // The tighter side wins: a 2 by 1 logo gets min(1.6, 1.2) = 1.2 and shows at 2.4 by 1.2.
    const float scale = std::min(logoBox.x / size.x, logoBox.y / size.y);
    imgAdvertising->transform().localScale = Vector3(scale, scale, 1);
}
