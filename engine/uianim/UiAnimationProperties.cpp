/*
 * Connects four animation property names to setters that write the value into the animated
 * object's UI components. Each setter looks for its target when it is called and does nothing if
 * the object has none, so a clip can run on objects that lack some of them.
 */
#include "engine/uianim/UiAnimationProperties.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void RegisterUiAnimationProperties() {
    static bool done = false;
    if (done) return;
    done = true;
    AnimationProperties::Register<Vector2>(animprop::kAnchoredPosition, [](GameObject& o, const Vector2& v) {
        // A transform that is not a RectTransform makes the cast null, and the value is dropped.
        if (auto* rt = dynamic_cast<RectTransform*>(&o.transform())) rt->SetAnchoredPosition(v);
    });
    AnimationProperties::Register<float>(animprop::kAlpha, [](GameObject& o, const float& a) {
        if (auto* group = o.GetComponent<CanvasGroup>()) group->alpha = a;
    });
    AnimationProperties::Register<Color>(animprop::kColor, [](GameObject& o, const Color& c) {
        if (auto* graphic = o.GetComponent<Graphic>()) graphic->color = c;
    });
    AnimationProperties::Register<SpriteRef>(animprop::kSprite, [](GameObject& o, const SpriteRef& s) {
        if (auto* image = o.GetComponent<Image>()) image->sprite = s;
    });
}
