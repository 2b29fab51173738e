#pragma once
// Automatic layout runs when something marked it dirty: a text or size change below a layout
// controller, a child added, removed, activated or reordered, a controller enabled. Dirty layouts
// are rebuilt before pointer events and before drawing (Canvas::ForceUpdateCanvases), widths
// first, then heights (wrapped text height depends on the width).
#include <memory>
#include <vector>

#include "engine/core/Scene.h"

class RectTransform;
class LayoutController;

class LayoutRebuilder : public SceneSystem {
public:
    explicit LayoutRebuilder(Scene& scene) : scene_(scene) {}
    /// Marks the layout controllers on the object and its parents dirty.
    static void MarkLayoutForRebuild(RectTransform* rect);
    /// Rebuilds every dirty layout of the scene now.
    static void RebuildDirty(Scene& scene);
    /// Rebuilds the layout tree that contains `rect` now, dirty or not.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    /// True while a rebuild is writing sizes (those writes do not mark anything dirty).
    static bool IsRebuilding();

    void Register(LayoutController* controller);
    void Unregister(LayoutController* controller);
    void OnComponentDestroyed(Component* component) override;

private:
    Scene& scene_;
    std::vector<LayoutController*> controllers_;
};
