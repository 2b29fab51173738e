/*
 * Pins down the order of component hooks and the rules of the object tree. Recorder components
 * append a line for each hook to one shared log, and the tests compare that log after each action.
 * Scene building, activation and reparenting take effect at once, while Start and destruction wait
 * for a tick. Since the log is shared by the whole program, a test has to empty it before the part
 * it wants to measure.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/CoreTestSupport.h"

using Lines = std::vector<std::string>;

// Empties the shared log before each test, so lines left by another test or its scene are not
// counted.
class HookOrder : public testing::Test {
protected:
    void SetUp() override { HookLog().clear(); }
    // Returns the lines and leaves the log empty, so each comparison sees only what happened since
    // the last Take.
    Lines Take() { return std::exchange(HookLog(), {}); }
};

TEST_F(HookOrder, SceneBuildRunsAwakeAndEnableAfterFieldsAreSetThenStartBeforeFirstUpdate) {
    Recorder* parentRec = nullptr;
    SceneManager::LoadSceneNow("s", [&](Scene& scene) {
        GameObject* a = scene.CreateObject("a");
        parentRec = a->AddComponent<Recorder>();
        parentRec->label = "a";  // set after AddComponent: Awake must already see it
        GameObject* b = scene.CreateObject("b", a);
        AddRecorder(b, "b")->logFrames = true;
        parentRec->logFrames = true;
    });
    EXPECT_EQ(parentRec->seenInAwake, "a");
    EXPECT_EQ(Take(), (Lines{"Awake a", "OnEnable a", "Awake b", "OnEnable b"}));
    // A frame of 0.02 s is exactly one fixed step. With the usual 1/60 s the first frame would be
    // too short to run FixedUpdate.
    Engine::Tick(0.02f);
    EXPECT_EQ(Take(), (Lines{"Start a", "Start b", "FixedUpdate a", "FixedUpdate b", "Update a", "Update b",
                             "LateUpdate a", "LateUpdate b"}));
}

TEST_F(HookOrder, DisableParentFirstAndDestroyChildrenFirstAtEndOfFrame) {
    GameObject* a = nullptr;
    SceneManager::LoadSceneNow("s", [&](Scene& scene) {
        a = scene.CreateObject("a");
        AddRecorder(a, "a");
        AddRecorder(scene.CreateObject("b", a), "b");
    });
    Engine::Tick(kFrame);
    // Throws away the Awake, OnEnable and Start lines of the setup.
    Take();
    a->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"OnDisable a", "OnDisable b"}));
    a->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"OnEnable a", "OnEnable b"}));  // Awake and Start never again

    GameObject::Destroy(a);
    EXPECT_TRUE(Take().empty()) << "destroy waits for the end of the frame";
    EXPECT_NE(SceneManager::GetActiveScene()->FindPath("a/b"), nullptr);
    Engine::Tick(kFrame);
    // Disabling goes from parent to child, but destruction goes from child to parent, so a parent
    // still exists while its children's OnDestroy runs.
    EXPECT_EQ(Take(), (Lines{"OnDisable a", "OnDisable b", "OnDestroy b", "OnDestroy a"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->FindPath("a"), nullptr);
}

TEST_F(HookOrder, ComponentOnInactiveObjectWaitsForActivationForAwake) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    SceneManager::LoadSceneNow("s", [&](Scene& scene) {
        parent = scene.CreateObject("p");
        // Switched off before the child exists, so the recorder is added under an inactive parent
        // and Awake is held back.
        parent->SetActive(false);
        child = scene.CreateObject("c", parent);
        AddRecorder(child, "c");
    });
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    Engine::Tick(kFrame);
    EXPECT_TRUE(Take().empty()) << "no Start for a component that never woke";

    // Waking needs both the object and its parents active. Turning the child off first shows that
    // activating the parent alone is not enough.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(Take().empty()) << "the child is still inactive itself";
    child->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"Awake c", "OnEnable c"}));
    Engine::Tick(kFrame);
    EXPECT_EQ(Take(), (Lines{"Start c"}));
}

TEST_F(HookOrder, DisablingAComponentCallsOnDisableAndReenablingDoesNotStartAgain) {
    Recorder* r = nullptr;
    SceneManager::LoadSceneNow("s", [&](Scene& scene) { r = AddRecorder(scene.CreateObject("a"), "a"); });
    Engine::Tick(kFrame);
    Take();
    r->SetEnabled(false);
    EXPECT_FALSE(r->isActiveAndEnabled());
    r->SetEnabled(true);
    // This tick would run a second Start if enabling again had queued one.
    Engine::Tick(kFrame);
    EXPECT_EQ(Take(), (Lines{"OnDisable a", "OnEnable a"}));
}

TEST_F(HookOrder, ComponentAddedAtRunTimeWakesAtOnceAndStartsNextFrame) {
    GameObject* a = nullptr;
    SceneManager::LoadSceneNow("s", [&](Scene& scene) { a = scene.CreateObject("a"); });
    Engine::Tick(kFrame);
    // The scene is already built, so AddComponent runs Awake and OnEnable before AddRecorder can
    // set the label. Start comes in the next tick and sees it.
    AddRecorder(a, "late");
    EXPECT_EQ(Take(), (Lines{"Awake ", "OnEnable "}));  // label is set after AddComponent returns
    Engine::Tick(kFrame);
    EXPECT_EQ(Take(), (Lines{"Start late"}));
}

TEST_F(HookOrder, InstantiateRunsHooksAfterTheWholeTemplateIsBuilt) {
    SceneManager::LoadSceneNow("s", [](Scene&) {});
    Scene& scene = *SceneManager::GetActiveScene();
    Template row = [](Scene& s, GameObject* parent) {
        GameObject* root = s.CreateObject("row", parent);
        Recorder* r = root->AddComponent<Recorder>();
        AddRecorder(s.CreateObject("icon", root), "icon");
        // Set only after the child is made: Awake still sees "row", so no hook ran while the
        // template was being built.
        r->label = "row";
        return root;
    };
    GameObject* list = scene.CreateObject("list");
    GameObject* made = scene.Instantiate(row, list);
    EXPECT_EQ(made->parent(), list);
    EXPECT_EQ(made->GetComponent<Recorder>()->seenInAwake, "row");
    EXPECT_EQ(Take(), (Lines{"Awake row", "OnEnable row", "Awake icon", "OnEnable icon"}));
}

TEST_F(HookOrder, DestroyWithDelayUsesScaledTimeAndDestroyingOneComponentKeepsTheObject) {
    GameObject* a = nullptr;
    Recorder* r = nullptr;
    SceneManager::LoadSceneNow("s", [&](Scene& scene) {
        a = scene.CreateObject("a");
        r = AddRecorder(a, "r");
        AddRecorder(scene.CreateObject("b"), "b");
    });
    GameObject* b = SceneManager::GetActiveScene()->FindPath("b");
    // Weak references turn false once their target is gone, so they can be tested after the
    // destroy, when the raw pointers must not be used.
    WeakRef<GameObject> weakB(b);
    WeakRef<Component> weakR(r);
    GameObject::Destroy(b, 0.5f);
    GameObject::Destroy(r);
    Engine::Tick(kFrame);
    EXPECT_FALSE(weakR) << "the component is gone at the end of the frame";
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(a->IsDestroyed());
    // With the tick above this makes 21 frames, or 0.35 s of the 0.5 s delay. The 60 frozen frames
    // add nothing, and the last 15 bring it to 36 frames, or 0.6 s.
    RunFrames(20);
    EXPECT_TRUE(weakB) << "0.35 s: not yet";
    Time::timeScale = 0;
    RunFrames(60);
    EXPECT_TRUE(weakB) << "time scale 0 holds a delayed destroy";
    Time::timeScale = 1;
    RunFrames(15);
    EXPECT_FALSE(weakB);
}

TEST(Hierarchy, FindByPathNameAndComponentsBySearchDirection) {
    Recorder* deep = nullptr;
    SceneManager::LoadSceneNow("s", [&](Scene& scene) {
        GameObject* canvas = scene.CreateObject("Canvas");
        GameObject* panel = scene.CreateObject("pnlHome", canvas);
        GameObject* hidden = scene.CreateObject("hidden", panel);
        // Makes "btn" inactive through its parent while its own flag stays on, which separates the
        // searches that skip inactive objects from those that reach them.
        hidden->SetActive(false);
        deep = AddRecorder(scene.CreateObject("btn", hidden), "deep");
    });
    Scene& scene = *SceneManager::GetActiveScene();
    EXPECT_EQ(scene.Find("pnlHome")->Path(), "Canvas/pnlHome");
    EXPECT_EQ(scene.Find("btn"), nullptr) << "Find by name sees active objects only";
    EXPECT_NE(scene.FindPath("Canvas/pnlHome/hidden/btn"), nullptr) << "a path finds inactive objects";
    GameObject* canvas = scene.FindPath("Canvas");
    EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(true), deep);
    // The upward search begins at the object itself, so it finds its own component.
    EXPECT_EQ(deep->gameObject()->GetComponentInParent<Recorder>(), deep);
    EXPECT_EQ(canvas->Find("pnlHome/hidden/btn"), deep->gameObject());
    EXPECT_EQ(canvas->Find("pnlHome/nope"), nullptr);
}

TEST(Hierarchy, SiblingIndexOrdersChildren) {
    SceneManager::LoadSceneNow("s", [](Scene& scene) {
        GameObject* p = scene.CreateObject("p");
        for (const char* n : {"a", "b", "c", "d"}) scene.CreateObject(n, p);
    });
    GameObject* p = SceneManager::GetActiveScene()->FindPath("p");
    // Joins the children's names in sibling order, so "abcd" is the starting state.
    auto names = [&] {
        std::string s;
        for (auto& c : p->children()) s += c->name;
        return s;
    };
    p->Find("a")->SetAsLastSibling();
    EXPECT_EQ(names(), "bcda");
    p->Find("d")->SetAsFirstSibling();
    EXPECT_EQ(names(), "dbca");
    // The index counts places after the object is taken out: "dbca" without a is "dbc", and
    // inserting at 1 gives "dabc".
    p->Find("a")->SetSiblingIndex(1);
    EXPECT_EQ(names(), "dabc");
    // An index past the end is held to the last place, where c already is.
    p->Find("c")->SetSiblingIndex(99);
    EXPECT_EQ(names(), "dabc");
    EXPECT_EQ(p->Find("b")->GetSiblingIndex(), 2);
    // An index with no child gives null.
    EXPECT_EQ(p->GetChild(7), nullptr);
}

TEST(Hierarchy, ReparentingUnderAnInactiveParentDisablesAndRefusesCycles) {
    HookLog().clear();
    GameObject* a = nullptr;
    GameObject* off = nullptr;
    SceneManager::LoadSceneNow("s", [&](Scene& scene) {
        a = scene.CreateObject("a");
        AddRecorder(a, "a");
        off = scene.CreateObject("off");
        off->SetActive(false);
    });
    // Drops the Awake and OnEnable lines of the scene build, so only the effect of reparenting
    // remains.
    HookLog().clear();
    a->SetParent(off);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"OnDisable a"}));
    EXPECT_EQ(a->parent(), off);
    // The refused call leaves both links as they were: a stays under off, and off stays at the
    // root.
    off->SetParent(a);  // would make a cycle
    EXPECT_EQ(off->parent(), nullptr);
}
