#pragma once
// Automatic layout: layout groups place their children, a content size fitter sizes its own
// rectangle from its content, a layout element overrides what a child asks for.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

/// Overrides a child's sizes; negative values mean "not set".
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

/// What an object asks for along one axis.
namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, Axis axis);
float GetPreferredSize(const RectTransform& rect, Axis axis);
float GetFlexibleSize(const RectTransform& rect, Axis axis);
}  // namespace LayoutUtility

/// Base of the components that drive rectangles (groups and fitters).
class LayoutController : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    /// Asks for a rebuild before the next events or drawing.
    void SetDirty() { dirty_ = true; }
    bool isDirty() const { return dirty_; }

    // Used by the rebuilder.
    virtual void CalculateLayoutInput(Axis) {}
    virtual void SetLayout(Axis) = 0;
    /// Changes in what it depends on that nobody announced (children list, own size).
    virtual uint64_t Signature() const;
    uint64_t lastSignature = 0;
    void ClearDirty() { dirty_ = false; }

protected:
    RectTransform& rectTransform() const;

private:
    bool dirty_ = true;
};

class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Totals computed by CalculateLayoutInput: what the group asks for.
    float minSize(Axis a) const { return totalMin_[static_cast<int>(a)]; }
    float preferredSize(Axis a) const { return totalPreferred_[static_cast<int>(a)]; }
    float flexibleSize(Axis a) const { return totalFlexible_[static_cast<int>(a)]; }
    /// Active children that take part (not ignoring layout), in sibling order.
    std::vector<RectTransform*> RectChildren() const;

protected:
    float AlignmentOnAxis(Axis axis) const;
    float StartOffset(Axis axis, float requiredSpaceWithoutPadding) const;
    void SetChildAlongAxis(RectTransform* child, Axis axis, float pos, float size) const;
    void SetChildAlongAxis(RectTransform* child, Axis axis, float pos) const;
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

/// Stacks children in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool childControlWidth = false, childControlHeight = false;
    bool reverseArrangement = false;

    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void ChildSizes(RectTransform* child, Axis axis, float& min, float& preferred, float& flexible) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Sizes its own rectangle to its content's minimum or preferred size.
class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayout(Axis axis) override;
};
