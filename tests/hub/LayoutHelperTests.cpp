// The hub's own columns, pagers and gated scroll views.
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hub/PageSwiperHomeScript.h"
#include "hub/ScrollRectHorizontalHomeScript.h"
#include "hub/ScrollRectScript.h"
#include "hub/VerticalAndCenterLayoutScript.h"
#include "tests/hub/HubTestScene.h"

namespace {
float LocalY(GameObject* o) {
    return o->transform().localPosition.y;
}
}  // namespace

TEST(ColumnLayout, StacksWithTheGapSizesTheColumnAndCentresTheChildren) {
    RectTransform* column = nullptr;
    GameObject* rows[3] = {};
    VerticalAndCenterLayoutScript* layout = nullptr;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
        column = &hubtest::Rect(s, "Content", canvas, {900, 10});
        const float heights[3] = {100, 200, 300};
        for (int i = 0; i < 3; ++i)
            rows[i] = hubtest::Rect(s, "riga", column->gameObject(), {800, heights[i]}).gameObject();
        layout = column->gameObject()->AddComponent<VerticalAndCenterLayoutScript>();
    });
    HeadlessLoop::RunFrames(2);
    EXPECT_EQ(layout->completedLayouts(), 0) << "a frame, the stacking, another frame, the centring";
    EXPECT_EQ(column->height(), 750 + 100) << "the stacked height plus offsetTopBottomY";
    EXPECT_EQ(column->anchoredPosition().y, -750);
    HeadlessLoop::RunFrames(1);
    EXPECT_EQ(layout->completedLayouts(), 1);
    // total = 600 + 2 × 50 = 700: the children spread from +350 down.
    EXPECT_EQ(LocalY(rows[0]), 300);
    EXPECT_EQ(LocalY(rows[1]), 100);
    EXPECT_EQ(LocalY(rows[2]), -200);

    // Rows rebuilt: SpawnerContent lays the column out again.
    GameObject::Destroy(rows[2]);
    HeadlessLoop::RunFrames(1);
    layout->SpawnerContent();
    HeadlessLoop::RunFrames(3);
    EXPECT_EQ(column->height(), 400 + 100);
    EXPECT_EQ(LocalY(rows[0]), 125) << "total 350: from +175 down";
}

TEST(ColumnLayout, AnEmptyColumnGetsTheMarginsOnlyAndSitsAtZero) {
    RectTransform* column = nullptr;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
        column = &hubtest::Rect(s, "Content", canvas, {900, 500}, {0, 300});
        column->gameObject()->AddComponent<VerticalAndCenterLayoutScript>();
    });
    HeadlessLoop::RunFrames(3);
    EXPECT_EQ(column->height(), 100);
    EXPECT_EQ(column->anchoredPosition().y, 0);
}

TEST(ColumnLayout, TheParentColumnEndsPinnedAtTheTopAndThePlainColumnOnlyStacks) {
    RectTransform* parentColumn = nullptr;
    RectTransform* plain = nullptr;
    GameObject* plainRow = nullptr;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
        parentColumn = &hubtest::Rect(s, "ContentParent", canvas, {900, 10});
        hubtest::Rect(s, "riga", parentColumn->gameObject(), {800, 400});
        parentColumn->gameObject()->AddComponent<VerticalAndCenterLayoutParentScript>();
        plain = &hubtest::Rect(s, "ContentPlain", canvas, {900, 10});
        plainRow = hubtest::Rect(s, "riga", plain->gameObject(), {800, 200}).gameObject();
        plain->gameObject()->AddComponent<VerticalLayoutScript>();
    });
    HeadlessLoop::RunFor(0.35);
    EXPECT_EQ(plain->anchoredPosition().y, -250);
    EXPECT_EQ(plain->height(), 10) << "the plain column keeps its size";
    EXPECT_EQ(RectTransform::Of(plainRow)->anchoredPosition().y, -250);
    HeadlessLoop::RunFor(0.6);
    EXPECT_EQ(parentColumn->height(), 450 + 100);
    HeadlessLoop::RunFor(0.5);
    EXPECT_EQ(parentColumn->pivot(), Vector2(0.5f, 1));
    EXPECT_EQ(parentColumn->anchoredPosition(), Vector2(0, 867.5f));
}

namespace {
struct Pager {
    ScrollRect* scroll = nullptr;
    ScrollRectHorizontalHomeScript* pager = nullptr;
    Image* dots[3] = {};
    RectTransform* pages[3] = {};
};

Pager MakePager(int pageCount) {
    Pager p;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
        RectTransform& view = hubtest::Rect(s, "ScrollView", canvas, {1080, 1600});
        RectTransform& content = hubtest::Rect(s, "Content", view.gameObject(), {1080.0f * pageCount, 1600});
        for (int i = 0; i < pageCount; ++i)
            p.pages[i] = &hubtest::Rect(s, "Pagina", content.gameObject(), {1080, 1500 + 200.0f * i});
        p.scroll = view.gameObject()->AddComponent<ScrollRect>();
        p.scroll->content = &content;
        p.scroll->vertical = false;
        p.scroll->inertia = false;
        p.pager = view.gameObject()->AddComponent<ScrollRectHorizontalHomeScript>();
        p.pager->content = &content;
        for (int i = 0; i < pageCount; ++i) {
            p.dots[i] = hubtest::Rect(s, "Punto", canvas, {30, 30}).gameObject()->AddComponent<Image>();
            p.pager->imgsScrollBar.push_back(p.dots[i]);
            p.pager->contents.push_back(p.pages[i]);
        }
    });
    HeadlessLoop::RunFrames(1);
    return p;
}
}  // namespace

