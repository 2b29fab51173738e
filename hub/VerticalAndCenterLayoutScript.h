#pragma once
// A column that stacks its children with a fixed gap, sizes itself to them and centres them.
// Run again (SpawnerContent) after its rows were rebuilt. The column stays where the scene put it
// (it grows and shrinks around its pivot, or below its top edge when it is a scroll view's
// content), so laying out the same rows again changes nothing. Rows measure themselves a little after they
// are built, and some fold and unfold: when a row's height (or the number of rows) differs from what the last
// layout saw, the column lays itself out again at the end of that frame.
#include <vector>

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
    /// Follows rows whose height changed since the last layout.
    void LateUpdate() override;
    /// Waits one frame, stacks, waits one frame, centres.
    void SpawnerContent();
    /// How many layouts have run to the end (tests and tools).
    int completedLayouts() const { return completed_; }
    /// How many times the column followed a change of its rows' heights (tests and tools).
    int followedChanges() const { return followed_; }

private:
    FrameTask Layout();
    void Fit();
    bool IsScrolledContent() const;
    int completed_ = 0;
    int followed_ = 0;
    std::vector<TaskHandle> layouts_;
    bool laidOut_ = false;
    std::vector<float> laidOutHeights_;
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
