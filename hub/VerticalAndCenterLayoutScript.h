#pragma once
// A column that stacks its children with a fixed gap, sizes itself to them and centres them.
// Run again (SpawnerContent) after its rows were rebuilt.
#include "engine/core/Component.h"

class RectTransform;

class VerticalAndCenterLayoutScript : public Component {
public:
    /// The column (its own rectangle unless set).
    RectTransform* containerRectTransform = nullptr;
    float offsetTopBottomY = 100;
    float offsetVertical = 50;

    void Awake() override;
    void Start() override;
    /// Waits one frame, stacks, waits one frame, centres.
    void SpawnerContent();
    /// How many layouts have run to the end (tests and tools).
    int completedLayouts() const { return completed_; }

private:
    FrameTask Layout();
    int completed_ = 0;
};

/// A column laid out once, slowly, at start, then pinned at the top of its parent.
class VerticalAndCenterLayoutParentScript : public Component {
public:
    RectTransform* containerRectTransform = nullptr;
    float offsetTopBottomY = 100;
    float offsetVertical = 50;

    void Awake() override;
    void Start() override;

private:
    FrameTask Layout();
};

/// A column stacked once at start (no resizing, no centring).
class VerticalLayoutScript : public Component {
public:
    RectTransform* containerRectTransform = nullptr;
    float offsetVertical = 50;

    void Awake() override;
    void Start() override;

private:
    FrameTask Layout();
};
