// The hub's own columns, pagers and gated scroll views.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hub/PageSwiperHomeScript.h"
#include "hub/ScrollRectHorizontalHomeScript.h"
#include "hub/ScrollRectScript.h"
#include "hub/VerticalAndCenterLayoutScript.h"
#include "tests/hub/HubTestScene.h"

namespace {
// Checks the hub's layout and paging scripts by building small canvases, stepping frames and
// comparing positions with numbers worked out by hand. Columns spread their work over several
// frames, so the tests run enough of them before reading a final result; PlaceOf and
// ExpectStackedAndCentred then capture and judge a whole column at once. The pager, swiper and
// scroll gate tests set a scroll position or a pointer event and call the drag handlers directly.
// LocalY gives the height of a row's centre within its column, as the rows have centred pivots.
float LocalY(GameObject* o) {
    return o->transform().localPosition.y;
}
}  // namespace

TEST(ColumnLayout, StacksWithTheGapSizesTheColumnAndCentresTheChildren) {
    RectTransform* column = nullptr;
    GameObject* rows[3] = {};
    VerticalAndCenterLayoutScript* layout = nullptr;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
        column = &hubtest::Rect(s, "Content", canvas, {900, 10}, {0, 120});
        const float heights[3] = {100, 200, 300};
        for (int i = 0; i < 3; ++i)
            rows[i] = hubtest::Rect(s, "riga", column->gameObject(), {800, heights[i]}).gameObject();
        layout = column->gameObject()->AddComponent<VerticalAndCenterLayoutScript>();
    });
    // Two frames end between the stacking and the centring: the height is already final, but
    // completedLayouts counts a pass only once its rows are centred.
    HeadlessLoop::RunFrames(2);
    EXPECT_EQ(layout->completedLayouts(), 0) << "a frame, the stacking, another frame, the centring";
    // The column's height counts one gap for every row, 600 + 3 × 50 = 750, while the centring
    // below counts only the gaps between rows, so the two totals differ by 50.
    EXPECT_EQ(column->height(), 750 + 100) << "the stacked height plus offsetTopBottomY";
    EXPECT_EQ(column->anchoredPosition().y, 120) << "the column keeps its place and grows around it";
    HeadlessLoop::RunFrames(1);
    EXPECT_EQ(layout->completedLayouts(), 1);
    // total = 600 + 2 × 50 = 700: the children spread from +350 down.
    EXPECT_EQ(LocalY(rows[0]), 300);
    // Each centre lies half a height below its row's top. The first top is 350, giving 350 - 50 =
    // 300; the second is 350 - 100 - 50 = 200, giving 100; the third is 200 - 200 - 50 = -50,
    // giving -200.
    EXPECT_EQ(LocalY(rows[1]), 100);
    EXPECT_EQ(LocalY(rows[2]), -200);

    // Rows rebuilt: SpawnerContent lays the column out again.
    GameObject::Destroy(rows[2]);
    // Destroy takes effect as a frame ends, so one must pass before the column is laid out, or the
    // dying row could still be counted.
    HeadlessLoop::RunFrames(1);
    layout->SpawnerContent();
    HeadlessLoop::RunFrames(3);
    EXPECT_EQ(column->height(), 400 + 100);
    EXPECT_EQ(LocalY(rows[0]), 125) << "total 350: from +175 down";
}

// With no rows there is no gap to count either, so the height falls from 500 to the margin of 100;
// the column shrinks around its centred pivot and y stays at 300.
TEST(ColumnLayout, AnEmptyColumnGetsTheMarginsOnlyAndKeepsItsPlace) {
    RectTransform* column = nullptr;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
        column = &hubtest::Rect(s, "Content", canvas, {900, 500}, {0, 300});
        column->gameObject()->AddComponent<VerticalAndCenterLayoutScript>();
    });
    HeadlessLoop::RunFrames(3);
    EXPECT_EQ(column->height(), 100);
    EXPECT_EQ(column->anchoredPosition().y, 300);
}

