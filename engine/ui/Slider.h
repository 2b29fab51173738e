#pragma once
// Slider: a value between minValue and maxValue, set by code or by pressing and dragging along
// it; the fill rectangle and the handle follow. Scrollbar: the same idea as a 0…1 position with
// a handle `size` long (a scroll view drives and follows it).
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);
    float value() const { return value_; }
    /// Clamps (and rounds with whole numbers); calls onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// 0 … 1 along the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData&) override {}
    /// Places the fill and the handle for the current value.
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    void UpdateDrag(const PointerEventData& e);
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

class Scrollbar : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    RectTransform* handleRect = nullptr;
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    /// Clamped to 0 … 1; calls onValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// Handle length as a share of the track, 0 … 1.
    float size() const { return size_; }
    void SetSize(float s);

    void OnEnable() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    float value_ = 0, size_ = 0.2f;
    float grabOffset_ = 0;
};