TEST(ScrollRectHorizontalHome, SnapsTowardsTheSwipeAndMarksThePage) {
    Pager p = MakePager(3);
    EXPECT_EQ(p.pager->currentPageIndex, 0);
    EXPECT_EQ(p.dots[0]->color, p.pager->colorEnable);
    EXPECT_EQ(p.dots[1]->color, p.pager->colorDisable);
    EXPECT_EQ(p.pager->content->height(), 1735) << "at least 1735 tall";

    struct Case {
        float from, velocityX, target;
        int page;
    };
    // d = 0.5; velocity ≤ 0 rounds up past a quarter page, a rightward fling rounds down.
    for (const Case& c : {Case{0.3f, 0, 0.5f, 1}, Case{0.2f, 0, 0, 0}, Case{0.7f, 0, 0.5f, 1},
                          Case{0.8f, 0, 1, 2}, Case{0.7f, 50, 0.5f, 1}, Case{0.8f, 50, 1, 2}}) {
        p.scroll->SetHorizontalNormalizedPosition(c.from);
        p.scroll->SetVelocity({c.velocityX, 0});
        p.pager->OnDragEnd();
        HeadlessLoop::RunFor(0.3);
        EXPECT_NEAR(p.scroll->horizontalNormalizedPosition(), c.target, 1e-4) << "from " << c.from;
        EXPECT_EQ(p.pager->currentPageIndex, c.page) << "from " << c.from;
        EXPECT_EQ(p.dots[c.page]->color, p.pager->colorEnable);
    }
    EXPECT_EQ(p.pager->content->height(), 1900) << "page 2 is 1900 tall";
}

TEST(ScrollRectHorizontalHome, DragsEndingAtAnEndOrOnASinglePageDoNotSnap) {
    Pager p = MakePager(3);
    p.scroll->SetHorizontalNormalizedPosition(1);
    p.pager->OnDragEnd();
    HeadlessLoop::RunFor(0.3);
    EXPECT_EQ(p.scroll->horizontalNormalizedPosition(), 1);
    EXPECT_EQ(p.pager->currentPageIndex, 0) << "no snap, no page change";

    Pager single = MakePager(1);
    single.scroll->SetHorizontalNormalizedPosition(0.5f);
    single.pager->OnDragEnd();  // one page has nowhere to snap to
    HeadlessLoop::RunFor(0.3);
    EXPECT_EQ(single.pager->currentPageIndex, 0);
}

TEST(PageSwiperHome, ASwipeOfAFifthOfTheScreenChangesPageAShorterOneReturns) {
    PageSwiperHomeScript* swiper = nullptr;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
        swiper = hubtest::Rect(s, "Pagine", canvas, {1080 * 3, 1920})
                     .gameObject()
                     ->AddComponent<PageSwiperHomeScript>();
    });
    HeadlessLoop::RunFrames(1);
    const float x0 = swiper->transform().position().x;
    PointerEventData e;
    e.pressPosition = {800, 900};
    e.position = {700, 900};
    swiper->OnDrag(e);
    EXPECT_EQ(swiper->transform().position().x, x0 - 100) << "follows the finger";
    swiper->OnEndDrag(e);  // 100 of 1080: under 20 %
    EXPECT_EQ(swiper->transform().position().x, x0);
    e.position = {800 - 216, 900};  // exactly 20 %
    swiper->OnEndDrag(e);
    EXPECT_EQ(swiper->transform().position().x, x0 - Screen::width);
    e.position = {800 + 400, 900};
    swiper->OnEndDrag(e);
    EXPECT_EQ(swiper->transform().position().x, x0);
}

TEST(ScrollRectScript, ButtonsStayLockedUntilTheViewIsScrolledToTheBottom) {
    ScrollRect* scroll = nullptr;
    ScrollRectScript* gate = nullptr;
    Button* accept = nullptr;
    Text* locked = nullptr;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
        RectTransform& view = hubtest::Rect(s, "ScrollView", canvas, {1000, 800});
        RectTransform& content = hubtest::Rect(s, "Content", view.gameObject(), {1000, 3000});
        scroll = view.gameObject()->AddComponent<ScrollRect>();
        scroll->content = &content;
        scroll->horizontal = false;
        accept = hubtest::Rect(s, "btnAccetta", canvas, {400, 120}).gameObject()->AddComponent<Button>();
        locked = hubtest::Rect(s, "lblBloccato", accept->gameObject(), {400, 120})
                     .gameObject()
                     ->AddComponent<Text>();
        locked->gameObject()->SetActive(false);
        gate = view.gameObject()->AddComponent<ScrollRectScript>();
        gate->isStartDisableBtn01 = true;
        gate->btn01 = accept;
        gate->lblBtn01Disable = locked;
        gate->txtBtn01Disable = "Scorri fino in fondo";
    });
    HeadlessLoop::RunFrames(1);
    EXPECT_FALSE(accept->interactable());
    EXPECT_TRUE(locked->gameObject()->activeSelf());
    EXPECT_EQ(locked->text(), "Scorri fino in fondo");
    PointerEventData e;
    scroll->SetVerticalNormalizedPosition(0.4f);
    gate->OnEndDrag(e);
    EXPECT_FALSE(accept->interactable()) << "not at the bottom yet";
    scroll->SetVerticalNormalizedPosition(0);
    gate->OnEndDrag(e);
    EXPECT_TRUE(accept->interactable());
    EXPECT_FALSE(locked->gameObject()->activeSelf());
}
