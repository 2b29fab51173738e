/*
 * Links a drawable component to its RectTransform and root canvas, and derives its colour and
 * group-scaled alpha afresh on each call, so changing a field needs no invalidation here.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

void Graphic::Awake() { gameObject()->UseTransform<RectTransform>(); }

RectTransform& Graphic::rectTransform() const { return gameObject()->UseTransform<RectTransform>(); }

Canvas* Graphic::canvas() const { return Canvas::RootOf(gameObject()); }

Color Graphic::drawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

float Graphic::EffectiveAlpha() const { return drawColor().a * CanvasGroup::Of(gameObject()).alpha; }
