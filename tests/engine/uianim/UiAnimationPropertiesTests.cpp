/*
 * Plays one animation clip through an Animator and checks that it drives UI properties: a panel's
 * position, its group's alpha and a child image's colour. The properties are registered first,
 * then a clip and a two-state controller are built, and finally the scene that uses them. Setting
 * a bool starts the clip, and ticking the engine carries it to its end.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/uianim/UiAnimationProperties.h"

TEST(UiAnimationProperties, AClipSlidesAPanelAndFadesItsGroup) {
    RegisterUiAnimationProperties();
    auto slide = std::make_shared<AnimationClip>("Slide");
    // An empty path addresses the object that holds the Animator; "icon" below is the name of its
    // child.
    slide->AddTrack<Vector2>("", animprop::kAnchoredPosition, {{0, Vector2(1080, 0)}, {0.5f, Vector2(0, 0)}});
    slide->AddTrack<float>("", animprop::kAlpha, {{0, 0.f}, {0.5f, 1.f}});
    slide->AddTrack<Color>("icon", animprop::kColor, {{0, Color::White()}, {0.5f, Color{1, 0, 0, 1}}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("BtnOpen");
    controller->AddState("Idle", nullptr);
    controller->AddState("Open", slide);
    // BtnOpen stays true to the end of the test, so the state must not be entered anew each tick,
    // or the panel would never arrive.
    controller->AddAnyStateTransition("Open").If("BtnOpen");

    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    Image* icon = nullptr;
    Animator* animator = nullptr;
    SceneManager::LoadSceneNow("s", [&](Scene& scene) {
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* p = scene.CreateObject("pnlMenu", canvas);
        panel = &p->UseTransform<RectTransform>();
        group = p->AddComponent<CanvasGroup>();
        GameObject* i = scene.CreateObject("icon", p);
        i->UseTransform<RectTransform>();
        icon = i->AddComponent<Image>();
        animator = p->AddComponent<Animator>();
        animator->SetController(controller);
    });
    Engine::Tick(1.f / 60);
    animator->SetBool("BtnOpen", true);
    for (int i = 0; i < 15; ++i) Engine::Tick(1.f / 60);
    // 15 ticks are 0.25 s, half the clip, so about 540 and 0.5 are expected. The wide bounds
    // tolerate easing and a frame of delay.
    EXPECT_GT(panel->anchoredPosition().x, 300.f);
    EXPECT_LT(panel->anchoredPosition().x, 800.f);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f);
    for (int i = 0; i < 30; ++i) Engine::Tick(1.f / 60);
    // 45 ticks in all make 0.75 s, past the clip's 0.5 s, so the last keys must hold.
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 0.f);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(icon->color, (Color{1, 0, 0, 1}));
}
