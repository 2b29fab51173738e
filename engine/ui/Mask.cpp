/*
 * Walks from an object up through its parents and intersects the screen rectangles of the enabled
 * masks, so nested masks narrow the clip.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

bool ClipRectOf(const GameObject* object, Rect& clip) {
    bool any = false;
    for (const GameObject* o = object; o; o = o->parent()) {
        const auto* mask = o->GetComponent<Mask>();
        const auto* mask2d = o->GetComponent<RectMask2D>();
        const bool clips = (mask && mask->IsEnabled()) || (mask2d && mask2d->IsEnabled());
        const RectTransform* rt = RectTransform::Of(o);
        if (!clips || !rt) continue;
        const Rect r = rt->screenRect();
        // The first mask found sets the clip; with none, `clip` keeps the caller's value.
        clip = any ? Rect::Intersect(clip, r) : r;
        any = true;
    }
    return any;
}
