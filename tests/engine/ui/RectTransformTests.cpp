/*
 * Pins down how anchors, pivot, anchored position and size delta become a rectangle on screen,
 * with y growing upwards from the bottom-left corner. Objects are placed through MakeUi and read
 * back as screen, canvas or local coordinates, with expected values worked out by hand for a 1080
 * × 1920 reference canvas. Later tests change the canvas scale, the parent, the pivot or the raw
 * transform and read again, mostly without running a frame, so the getters have to follow such
 * changes by themselves.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

namespace {
// The 1e-3 tolerance absorbs float rounding from the chain of parent transforms and the canvas
// scale.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST(RectTransform, AnchorsPivotsAndStretching) {
    Canvas* canvas = MakeCanvasScene();
    Scene& s = *canvas->scene();
    GameObject* c = canvas->gameObject();

    struct Case {
        const char* name;
        Vector2 aMin, aMax, pivot, pos, size;
        Rect expectedScreen;  // on a 1080 × 1920 screen the canvas is the screen
    };
    // The pivot lands at anchor + position, and the size is the anchor span plus the size delta.
    // Top-right case: (1080, 1920) + (-10, -20) puts the pivot at (1070, 1900), and taking off 200
    // × 100 gives the corner (870, 1800). Stretched with margins: 1080 - 40 = 1040 wide and 1920 -
    // 60 = 1860 high, centred, hence a corner at (20, 30).
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {870, 1800, 200, 100}},
        {"bottom-left, pivot centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {200, 100}, {0, 0, 200, 100}},
        {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 1040, 1860}},
        {"horizontal stretch at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 300}, {0, 1520, 1080, 300}},
        {"side menu hidden at x 1080", {0, 0}, {1, 1}, {0.5f, 0.5f}, {1080, 0}, {0, 0}, {1080, 0, 1080, 1920}},
    };
    for (const Case& k : cases) {
        GameObject* o = MakeUi(s, k.name, c, k.aMin, k.aMax, k.pivot, k.pos, k.size);
        SCOPED_TRACE(k.name);
        const auto& rt = *RectTransform::Of(o);
        const Rect r = rt.screenRect();
        ExpectRect(r, k.expectedScreen.x, k.expectedScreen.y, k.expectedScreen.width, k.expectedScreen.height);
        // The position must read back as it was set, whatever the anchors and pivot.
        EXPECT_NEAR(rt.anchoredPosition().x, k.pos.x, 1e-3f);
        EXPECT_NEAR(rt.anchoredPosition().y, k.pos.y, 1e-3f);
    }
}

TEST(RectTransform, CanvasScalerAtHalfResolution) {
    Canvas* canvas = MakeCanvasScene(540, 960);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    const auto* canvasRt = RectTransform::Of(canvas->gameObject());
    EXPECT_EQ(canvasRt->rect().size(), Vector2(1080, 1920)) << "children are laid out in reference units";

    GameObject* o = MakeUi(*canvas->scene(), "btn", canvas->gameObject(), {1, 1}, {1, 1}, {1, 1}, {-40, -60}, {200, 100});
    const auto* rt = RectTransform::Of(o);
    // Here 540 and 960 are the screen's size. The offsets shrink with the scale: the right edge is
    // 40 × 0.5 = 20 from the border and the width is 100, so the left edge is at 540 - 120.
    ExpectRect(rt->screenRect(), 540 - 120, 960 - 80, 100, 50);
    // Here the same 540 and 960 are half the canvas size, because canvas coordinates start at the
    // canvas centre: the left edge is at 540 - 40 - 200.
    ExpectRect(rt->canvasRect(), 540 - 240, 960 - 160, 200, 100);
    EXPECT_NEAR(rt->screenCenter().x, 540 - 70, 1e-3f);
    EXPECT_NEAR(rt->screenCenter().y, 960 - 55, 1e-3f);

    // A landscape window matching the height: factor from the height alone.
    canvas->matchWidthOrHeight = 1;
    Screen::SetResolution(1920, 960);
    UiFrames();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // 960 / 1920 gives the factor 0.5, and the width in canvas units follows from it: 1920 / 0.5 =
    // 3840.
    EXPECT_EQ(canvasRt->rect().size(), Vector2(3840, 1920));
    // Halfway between width (×1.777) and height (×0.5) in log space.
    canvas->matchWidthOrHeight = 0.5f;
    // The geometric mean of the two ratios: √(1.778 × 0.5) ≈ 0.943, where a plain average would
    // give 1.139.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt((1920.f / 1080.f) * 0.5f), 1e-5f);
}

TEST(RectTransform, ParentResizeMovesAnchoredChildren) {
    Canvas* canvas = MakeCanvasScene();
    Scene& s = *canvas->scene();
    // With its pivot on the top edge at the screen centre, the panel starts out covering y
    // 560…960.
    GameObject* panel = MakeUi(s, "panel", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {400, 400});
    GameObject* top = MakeUi(s, "top", panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {100, 50});
    GameObject* fill = MakeUi(s, "fill", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& prt = *RectTransform::Of(panel);

    prt.SetSizeDelta({400, 1000});  // pivot at the top: the panel grows downwards
    ExpectRect(RectTransform::Of(panel)->screenRect(), 340, 960 - 1000, 400, 1000);
    // The top edge has not moved, so neither has this child: 10 below the edge plus 50 of height
    // puts its bottom at 960 - 60.
    ExpectRect(RectTransform::Of(top)->screenRect(), 490, 960 - 60, 100, 50);
    ExpectRect(RectTransform::Of(fill)->screenRect(), 340, -40, 400, 1000);

    prt.SetPivot({0.5f, 0.5f});  // the anchored position stays: the rectangle moves around the pivot
    // The middle of the panel now sits at y 960, which makes it span 460…1460. The child follows
    // the new top edge: 1460 - 10 - 50 = 1400.
    ExpectRect(prt.screenRect(), 340, 460, 400, 1000);
    ExpectRect(RectTransform::Of(top)->screenRect(), 490, 1400, 100, 50);
}

TEST(RectTransform, MovesThroughTheTransformAreHonoured) {
    Canvas* canvas = MakeCanvasScene();
    Scene& s = *canvas->scene();
    GameObject* panel = MakeUi(s, "panel", canvas->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* row = MakeUi(s, "row", panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {300, 80});
    auto& rt = *RectTransform::Of(row);

    rt.SetPosition({100, 500, 0});  // world (screen) position, as a tween writes it
    // The row's anchor is the middle of the panel's top edge, (540, 1920) on screen, and the
    // anchored position is the distance from there.
    EXPECT_NEAR(rt.anchoredPosition().x, 100 - 540, 1e-3f);
    EXPECT_NEAR(rt.anchoredPosition().y, 500 - 1920, 1e-3f);

    rt.localPosition.x = 1200;  // "local position becomes (posRight.x, y, 0)"
    // Local x counts from the panel's pivot and anchored x from the row's anchor. Both lie on the
    // panel's vertical centre line, so the numbers agree on this axis.
    EXPECT_NEAR(rt.anchoredPosition().x, 1200, 1e-3f);

    // The parent resizes after the direct move: the row stays tied to the parent's top.
    RectTransform::Of(panel)->SetOffsetMax({0, -200});
    // The panel's top drops from 1920 to 1720, and the kept offset of -1420 carries the row's top
    // from 500 to 300.
    EXPECT_NEAR(rt.anchoredPosition().y, 500 - 1920, 1e-3f);
    EXPECT_NEAR(rt.screenRect().yMax(), 500 - 200, 1e-3f);
}

TEST(RectTransform, FoldedPanelsHaveNoArea) {
    Canvas* canvas = MakeCanvasScene();
    Image* img = MakeImage(*canvas->scene(), "img", canvas->gameObject(), {0, 0}, {200, 200});
    auto& rt = img->rectTransform();
    EXPECT_TRUE(rt.ContainsScreenPoint({540, 960}));
    rt.localScale = {1, 1, 0};  // tweens write z = 0: still a flat panel, still hit
    EXPECT_TRUE(rt.ContainsScreenPoint({540, 960}));
    // A z scale of 0 makes the full 3D matrix singular, so this mapping has to work without
    // inverting it.
    EXPECT_NEAR(rt.ScreenToLocal({600, 960}).x, 60, 1e-3f);
    rt.localScale = {1, 0, 0};  // folded to a line
    EXPECT_FALSE(rt.ContainsScreenPoint({540, 960}));
    rt.localScale = {1, 0.5f, 1};
    // Half the height leaves 50 units above the centre, up to y 1010. The second probe, at 1055,
    // would hit only at full scale, where the top is at 1060.
    EXPECT_TRUE(rt.ContainsScreenPoint({540, 1005}));
    EXPECT_FALSE(rt.ContainsScreenPoint({540, 1055}));
}

TEST(RectTransform, SizeHelpersAndOffsets) {
    Canvas* canvas = MakeCanvasScene();
    GameObject* o = MakeUi(*canvas->scene(), "o", canvas->gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-100, 50});
    auto& rt = *RectTransform::Of(o);
    EXPECT_FLOAT_EQ(rt.width(), 980);
    rt.SetSizeWithCurrentAnchors(Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(rt.width(), 500);
    // On the stretched axis the size delta is the difference from the parent: 500 - 1080 = -580.
    // The vertical anchors coincide, so there the delta is the height itself.
    EXPECT_FLOAT_EQ(rt.sizeDelta().x, -580);
    rt.SetSizeWithCurrentAnchors(Axis::Vertical, 120);
    EXPECT_FLOAT_EQ(rt.height(), 120);
    rt.SetOffsetMin({10, 20});
    EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
    EXPECT_NEAR(rt.screenRect().x, 10, 1e-3f);
    EXPECT_NEAR(rt.screenRect().y, 20, 1e-3f);
}
}  // namespace