namespace {
// Where a column and its rows are on the canvas, to compare one layout with the next.
struct ColumnPlace {
    Rect column;
    std::vector<Rect> rows;
    // The comparison of floats is exact: a pass that shifts a row by a rounding error counts as a
    // change.
    bool operator==(const ColumnPlace&) const = default;
};

// GoogleTest finds this through the argument's namespace and prints both places when a comparison
// fails, so it has to stay beside the type.
void PrintTo(const ColumnPlace& p, std::ostream* os) {
    *os << "column y " << p.column.y << " h " << p.column.height << ", rows";
    for (const Rect& r : p.rows) *os << " [" << r.y << ", " << r.yMax() << "]";
}

// Rows are taken in child order, which the stacking check relies on: the first child must be the
// topmost row. Each child needs a RectTransform.
ColumnPlace PlaceOf(RectTransform* column) {
    ColumnPlace place{column->canvasRect(), {}};
    for (const auto& row : column->gameObject()->children())
        place.rows.push_back(RectTransform::Of(row.get())->canvasRect());
    return place;
}

// The rows stand one under the other `gap` apart, and as a block they are centred on the column.
void ExpectStackedAndCentred(const ColumnPlace& p, float gap, const std::string& what) {
    // Guards the front and back calls below. A failed ASSERT in a helper ends only the helper, so
    // the calling test goes on.
    ASSERT_FALSE(p.rows.empty());
    for (size_t i = 0; i + 1 < p.rows.size(); ++i)
        EXPECT_NEAR(p.rows[i].yMin() - p.rows[i + 1].yMax(), gap, 1e-3)
            << what << ", rows " << i << " and " << i + 1;
    const float middle = (p.rows.front().yMax() + p.rows.back().yMin()) * 0.5f;
    EXPECT_NEAR(middle, p.column.y + p.column.height * 0.5f, 1e-3) << what;
}
}  // namespace

TEST(ColumnLayout, LayingOutAgainChangesNothingAndARowThatGrowsIsFollowed) {
    // A notice's box in the middle of its card, and a list pinned by its top edge (a scroll view's
    // content): both keep their place, whatever the rows do.
    struct Case {
        const char* name;
        Vector2 pivot;
    };
    for (const Case& c : {Case{"centred box", Vector2(0.5f)}, Case{"pinned by its top", Vector2(0.5f, 1)}}) {
        RectTransform* column = nullptr;
        GameObject* rows[3] = {};
        VerticalAndCenterLayoutScript* layout = nullptr;
        hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
            RectTransform& card = hubtest::Rect(s, "Card", canvas, {980, 1500}, {0, 60});
            column = &hubtest::Rect(s, "ContentRect", card.gameObject(), {900, 1200}, {0, 80});
            column->SetPivot(c.pivot);
            // Rows as a list builds them: at their template's height, measured later.
            for (int i = 0; i < 3; ++i)
                rows[i] = hubtest::Rect(s, "riga", column->gameObject(), {800, 80}).gameObject();
            layout = column->gameObject()->AddComponent<VerticalAndCenterLayoutScript>();
            layout->offsetVertical = 30;
        });
        const Vector2 home = column->anchoredPosition();
        HeadlessLoop::RunFrames(3);
        ASSERT_EQ(layout->completedLayouts(), 1) << c.name;
        const ColumnPlace first = PlaceOf(column);
        ExpectStackedAndCentred(first, 30, c.name);

        layout->SpawnerContent();
        HeadlessLoop::RunFrames(3);
        EXPECT_EQ(layout->completedLayouts(), 2) << c.name;
        EXPECT_EQ(PlaceOf(column), first) << c.name << ": a second pass over the same rows moved something";
        EXPECT_EQ(column->anchoredPosition(), home) << c.name;
        // followedChanges counts the passes the column makes by itself; those asked for through
        // SpawnerContent must not raise it.
        EXPECT_EQ(layout->followedChanges(), 0) << c.name;

        // The rows measure themselves: no new SpawnerContent, the column follows in that frame.
        const float measured[3] = {120, 480, 62};
        for (int i = 0; i < 3; ++i)
            RectTransform::Of(rows[i])->SetSizeWithCurrentAnchors(Axis::Vertical, measured[i]);
        HeadlessLoop::RunFrames(1);
        EXPECT_EQ(layout->followedChanges(), 1) << c.name;
        const ColumnPlace grown = PlaceOf(column);
        ExpectStackedAndCentred(grown, 30, c.name + std::string(", measured"));
        // The rows add up to 120 + 480 + 62 = 662; with a gap of 30 for each of the three and the
        // margin of 100 the column is 852 tall.
        EXPECT_EQ(column->height(), 662 + 3 * 30 + 100) << c.name;
        EXPECT_EQ(column->anchoredPosition(), home) << c.name;
        HeadlessLoop::RunFrames(5);
        EXPECT_EQ(layout->followedChanges(), 1) << c.name << ": nothing changed since";
        EXPECT_EQ(PlaceOf(column), grown) << c.name;

        // A row that folds back (a FAQ entry closing) is followed the same way.
        RectTransform::Of(rows[1])->SetSizeWithCurrentAnchors(Axis::Vertical, 200);
        HeadlessLoop::RunFrames(1);
        ExpectStackedAndCentred(PlaceOf(column), 30, c.name + std::string(", folded"));
        EXPECT_EQ(column->anchoredPosition(), home) << c.name;
    }
}

