/*
 * Scales a sprite once, at start, so that it fills the camera's view at a given distance, and
 * places it there.
 */
#include "games/g11/FitPlaneToCamera11Script.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"

void FitPlaneToCamera11Script::Start() {
    GIOSTRA_ASSERT(mainCamera, "the background plane knows its camera");
    auto* renderer = GetComponent<SpriteRenderer>();
    const Vector2 size = renderer ? renderer->size() : Vector2(0);
    // A missing renderer counts as size zero and stops here, before the divisions below.
    if (size.x == 0 || size.y == 0) {
        LogError("Le dimensioni originali del piano non possono essere zero.");
        return;
    }
    // Visible height is 2 × distance × tan(half the angle): at distance 10 and 60° it is about
    // 11.55.
    const float h = 2 * distanceFromCamera * std::tan(0.5f * mainCamera->fieldOfView * math::kDeg2Rad);
    const float w = h * mainCamera->aspect();
    const float sx = w / size.x, sy = h / size.y;
    if (!std::isfinite(sx) || !std::isfinite(sy)) {
        LogError("I valori calcolati della scala non sono validi.");
        return;
    }
    transform().localScale = {sx, sy, transform().localScale.z};
    const Transform& cam = mainCamera->transform();
    transform().SetPosition(cam.position() + cam.forward() * distanceFromCamera);
}
