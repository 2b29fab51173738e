// Real renders of the word game on the offscreen OpenGL context, compared with stored references:
// the board after a check (confirmed tiles green, hinted letters' masters yellow) with a tile held
// up by the finger, and the final panel. Seeded random and the fixed frame step make both frames
// the same on every run. Pixel checks pin down what a reference alone would let slide: each tile
// draws in the colour its state gives it.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "games/g08/Target08Script.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/games/g08/Game08TestSupport.h"

namespace gr = giostra::render;

namespace {

enum class Hue { Green, Yellow, Blue, Other };

Hue HueOf(Pixel p) {
    if (p.g > 120 && p.r < p.g / 2 && p.b < p.g / 2) return Hue::Green;
    if (p.r > 150 && p.g > 120 && p.b < p.r / 2) return Hue::Yellow;
    if (p.b > 150 && p.r < p.b / 2) return Hue::Blue;
    return Hue::Other;
}

// A point of a tile's face away from its letter, in the 540 × 960 picture.
Pixel FaceAt(const gr::PixelBuffer& shot, const Letter08Script* tile) {
    const Transform& t = tile->transform();
    const Vector3 s = t.lossyScale();
    const Vector3 world = t.position() + t.rotation() * Vector3(-0.38f * s.x, 0.36f * s.y, -0.5f * s.z);
    const Vector3 screen = Camera::main()->WorldToScreenPoint(world);
    return PixelAt(shot, static_cast<int>(screen.x / 2), static_cast<int>((Screen::height - screen.y) / 2));
}

Letter08Script* MasterOf(const Word08Scene& g, const std::string& letter) {
    for (const auto* row : {&g.layout->listLetter01, &g.layout->listLetter02})
        for (GameObject* t : *row)
            if (t->name == "Letter " + letter) return t->GetComponent<Letter08Script>();
    return nullptr;
}

TEST(Game08Screenshot, HintsAfterACheckWithATileHeldUp) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Random::InitState(81);
    Word08Scene g;
    ASSERT_TRUE(g.Start());
    // O C E A N O gets O C A E N O: A and E swapped, the rest right.
    ASSERT_TRUE(g.Attempt({"O", "C", "A", "E", "N", "O"}));
    RunSeconds(1.2);
    ASSERT_EQ(g.gm->totalPoints, 9750);
    // E goes onto the third slot; A is lifted on its way to the fourth.
    ASSERT_EQ(g.Drag("E", 2), "ok");
    Letter08Script* a = MasterOf(g, "A");
    ASSERT_NE(a, nullptr);
    auto* target = g.scene->FindObjectOfType<Target08Script>();
    const Vector2 from(Camera::main()->WorldToScreenPoint(a->transform().position()));
    const Vector2 to = target->ScreenPointFor(Vector3(0.6f, 7.4f, 0));
    Input::InjectTouch(0, TouchPhase::Began, from);
    RunFrames(1);
    for (int i = 1; i <= 6; ++i) {
        Input::InjectTouch(0, TouchPhase::Moved, from + (to - from) * (i / 6.0f));
        RunFrames(1);
    }
    RunFrames(2);
    ASSERT_TRUE(g.input->IsDragging());

    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    ASSERT_EQ(shot->width, 540);
    ASSERT_EQ(shot->height, 960);
    for (int slot : {0, 1, 4, 5}) {
        Letter08Script* tile = g.layout->SlotOf(slot)->letterObjectAdded();
        ASSERT_NE(tile, nullptr) << slot;
        const Pixel p = FaceAt(*shot, tile);
        EXPECT_EQ(HueOf(p), Hue::Green) << "slot " << slot << ": " << p.r << "," << p.g << "," << p.b;
    }
    // The E just placed is blue; its master, with as many Es placed as the word needs, too.
    EXPECT_EQ(HueOf(FaceAt(*shot, g.layout->SlotOf(2)->letterObjectAdded())), Hue::Blue);
    EXPECT_EQ(HueOf(FaceAt(*shot, MasterOf(g, "E"))), Hue::Blue);
    // A, elsewhere in the word and not placed again yet, is hinted yellow, even held up.
    const Pixel held = FaceAt(*shot, a);
    EXPECT_EQ(HueOf(held), Hue::Yellow) << held.r << "," << held.g << "," << held.b;
    // A letter the word lacks keeps the normal blue.
    for (GameObject* t : g.layout->listLetter02) {
        Letter08Script* tile = t->GetComponent<Letter08Script>();
        if (g.Board().Occurrences(tile->letter) == 0) {
            EXPECT_EQ(HueOf(FaceAt(*shot, tile)), Hue::Blue) << tile->letter;
        }
    }
    EXPECT_TRUE(MatchesSceneReference(*shot, "g08_hints_tile_held"));
    Input::InjectTouch(0, TouchPhase::Ended, to);
    RunFrames(2);
}

TEST(Game08Screenshot, FinalPanel) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Random::InitState(82);
    Word08Scene g;
    ASSERT_TRUE(g.Start());
    ASSERT_TRUE(g.WrongAttempt());
    ASSERT_TRUE(g.RightAttempt());
    ASSERT_TRUE(RunUntil([&] { return g.panel->pnlPunteggioFinale->activeSelf(); }, 5));
    ASSERT_TRUE(RunUntil([&] { return g.panel->points == 0 && g.timer->TimeToAddExtraPoints() == 0; }, 10));
    RunSeconds(0.1);
    ASSERT_FALSE(HubLoaded());
    EXPECT_EQ(g.Text("Canvas/pnlPunteggioFinale08/pnlPunteggioFinale/imgPannello/txtScore"), "0");
    const int total = g.panel->TotalPoints();
    EXPECT_GT(total, 21750);
    EXPECT_EQ(g.Text("Canvas/pnlPunteggioFinale08/pnlPunteggioFinale/imgPannello/txtTotalPoints"),
              giostra::FormatNumber(total));
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    EXPECT_TRUE(MatchesSceneReference(*shot, "g08_final_panel"));
}

}  // namespace