TEST(ColumnLayout, AListLaidOutAgainInItsScrollViewStaysWhereTheViewHoldsIt) {
    // A list screen: the column is the scroll view's content; a FAQ entry folding lays it out again.
    RectTransform* column = nullptr;
    VerticalAndCenterLayoutScript* layout = nullptr;
    hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
        RectTransform& view = hubtest::Rect(s, "ScrollView", canvas, {1080, 1300});
        RectTransform& viewport = hubtest::Rect(s, "Viewport", view.gameObject(), {1080, 1300});
        column = &hubtest::Rect(s, "Content", viewport.gameObject(), {1000, 800});
        // Anchored to the viewport's top with a centred pivot: y -400 puts the upper edge of the
        // 800 tall column exactly on the viewport's.
        column->Setup({0.5f, 1}, {0.5f, 1}, Vector2(0.5f), {0, -400}, {1000, 800});
        for (float height : {400.f, 650.f, 650.f, 300.f})
            hubtest::Rect(s, "riga", column->gameObject(), {940, height});
        auto* scroll = view.gameObject()->AddComponent<ScrollRect>();
        scroll->content = column;
        scroll->viewport = &viewport;
        scroll->horizontal = false;
        layout = column->gameObject()->AddComponent<VerticalAndCenterLayoutScript>();
        layout->offsetVertical = 30;
    });
    // The rows need 2000 + 4 × 30 + 100 = 2220 against a viewport of 1300, so there is something
    // to scroll; two seconds let layout and scroll view come to rest before the reference is
    // taken.
    HeadlessLoop::RunFor(2);
    const ColumnPlace settled = PlaceOf(column);
    EXPECT_NEAR(settled.column.yMax(), column->ParentRect().yMax(), 0.01) << "the list starts at the top";
    // Every pass is compared with the same settled place, so a small shift repeated by each pass
    // would add up and show.
    for (int pass = 0; pass < 3; ++pass) {
        layout->SpawnerContent();
        HeadlessLoop::RunFrames(3);
        EXPECT_EQ(PlaceOf(column), settled) << "pass " << pass << " moved the list";
    }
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
    // The checks follow the scripts' timing: the plain column is done by 0.35 seconds, the parent
    // column has its height by 0.95 and its top pivot by 1.45. Shorter runs could meet a layout
    // still under way.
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
// The scene owns the objects pointed to, so a Pager is good only as long as its scene. The arrays
// have room for three pages, and slots past the page count stay null.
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
        // Without inertia the view does not glide on by itself, so the place where it ends is the
        // pager's doing.
        p.scroll->inertia = false;
        p.pager = view.gameObject()->AddComponent<ScrollRectHorizontalHomeScript>();
        p.pager->content = &content;
        // Dot i belongs to page i: both lists must be filled in the same order, as one page index
        // serves both.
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

    // Three pages rest at 0, 0.5 and 1. From 0.3 the nearest is 0.5 and from 0.2 it is 0; 0.7 goes
    // to 0.5 and 0.8 to 1, at rest as well as with a velocity of 50.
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
    // At 1 the view already rests on the last page. The index stays at 0 because the scroll
    // position was set directly and no snap followed to update it.
    p.pager->OnDragEnd();
    HeadlessLoop::RunFor(0.3);
    EXPECT_EQ(p.scroll->horizontalNormalizedPosition(), 1);
    EXPECT_EQ(p.pager->currentPageIndex, 0) << "no snap, no page change";

    // Page positions lie 1 / (pages - 1) apart, which is 0.5 for three pages; for one page that
    // would divide by zero, so the case has to be handled apart.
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
    // 216 / 1080 = 0.2, so the limit itself counts as a swipe. No frame runs between the call and
    // the check: the page changes at once, by one screen width.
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
    // In a vertical scroll view 1 is the top and 0 the bottom. The test ends a drag after each
    // move because that is when the gate looks at the position.
    scroll->SetVerticalNormalizedPosition(0.4f);
    gate->OnEndDrag(e);
    EXPECT_FALSE(accept->interactable()) << "not at the bottom yet";
    scroll->SetVerticalNormalizedPosition(0);
    gate->OnEndDrag(e);
    EXPECT_TRUE(accept->interactable());
    EXPECT_FALSE(locked->gameObject()->activeSelf());
}

