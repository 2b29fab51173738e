/*
 * Checks where layout groups, size fitters and layout elements place and size UI objects. Cases
 * add children to a column or a row, usually run frames so that a pending layout is carried out,
 * then read screen rects. Screen y grows upwards, so each item further down a column has a lower
 * yMax. Activation, sibling order and a child's size trigger a new layout by themselves, while the
 * cases that write a group's or fitter's fields after a layout call SetDirty.
 */
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {
// The column's corner at (100, 1800) and its 500 × 1000 size are the base of most expected
// numbers, which are left as sums to show each contribution.
class LayoutTest : public testing::Test {
protected:
    void SetUp() override {
        canvas = MakeCanvasScene();
        scene = canvas->scene();
        // A 500 × 1000 column whose top-left corner is at screen (100, 1800).
        column = MakeUi(*scene, "column", canvas->gameObject(), {0, 1}, {0, 1}, {0, 1}, {100, -120}, {500, 1000});
    }
    // Without a parent the child goes into the column. It starts centred there, so any other
    // position in a test is the layout's work.
    GameObject* Child(const char* name, Vector2 size, GameObject* parent = nullptr) {
        return MakeUi(*scene, name, parent ? parent : column, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    }
    static Rect R(GameObject* o) { return RectTransform::Of(o)->screenRect(); }
    Canvas* canvas = nullptr;
    Scene* scene = nullptr;
    GameObject* column = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom; four different values make a mix-up show in the
    // checks.
    group->padding = {10, 20, 30, 40};
    group->spacing = 5;
    // Without forced expansion the children stay packed together, and the free space is left for
    // the alignment to distribute.
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::UpperCenter;
    GameObject* a = Child("a", {100, 50});
    GameObject* b = Child("b", {200, 80});
    UiFrames();
    EXPECT_NEAR(R(a).yMax(), 1800 - 30, 1e-3f);
    EXPECT_NEAR(R(b).yMax(), 1800 - 30 - 50 - 5, 1e-3f);
    // Centred in the padded width: 10 + (470 - 100) / 2.
    EXPECT_NEAR(R(a).x, 100 + 10 + 185, 1e-3f);
    EXPECT_NEAR(R(b).x, 100 + 10 + 135, 1e-3f);
    // Height the group asks for: both paddings, both children and one gap, 205 in total, whatever
    // the column's real height.
    EXPECT_NEAR(group->preferredSize(Axis::Vertical), 30 + 50 + 5 + 80 + 40, 1e-3f);

    // Lower-right alignment pushes the stack to the bottom corner.
    group->childAlignment = TextAnchor::LowerRight;
    // Alignment was written as a plain field, so the group is told to lay out again.
    group->SetDirty();
    UiFrames();
    // The last child now rests on the bottom padding: the column ends at 800, so its lower edge is
    // at 840. Its right edge is at 600 - 20 = 580.
    EXPECT_NEAR(R(b).y, 1800 - 1000 + 40, 1e-3f);
    EXPECT_NEAR(R(b).xMax(), 100 + 500 - 20, 1e-3f);
}

TEST_F(LayoutTest, ControlledSizesExpandAndLayoutElementsOverride) {
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    // With control on, the group sets the children's sizes, and the 10 × 10 they were made with no
    // longer counts.
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = false;
    GameObject* a = Child("a", {10, 10});
    auto* ea = a->AddComponent<LayoutElement>();
    ea->preferredHeight = 100;
    GameObject* b = Child("b", {10, 10});
    auto* eb = b->AddComponent<LayoutElement>();
    eb->minHeight = 50;
    // Only this child is flexible. After 100 for the first and its own minimum of 50, the
    // remaining 850 goes to it: 50 + 850 = 900.
    eb->flexibleHeight = 1;
    GameObject* skipped = Child("skipped", {10, 10});
    // Left out of the layout altogether: it keeps its own size and takes no share of the 1000.
    skipped->AddComponent<LayoutElement>()->ignoreLayout = true;
    UiFrames();
    EXPECT_NEAR(R(a).width, 500, 1e-3f) << "expanded to the column's width";
    EXPECT_NEAR(R(a).height, 100, 1e-3f);
    EXPECT_NEAR(R(b).height, 900, 1e-3f) << "the flexible child takes what is left";
    EXPECT_NEAR(R(skipped).height, 10, 1e-3f);
}

TEST_F(LayoutTest, RebuildsWhenChildrenChange) {
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    GameObject* a = Child("a", {100, 50});
    GameObject* b = Child("b", {100, 50});
    UiFrames();
    EXPECT_NEAR(R(b).yMax(), 1800 - 50, 1e-3f);

    a->SetActive(false);
    UiFrames();
    EXPECT_NEAR(R(b).yMax(), 1800, 1e-3f) << "an inactive child leaves no gap";

    a->SetActive(true);
    // Stacking follows sibling order, so the two children trade places.
    b->SetAsFirstSibling();
    UiFrames();
    EXPECT_NEAR(R(b).yMax(), 1800, 1e-3f);
    EXPECT_NEAR(R(a).yMax(), 1800 - 50, 1e-3f);

    RectTransform::Of(b)->SetSizeDelta({100, 150});
    UiFrames();
    EXPECT_NEAR(R(a).yMax(), 1800 - 150, 1e-3f) << "a child's new size re-lays the column";

    // Positions written by hand stay until the layout is dirty again (disable and enable refreshes).
    RectTransform::Of(a)->SetAnchoredY(-900);
    UiFrames();
    EXPECT_NEAR(RectTransform::Of(a)->anchoredPosition().y, -900, 1e-3f);
    group->SetEnabled(false);
    group->SetEnabled(true);
    UiFrames();
    EXPECT_NEAR(R(a).yMax(), 1800 - 150, 1e-3f);
}

TEST_F(LayoutTest, HorizontalGroupAndContentSizeFitter) {
    // Anchor and pivot are both at the lower left, so the row grows right and up from the screen's
    // corner and the children's x can be checked from 0.
    GameObject* row = MakeUi(*scene, "row", canvas->gameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->padding = {5, 5, 5, 5};
    group->spacing = 10;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    auto* fitter = row->AddComponent<ContentSizeFitter>();
    // The fitter takes its size from the group on the same object: widths, gap and padding add up
    // to 180 across, while the height needs only the taller child, 80 + 10 = 90.
    fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    GameObject* a = Child("a", {100, 40}, row);
    GameObject* b = Child("b", {60, 80}, row);
    UiFrames();
    EXPECT_NEAR(R(row).width, 5 + 100 + 10 + 60 + 5, 1e-3f);
    EXPECT_NEAR(R(row).height, 5 + 80 + 5, 1e-3f);
    EXPECT_NEAR(R(a).x, 5, 1e-3f);
    EXPECT_NEAR(R(b).x, 5 + 100 + 10, 1e-3f);
}

TEST_F(LayoutTest, TextDrivesItsFitterAndWrapsAtItsWidth) {
    GameObject* label = Child("label", {200, 10});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(20);  // fallback metrics: 10 per character, lines 24 high
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    text->SetText("ciao");
    UiFrames();
    EXPECT_NEAR(R(label).height, 24, 1e-3f);
    // Twenty characters fit a line, and breaks fall between words: "una frase abbastanza" fills
    // exactly 20, "lunga da andare a" takes 17 as "capo" would make 22, and "capo" is left for a
    // third line.
    text->SetText("una frase abbastanza lunga da andare a capo");  // 43 characters in a 200 wide box
    UiFrames();
    EXPECT_NEAR(R(label).height, 24 * 3, 1e-3f);
    // The preferred width ignores wrapping: 43 × 10.
    EXPECT_NEAR(text->PreferredWidth(), 430, 1e-3f);

    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->SetDirty();
    UiFrames();
    EXPECT_NEAR(R(label).width, 430, 1e-3f);
    // Had the height been worked out at the old width of 200, it would still be 72.
    EXPECT_NEAR(R(label).height, 24, 1e-3f) << "widths first, then heights at the new width";
}

TEST_F(LayoutTest, ForceRebuildImmediate) {
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    Child("a", {100, 50});
    GameObject* b = Child("b", {100, 50});
    // Lays out the column inside the call, for code that must read positions before the next
    // frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(column));
    EXPECT_NEAR(R(b).yMax(), 1800 - 50, 1e-3f) << "no frame needed";
}
}  // namespace
