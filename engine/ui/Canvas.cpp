/*
 * Fits root canvases to the screen and flattens their object trees into lists of graphics.
 * ForceUpdateCanvases comes first in a frame, because corners and clip rectangles are read from
 * the transforms it updates. DrawList then walks a tree from parent to child, carrying group
 * alpha, input flags and the clip rectangle down with it. The renderer reads the list forwards and
 * EventSystem reads it backwards.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

void Canvas::Awake() {
    gameObject()->UseTransform<RectTransform>();
    UpdateCanvasRect();
    // A scene with a canvas gets pointer events without anyone asking for them.
    if (scene()) scene()->GetSystem<EventSystem>();
}

RectTransform* Canvas::rectTransform() const { return &gameObject()->UseTransform<RectTransform>(); }

// The blend is done on logarithms. A 1440 × 1920 screen against 1080 × 1920 has ratios 1.333 and
// 1; a match of 0.5 gives 2^0.2075, about 1.155. Unusable settings return 1, because
// UpdateCanvasRect divides by the result.
float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float logW = std::log2(Screen::width / referenceResolution.x);
    const float logH = std::log2(Screen::height / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * std::clamp(matchWidthOrHeight, 0.f, 1.f));
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->IsEnabled()) return false;
    return true;
}

// World-space and nested canvases keep their own rectangles. On a 2160 × 3840 screen with factor 2
// the size becomes 1080 × 1920 and the centre sits at (1080, 1920). Each setter is called only
// when its value differs, so an unchanged screen does not touch them every frame.
void Canvas::UpdateCanvasRect() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    const float factor = scaleFactor();
    const Vector2 screen(Screen::width, Screen::height);
    rt->localRotation = Quaternion(1, 0, 0, 0);
    rt->localScale = Vector3(factor, factor, 1);
    if (rt->anchorMin() != Vector2(0) || rt->anchorMax() != Vector2(0)) rt->SetAnchors(Vector2(0), Vector2(0));
    if (rt->pivot() != Vector2(0.5f)) rt->SetPivot(Vector2(0.5f));
    if (rt->sizeDelta() != screen / factor) rt->SetSizeDelta(screen / factor);
    if (rt->anchoredPosition() != screen * 0.5f) rt->SetAnchoredPosition(screen * 0.5f);
}

// The search does not stop at the first canvas: each enabled one higher up replaces it, so the
// last found is the topmost.
Canvas* Canvas::RootOf(const GameObject* object) {
    Canvas* root = nullptr;
    for (const GameObject* o = object; o; o = o->parent())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->IsEnabled()) root = c;
    return root;
}

namespace {
// Inherited state, passed by value so that one child's groups and masks never reach its siblings.
struct WalkState {
    CanvasGroup::Effective group;
    bool clipped = false;
    Rect clip;
};

void Walk(const GameObject* o, WalkState state, std::vector<CanvasElement>& out) {
    if (!o->activeSelf()) return;
    CanvasGroup::Effective own;
    const bool reset = CanvasGroup::CombineOwn(o, own);
    // A group that ignores its parents replaces the inherited state. Otherwise they combine: 0.5
    // inherited and 0.5 here give 0.25.
    if (reset) state.group = own;
    else {
        state.group.alpha *= own.alpha;
        state.group.interactable = state.group.interactable && own.interactable;
        state.group.blocksRaycasts = state.group.blocksRaycasts && own.blocksRaycasts;
    }
    const RectTransform* rt = RectTransform::Of(o);
    const Mask* mask = o->GetComponent<Mask>();
    const RectMask2D* mask2d = o->GetComponent<RectMask2D>();
    const bool masks = rt && ((mask && mask->IsEnabled()) || (mask2d && mask2d->IsEnabled()));
    // A mask's own graphic is clipped by the masks above it, not by itself.
    const WalkState forSelf = state;
    if (masks) {
        const Rect r = rt->screenRect();
        // Nested masks can only shrink the visible area.
        state.clip = state.clipped ? Rect::Intersect(state.clip, r) : r;
        state.clipped = true;
    }
    for (Graphic* g : o->GetComponents<Graphic>()) {
        if (!g->IsEnabled() || !rt) continue;
        CanvasElement e;
        e.graphic = g;
        rt->GetWorldCorners(e.corners);
        e.groupAlpha = forSelf.group.alpha;
        e.color = g->drawColor();
        e.color.a *= forSelf.group.alpha;
        e.clipped = forSelf.clipped;
        e.clip = forSelf.clip;
        e.blocksRaycasts = forSelf.group.blocksRaycasts;
        e.interactable = forSelf.group.interactable;
        e.drawn = !(mask && mask->IsEnabled() && !mask->showMaskGraphic);
        out.push_back(e);
    }
    for (const auto& child : o->children()) Walk(child.get(), state, out);
}
}  // namespace

std::vector<CanvasElement> Canvas::DrawList() const {
    std::vector<CanvasElement> out;
    if (!gameObject()->activeInHierarchy()) return out;
    WalkState start;
    // Groups and masks above the canvas object still apply.
    if (const GameObject* p = gameObject()->parent()) {
        // Starts at the parent, since Walk folds in the canvas object's own groups; starting lower
        // would count them twice.
        start.group = CanvasGroup::Of(p);
        start.clipped = ClipRectOf(p, start.clip);
    }
    Walk(gameObject(), start, out);
    return out;
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> all;
    for (Canvas* c : scene.FindObjectsOfType<Canvas>())
        if (c->IsEnabled() && c->isRootCanvas()) all.push_back(c);
    std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return all;
}

void Canvas::ForceUpdateCanvases(Scene& scene) {
    // Canvas sizes come first, so that layouts are rebuilt against the current screen.
    for (Canvas* c : RootCanvases(scene)) c->UpdateCanvasRect();
    LayoutRebuilder::RebuildDirty(scene);
}
