/*
 * Exercises scrolling with simulated touches and direct calls, reading the result mainly from the
 * content's anchored y. That value is 0 with the content at its top and grows to 2000 - 600 = 1400
 * at the bottom, while the normalized position runs the other way, from 1 to 0. Dragging, elastic
 * edges and inertia advance frame by frame at 1/60 s, so those tests tick the engine before they
 * check where the content came to rest.
 */
#include <gtest/gtest.h>

#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {
// A 600 × 600 view in the middle of the screen over a 600 × 2000 column scrolled to its top.
class Scroll : public testing::Test {
protected:
    void SetUp() override {
        canvas = MakeCanvasScene();
        scene = canvas->scene();
        view = MakeUi(*scene, "view", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        // Anchored to the view's top edge with the pivot on its own top, so y reads directly as
        // the distance scrolled.
        content = RectTransform::Of(MakeUi(*scene, "content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000}));
        scroll->content = content;
        scroll->horizontal = false;
        // Gives the scroll rect one update with its content assigned before a test touches it.
        UiFrames();
    }
    float Y() const { return content->anchoredPosition().y; }
    Canvas* canvas = nullptr;
    Scene* scene = nullptr;
    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    const Vector2 centre{540, 960};
};

TEST_F(Scroll, NormalizedPositionGetAndSet) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "content top at the view's top";
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 1400, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), 700, 1e-3f);
    // 0.25 from the bottom means y = 0.75 × 1400 = 1050.
    scroll->SetNormalizedPosition({0.3f, 0.25f});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f) << "the locked axis does not move";
}

TEST_F(Scroll, DragMovesContentAndElasticEdgesSpringBack) {
    Drag(centre, centre + Vector2(0, 300), 10);
    // The bound stays below the 300 the finger moved, leaving room for travel that does not reach
    // the content.
    EXPECT_GT(Y(), 250) << "the content follows the finger";
    UiFrames(360);
    EXPECT_GT(Y(), 300) << "inertia carries it on";
    EXPECT_EQ(scroll->velocity(), Vector2(0)) << "and it comes to rest";

    // Pull down past the top edge: it overshoots less than the finger moved, then springs back.
    scroll->SetVerticalNormalizedPosition(1);
    // The finger stays down through the loop, so the stretch is read before the spring can pull
    // the content back.
    Press(centre);
    for (int i = 1; i <= 10; ++i) MoveTo(centre - Vector2(0, 40.f * i));
    const float stretched = Y();
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -400);
    Release(centre - Vector2(0, 400));
    UiFrames(120);
    EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(Scroll, ClampedMovementStopsAtTheEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag(centre, centre - Vector2(0, 300), 10);
    EXPECT_NEAR(Y(), 0, 1e-3f);
    // 1800 is more than the 1400 there is to scroll, so the end stop is certain to be reached.
    Drag(centre, centre + Vector2(0, 1800), 30);
    UiFrames(120);
    EXPECT_NEAR(Y(), 1400, 1e-3f) << "no further than the bottom";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(Scroll, InertiaOffAndDecelerationRate) {
    scroll->inertia = false;
    Drag(centre, centre + Vector2(0, 300), 10);
    const float released = Y();
    UiFrames(30);
    EXPECT_NEAR(Y(), released, 1e-3f);

    scroll->inertia = true;
    // Starting halfway leaves 700 on either side. The glide covers about 216 in the second, so no
    // edge disturbs the decay.
    scroll->SetVerticalNormalizedPosition(0.5f);
    scroll->SetVelocity({0, 500});
    UiFrames(60);  // one second: velocity × 0.135
    EXPECT_NEAR(scroll->velocity().y, 500 * 0.135f, 5);
}

TEST_F(Scroll, ScrollToVisibleAndScrollbar) {
    GameObject* row = MakeUi(*scene, "row", content->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -1500}, {0, 100});
    scroll->ScrollToVisible(RectTransform::Of(row));
    // Row spans 1500…1600 below the content top; the view is 600 high.
    EXPECT_NEAR(Y(), 1000, 1e-3f);
    scroll->ScrollToVisible(RectTransform::Of(row));
    EXPECT_NEAR(Y(), 1000, 1e-3f) << "already visible: no move";

    GameObject* bar = MakeUi(*scene, "bar", view, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {20, 0});
    auto* scrollbar = bar->AddComponent<Scrollbar>();
    scrollbar->direction = SliderDirection::BottomToTop;
    scrollbar->handleRect = RectTransform::Of(MakeUi(*scene, "handle", bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}));
    scroll->verticalScrollbar = scrollbar;
    UiFrames();
    // The handle's size is the visible share of the content, 600 / 2000.
    EXPECT_NEAR(scrollbar->size(), 0.3f, 1e-4f);
    EXPECT_NEAR(scrollbar->value(), scroll->verticalNormalizedPosition(), 1e-4f);
    scrollbar->SetValue(1);  // "the scrollbar goes to 1 (the top)"
    // No frame runs in between: setting the bar moves the content at once. The handle then fills
    // 0.7…1 of the track.
    EXPECT_NEAR(Y(), 0, 1e-3f);
    EXPECT_NEAR(scrollbar->handleRect->anchorMax().y, 1, 1e-4f);
}
}  // namespace
