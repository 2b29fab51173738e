/*
 * Sends simulated touches through the event system and checks which objects hear which pointer
 * events, in what order. Probe components write their events to one shared list, which a case
 * compares whole, so an extra or missing event fails as well. Button cases count clicks instead.
 * Touch positions are screen pixels taken from the objects' rects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {
// One list serves every probe, so the order across objects is kept. It outlives a case, so the
// fixture clears it, and a case with several gestures clears it in between.
std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

// Records every pointer event it gets.
class Probe : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
              public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { Events().push_back(gameObject()->name + " down"); }
    void OnPointerUp(PointerEventData&) override { Events().push_back(gameObject()->name + " up"); }
    void OnPointerClick(PointerEventData&) override { Events().push_back(gameObject()->name + " click"); }
    void OnBeginDrag(PointerEventData&) override { Events().push_back(gameObject()->name + " begin"); }
    // Moves are kept out of the shared list, so expected lists do not depend on how many there
    // were. The delta is that of the latest move only.
    void OnDrag(PointerEventData& e) override { lastDelta = e.delta; ++drags; }
    void OnEndDrag(PointerEventData&) override { Events().push_back(gameObject()->name + " end"); }
    Vector2 lastDelta{0};
    int drags = 0;
};

class PointerEvents : public testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        canvas = MakeCanvasScene();
        scene = canvas->scene();
        root = canvas->gameObject();
    }
    Canvas* canvas = nullptr;
    Scene* scene = nullptr;
    GameObject* root = nullptr;
};

TEST_F(PointerEvents, ClickIsDownAndUpOnTheSameObjectWithoutDrag) {
    Image* a = MakeImage(*scene, "a", root, {-200, 0}, {200, 200});
    Image* b = MakeImage(*scene, "b", root, {200, 0}, {200, 200});
    a->gameObject()->AddComponent<Probe>();
    b->gameObject()->AddComponent<Probe>();
    const Vector2 pa = a->rectTransform().screenCenter(), pb = b->rectTransform().screenCenter();

    Tap(pa);
    EXPECT_EQ(Events(), (std::vector<std::string>{"a down", "a up", "a click"}));

    Events().clear();
    Press(pa);
    MoveTo(pb);  // slide off onto another object and let go there
    Release(pb);
    // The pressed object keeps the gesture to its end: b has a probe too but hears nothing, even
    // though the finger lifts over it. The release is reported before the end of the drag.
    EXPECT_EQ(Events(), (std::vector<std::string>{"a down", "a begin", "a up", "a end"}))
        << "a moved press drags its own object and never clicks";

    Events().clear();
    Press(pa);
    MoveTo(pa + Vector2(4, 0));  // under the drag threshold
    Release(pa + Vector2(4, 0));
    EXPECT_EQ(Events(), (std::vector<std::string>{"a down", "a up", "a click"}));
}

TEST_F(PointerEvents, EventsBubbleToTheNearestHandler) {
    GameObject* card = MakeUi(*scene, "card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    card->AddComponent<Probe>();
    // Neither the label nor its image handles presses, so the events climb to the card, the
    // nearest parent that does. The card has no image of its own.
    Image* label = MakeImage(*scene, "label", card, {0, 0}, {100, 50});
    Tap(label->rectTransform().screenCenter());
    EXPECT_EQ(Events(), (std::vector<std::string>{"card down", "card up", "card click"}));
}

TEST_F(PointerEvents, ButtonInsideAScrollViewLosesItsClickWhenDragged) {
    GameObject* view = MakeUi(*scene, "view", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // The content is 2000 high in a view of 600, which leaves it room to scroll under the drag
    // below.
    GameObject* content = MakeUi(*scene, "content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000});
    scroll->content = RectTransform::Of(content);
    scroll->horizontal = false;
    Image* btnImage = MakeImage(*scene, "btn", content, {0, 800}, {300, 100});
    auto* button = btnImage->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    UiFrames();

    const Vector2 p = btnImage->rectTransform().screenCenter();
    Tap(p);
    EXPECT_EQ(clicks, 1);

    // The button has the press, but the drag belongs to the scroll view around it. Once the drag
    // starts the button must let go of the press, so the release neither clicks nor leaves it
    // looking held.
    Drag(p, p + Vector2(0, 200));
    EXPECT_EQ(clicks, 1) << "the drag went to the scroll view and cancelled the click";
    EXPECT_GT(RectTransform::Of(content)->anchoredPosition().y, 100);
    EXPECT_FALSE(button->isPointerDown());
}

TEST_F(PointerEvents, ButtonsObeyInteractableAndGroups) {
    Image* img = MakeImage(*scene, "btn", root, {0, 0}, {200, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    // Placed on the canvas object, two levels of meaning apart from the button's own flag: both
    // must allow interaction for a tap to count.
    auto* group = root->AddComponent<CanvasGroup>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    const Vector2 p = img->rectTransform().screenCenter();

    button->SetInteractable(false);
    Tap(p);
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    group->interactable = false;
    Tap(p);
    EXPECT_EQ(clicks, 0) << "a locked canvas group above locks the button";
    group->interactable = true;
    Tap(p);
    EXPECT_EQ(clicks, 1);

    // The transition tints the graphic while it is disabled.
    button->colors.fadeDuration = 0;
    button->SetInteractable(false);
    UiFrames();
    EXPECT_EQ(img->tint, button->colors.disabledColor);
    button->SetInteractable(true);
    UiFrames();
    EXPECT_EQ(img->tint, button->colors.normalColor);

    // A listener may deactivate the button; nothing else reaches it in that frame.
    button->onClick.AddListener([&] { img->gameObject()->SetActive(false); });
    // Both listeners run on this tap: the first counts it, the second turns the object off. The
    // next tap at the same place finds no button, so the count stays at 2.
    Tap(p);
    EXPECT_EQ(clicks, 2);
    Tap(p);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEvents, DragDeltasAndThresholdScaleWithTheScreen) {
    // Replaces the fixture's scene with one on a half-size screen. `root` still points to the
    // earlier scene, so this case goes through the new canvas.
    canvas = MakeCanvasScene(540, 960);
    scene = canvas->scene();
    Image* img = MakeImage(*scene, "pad", canvas->gameObject(), {0, 0}, {800, 800});
    auto* probe = img->gameObject()->AddComponent<Probe>();
    auto& es = scene->GetSystem<EventSystem>();
    EXPECT_FLOAT_EQ(es.ScreenDragThreshold(), 5);
    const Vector2 p = img->rectTransform().screenCenter();
    Press(p);
    // Six pixels pass the threshold of 5 and start the drag.
    MoveTo(p + Vector2(6, 0));
    EXPECT_EQ(Events().back(), "pad begin");
    MoveTo(p + Vector2(16, 3));
    // Measured from the previous position, not from the press: (16, 3) - (6, 0) = (10, 3), in
    // screen pixels.
    EXPECT_EQ(probe->lastDelta, Vector2(10, 3));
    ASSERT_NE(es.PointerData(0), nullptr);
    EXPECT_TRUE(es.PointerData(0)->dragging);
    EXPECT_TRUE(es.IsPointerOverGameObject());
    Release(p + Vector2(16, 3));
    // Pointer data lasts only as long as the touch, so callers must expect null after the release.
    EXPECT_EQ(es.PointerData(0), nullptr);
}

TEST_F(PointerEvents, TwoFingersAreIndependent) {
    Image* a = MakeImage(*scene, "a", root, {-300, 0}, {200, 200});
    Image* b = MakeImage(*scene, "b", root, {300, 0}, {200, 200});
    a->gameObject()->AddComponent<Probe>();
    b->gameObject()->AddComponent<Probe>();
    Input::InjectTouch(1, TouchPhase::Began, a->rectTransform().screenCenter());
    Input::InjectTouch(2, TouchPhase::Began, b->rectTransform().screenCenter());
    UiFrames();
    Input::InjectTouch(2, TouchPhase::Ended, b->rectTransform().screenCenter());
    Input::InjectTouch(1, TouchPhase::Cancelled, a->rectTransform().screenCenter());
    UiFrames();
    // Finger 2 is lifted first in the injected order, yet a's release is listed first: within one
    // frame the order of the injections does not decide. Each finger keeps its own press, so b
    // still gets its click.
    EXPECT_EQ(Events(), (std::vector<std::string>{"a down", "b down", "a up", "b up", "b click"}))
        << "a cancelled touch releases without clicking";
}

TEST_F(PointerEvents, DestroyedPressTargetIsForgotten) {
    Image* a = MakeImage(*scene, "a", root, {0, 0}, {200, 200});
    a->gameObject()->AddComponent<Probe>();
    const Vector2 p = a->rectTransform().screenCenter();
    Press(p);
    GameObject::Destroy(a->gameObject());
    // Lets the destruction take effect while the finger is still down. The release then has no
    // target, and neither an up nor a click is recorded.
    UiFrames();
    Release(p);
    EXPECT_EQ(Events(), (std::vector<std::string>{"a down"}));
}
}  // namespace
