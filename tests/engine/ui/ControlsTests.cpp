/*
 * Checks the clamping and sizing of images and the value handling of sliders, each case on a
 * freshly made canvas scene. The image cases set a property and read the result straight back,
 * without running a frame. The slider fixture wires up a fill and a handle and records every
 * notification in `seen`, so a case can tell an announced change from a silent one. Expected
 * positions come from the slider's place on the screen: 400 wide from x = 340, at height 960.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {
TEST(ImageFill, AmountIsClamped) {
    Canvas* canvas = MakeCanvasScene();
    Image* img = MakeImage(*canvas->scene(), "bar", canvas->gameObject(), {0, 0}, {100, 10});
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    // NaN has its own entry because it fails every comparison and can slip through a plain clamp;
    // it must count as empty.
    const float inputs[] = {0.25f, -1, 2, 1, 0, std::nanf("")};
    const float expected[] = {0.25f, 0, 1, 1, 0, 0};
    for (int i = 0; i < 6; ++i) {
        img->SetFillAmount(inputs[i]);
        EXPECT_FLOAT_EQ(img->fillAmount(), expected[i]) << inputs[i];
    }
    // distanceTravelled ÷ 800 beyond the end stays full.
    img->SetFillAmount(900.f / 800.f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
}

TEST(ImageFill, NativeSizeAndPreserveAspect) {
    Canvas* canvas = MakeCanvasScene();
    Image* img = MakeImage(*canvas->scene(), "logo", canvas->gameObject(), {0, 0}, {400, 100});
    img->sprite = MakeUiSprite(std::make_shared<giostra::Texture>(200, 100, std::vector<std::uint8_t>(200 * 100 * 4)), "logo");
    img->preserveAspect = true;
    // The 200 × 100 picture fits the 400 × 100 box at scale min(400 / 200, 100 / 100) = 1. It is
    // centred, and x is measured from the middle of the rect, hence -100.
    const Rect r = img->DrawRect();
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.height, 100);
    EXPECT_FLOAT_EQ(r.x, -100);
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform().rect().size(), Vector2(200, 100));
    img->SetNativeSize();
    img->sprite = nullptr;
    img->SetNativeSize();  // nothing to size from: unchanged
    EXPECT_EQ(img->rectTransform().rect().size(), Vector2(200, 100));
}

class SliderTest : public testing::Test {
protected:
    void SetUp() override {
        canvas = MakeCanvasScene();
        Scene& s = *canvas->scene();
        // Centred on a 1080 wide screen, the slider's left edge is at 540 - 200 = 340, the base of
        // the x positions below.
        GameObject* o = MakeUi(s, "slider", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
        o->AddComponent<Image>();
        slider = o->AddComponent<Slider>();
        GameObject* fillArea = MakeUi(s, "fillArea", o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        slider->fillRect = RectTransform::Of(MakeUi(s, "fill", fillArea, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}));
        GameObject* handleArea = MakeUi(s, "handleArea", o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // Anchored to the left end at full height; the slider moves it along the area as the value
        // changes.
        slider->handleRect = RectTransform::Of(MakeUi(s, "handle", handleArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}));
        slider->onValueChanged.AddListener([this](float v) { seen.push_back(v); });
    }
    Canvas* canvas = nullptr;
    Slider* slider = nullptr;
    std::vector<float> seen;
};

TEST_F(SliderTest, ClampsRoundsAndNotifiesOnChange) {
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetValue(4);
    slider->SetValue(4);  // unchanged: no event
    slider->SetValue(12);
    slider->SetValue(-3);
    // The repeated 4 adds nothing, and listeners receive the clamped values: 12 arrives as 10 and
    // -3 as 0.
    EXPECT_EQ(seen, (std::vector<float>{4, 10, 0}));
    slider->SetWholeNumbers(true);
    slider->SetValue(2.6f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    slider->SetValueWithoutNotify(7);
    EXPECT_FLOAT_EQ(slider->value(), 7);
    // The last event is the rounded 2.6; the silent 7 changed the value without adding one.
    EXPECT_EQ(seen.back(), 3);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);
    // The value 7 of 10 gives 0.7 × 400 = 280, for both the fill's width and the handle's distance
    // from the left edge. Neither waits for a frame.
    EXPECT_NEAR(slider->fillRect->screenRect().width, 280, 1e-3f);
    EXPECT_NEAR(slider->handleRect->screenCenter().x, 340 + 280, 1e-3f);
    slider->SetMinValue(8);
    EXPECT_FLOAT_EQ(slider->value(), 8) << "a new range clamps the value";
}

TEST_F(SliderTest, PressAndDragSetTheValue) {
    slider->SetMaxValue(1);
    UiFrames();
    // The value follows the finger's x along the slider: 100 / 400 = 0.25 here, 300 / 400 = 0.75
    // next. Far outside the slider the drag still holds, and the value stops at 1.
    Press({340 + 100, 960});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    MoveTo({340 + 300, 960});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    MoveTo({2000, 960});
    EXPECT_NEAR(slider->value(), 1, 1e-4f);
    Release({2000, 960});
    slider->SetInteractable(false);
    Press({340 + 100, 960});
    EXPECT_NEAR(slider->value(), 1, 1e-4f) << "a disabled slider ignores the finger";
    Release({340 + 100, 960});
}
}  // namespace
