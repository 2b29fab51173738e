/*
 * Checks which UI object a touch at a screen point would reach, by comparing the name of the
 * topmost hit with the expected one. The fixture builds a new 1080 × 1920 canvas, the tests stack
 * images on it, and TopAt turns the event system's answer into a name. Stacking order,
 * switched-off objects, canvas groups, masks and a second canvas are changed in place and probed
 * again without running a frame, so a raycast has to reflect the scene as it stands at the call.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {
class Raycast : public testing::Test {
protected:
    void SetUp() override {
        canvas = MakeCanvasScene();
        scene = canvas->scene();
        root = canvas->gameObject();
    }
    // A miss comes back as the empty string, so it compares like a hit and needs no null check.
    // Objects in a test therefore need distinct, non-empty names.
    std::string TopAt(Vector2 p) {
        GameObject* o = scene->GetSystem<EventSystem>().RaycastTop(p);
        return o ? o->name : "";
    }
    Canvas* canvas = nullptr;
    Scene* scene = nullptr;
    GameObject* root = nullptr;
    const Vector2 centre{540, 960};
};

TEST_F(Raycast, LaterSiblingsAndDeeperChildrenAreOnTop) {
    // Both images cover x 340…740 and y 760…1160, so at the centre sibling order alone decides the
    // hit.
    Image* back = MakeImage(*scene, "back", root, {0, 0}, {400, 400});
    Image* front = MakeImage(*scene, "front", root, {0, 0}, {400, 400});
    EXPECT_EQ(TopAt(centre), "front");

    back->gameObject()->SetAsLastSibling();  // a panel moved to the top of the stack
    EXPECT_EQ(TopAt(centre), "back");

    MakeImage(*scene, "child", front->gameObject(), {0, 0}, {100, 100});
    EXPECT_EQ(TopAt(centre), "back") << "a child is drawn with its parent, below the later sibling";
    front->gameObject()->SetAsLastSibling();
    EXPECT_EQ(TopAt(centre), "child") << "children are drawn over their parent";
    // x = 690 is outside the 100-wide child (490…590) but still inside its 400-wide parent
    // (340…740).
    EXPECT_EQ(TopAt(centre + Vector2(150, 0)), "front");

    const auto all = scene->GetSystem<EventSystem>().RaycastAll(centre);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject->name, "child");
    EXPECT_EQ(all[1].gameObject->name, "front");
    EXPECT_EQ(all[2].gameObject->name, "back");
    EXPECT_EQ(TopAt({10, 10}), "") << "nothing there";
}

TEST_F(Raycast, SkipsWhatCannotBeHit) {
    MakeImage(*scene, "under", root, {0, 0}, {400, 400});
    Image* over = MakeImage(*scene, "over", root, {0, 0}, {400, 400});
    ASSERT_EQ(TopAt(centre), "over");

    // Each of these three switches is restored before the next is tried, so every miss has a
    // single cause.
    over->raycastTarget = false;
    EXPECT_EQ(TopAt(centre), "under");
    over->raycastTarget = true;

    over->gameObject()->SetActive(false);
    EXPECT_EQ(TopAt(centre), "under");
    over->gameObject()->SetActive(true);

    over->SetEnabled(false);
    EXPECT_EQ(TopAt(centre), "under");
    over->SetEnabled(true);

    // A transparent overlay still blocks (the home's button blocker is one).
    over->color = Color::Clear();
    EXPECT_EQ(TopAt(centre), "over");

    // An inactive parent hides the whole subtree.
    GameObject* holder = MakeUi(*scene, "holder", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The holder has no graphic of its own: when it goes inactive the hit falls to the transparent
    // image beneath.
    MakeImage(*scene, "deep", holder, {0, 0}, {50, 50});
    EXPECT_EQ(TopAt(centre), "deep");
    holder->SetActive(false);
    EXPECT_EQ(TopAt(centre), "over");
}

TEST_F(Raycast, CanvasGroupsBlockAndLock) {
    MakeImage(*scene, "under", root, {0, 0}, {400, 400});
    GameObject* panel = MakeUi(*scene, "panel", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* group = panel->AddComponent<CanvasGroup>();
    Image* btnImage = MakeImage(*scene, "btn", panel, {0, 0}, {200, 200});
    auto* button = btnImage->gameObject()->AddComponent<Button>();
    EXPECT_EQ(TopAt(centre), "btn");

    group->blocksRaycasts = false;
    EXPECT_EQ(TopAt(centre), "under") << "taps go through a group that does not block";
    group->blocksRaycasts = true;

    group->interactable = false;
    EXPECT_EQ(TopAt(centre), "btn") << "a locked group still catches taps";
    // interactable() is the button's own flag and is untouched by the group; IsInteractable() also
    // counts the enclosing groups.
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(button->IsInteractable());

    // An inner group that ignores its parents frees its subtree.
    auto* inner = btnImage->gameObject()->AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    EXPECT_TRUE(button->IsInteractable());
    group->alpha = 0.5f;
    // The outer 0.5 is cut off here, which leaves 1. Once the parents count again the two alphas
    // multiply: 0.5 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(btnImage->EffectiveAlpha(), 1.f);
    inner->ignoreParentGroups = false;
    inner->alpha = 0.5f;
    EXPECT_FLOAT_EQ(btnImage->EffectiveAlpha(), 0.25f);
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(Raycast, MasksClipHits) {
    // The view covers x 340…740 and y 860…1060. The image inside it reaches up to y 1460, so the
    // probe at y 1260 is on the image and off the mask.
    GameObject* view = MakeUi(*scene, "view", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    view->AddComponent<RectMask2D>();
    MakeImage(*scene, "tall", view, {0, 0}, {300, 1000});
    EXPECT_EQ(TopAt(centre), "tall");
    EXPECT_EQ(TopAt(centre + Vector2(0, 300)), "") << "outside the mask the content is not there";

    // Nested masks intersect.
    GameObject* inner = MakeUi(*scene, "inner", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 0}, {200, 800});
    auto* mask = inner->AddComponent<Mask>();
    mask->showMaskGraphic = false;
    MakeImage(*scene, "deep", inner, {0, 0}, {200, 800});
    // Both probes are inside the inner mask (x 590…790, y 560…1360); only y 1050 is also below the
    // outer mask's top edge at 1060.
    EXPECT_EQ(TopAt(centre + Vector2(150, 90)), "deep");
    EXPECT_EQ(TopAt(centre + Vector2(150, 150)), "");

    const auto list = canvas->DrawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[1].clipped);
    // The clip is the overlap of both masks: x from 590 to 740 gives 150, y from 860 to 1060 gives
    // 200.
    EXPECT_NEAR(list[1].clip.x, 590, 1e-3f);
    EXPECT_NEAR(list[1].clip.width, 150, 1e-3f);
    EXPECT_NEAR(list[1].clip.height, 200, 1e-3f);
}

TEST_F(Raycast, LaterCanvasesAndHigherSortingOrdersAreOnTop) {
    MakeImage(*scene, "first", root, {0, 0}, {400, 400});
    GameObject* second = scene->CreateObject("Canvas2");
    Canvas* c2 = second->AddComponent<Canvas>();
    MakeImage(*scene, "second", second, {0, 0}, {400, 400});
    EXPECT_EQ(TopAt(centre), "second");
    canvas->sortingOrder = 5;
    EXPECT_EQ(TopAt(centre), "first");
    // Disabled before the sorting order drops back to 0, where the second canvas would win again
    // if it still took hits.
    c2->SetEnabled(false);
    canvas->sortingOrder = 0;
    EXPECT_EQ(TopAt(centre), "first");
}
}  // namespace