TEST(ScrollRectScript, ShownAgainATallContentGlidesInFromBelowAShortOneGoesToTheTop) {
    // The view is 1200 tall, so 900 counts as short and 2400 as tall. The wait depends on the name
    // of the view's grandparent: the third case waits a whole second instead of half.
    struct Case {
        float height;
        const char* grandparent;
        double wait;
        bool glides;
    };
    for (const Case& c : {Case{900, "pnlAssistenza", 0.5, false}, Case{2400, "pnlAssistenza", 0.5, true},
                          Case{2400, "10.5.1PnlContenutoSpeciale (Script)_10.7.1", 1.0, true}}) {
        SCOPED_TRACE(c.grandparent);
        ScrollRect* scroll = nullptr;
        RectTransform* content = nullptr;
        hubtest::CanvasScene([&](Scene& s, GameObject* canvas) {
            GameObject* outer = hubtest::Rect(s, c.grandparent, canvas, {1080, 1920}).gameObject();
            GameObject* middle = hubtest::Rect(s, "Corpo", outer, {1080, 1600}).gameObject();
            RectTransform& view = hubtest::Rect(s, "ScrollView", middle, {1000, 1200});
            content = &hubtest::Rect(s, "Content", view.gameObject(), {1000, c.height}, {0, 100});
            scroll = view.gameObject()->AddComponent<ScrollRect>();
            scroll->content = content;
            scroll->horizontal = false;
            // Unrestricted movement keeps the scroll view from pulling the content back to its
            // edges, so y 100 lasts through the wait.
            scroll->movementType = ScrollRect::MovementType::Unrestricted;
            scroll->verticalScrollbar = hubtest::Rect(s, "Scrollbar", view.gameObject(), {20, 1200})
                                            .gameObject()
                                            ->AddComponent<Scrollbar>();
            view.gameObject()->AddComponent<ScrollRectScript>();
            // Hidden while the scene is built, so that the showing under test is the SetActive
            // below, right where the clock is read.
            view.gameObject()->SetActive(false);
        });
        GameObject* view = scroll->gameObject();
        view->SetActive(true);
        const double shown = Time::time;
        // This stops 0.05 seconds short of the wait and the next run ends 0.05 past it, so the
        // start is pinned to a tenth of a second.
        HeadlessLoop::RunFor(c.wait - 0.05);
        EXPECT_EQ(content->anchoredPosition().y, 100) << "nothing happens during the wait";
        HeadlessLoop::RunFor(0.1);
        if (c.glides) {
            EXPECT_LT(content->anchoredPosition().y, 100);
            EXPECT_GE(content->anchoredPosition().y, 100 - 250);
            hubtest::RunUntil([&] { return content->anchoredPosition().y == 100; });
            // Wait and glide together take 0.5 + 0.5 = 1 second, or 1 + 0.5 = 1.5 in the third
            // case, give or take three frames. Had RunUntil given up at its limit of 10 seconds,
            // this would fail too.
            EXPECT_NEAR(Time::time - shown, c.wait + 0.5, 3 * hubtest::kFrame);
        } else {
            // The scrollbar sent to 1 rests the short content where the view puts it, at once.
            EXPECT_EQ(content->anchoredPosition().y, 0);
            HeadlessLoop::RunFor(0.6);
            EXPECT_EQ(content->anchoredPosition().y, 0) << "and it does not glide";
        }
    }
}
