// Real renders of the match-three scene on the offscreen OpenGL context, compared with stored
// references: the obstacle board in the middle of a line piece's cascade, and the final panel with
// the stars a play earned. Seeded random and the fixed frame step make both frames the same on
// every run. Pixel checks pin down what a reference alone would let slide: where the board
// stands in the frame and that each colour of piece draws in its own colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "games/g10/Effects10.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/games/g10/Game10TestSupport.h"

namespace gr = giostra::render;

namespace {


// The piece art's colour of each ColorType (the palette's orange, yellow, purple, red, blue, green).
const std::map<ColorType, Pixel> kPieceColours = {
    {ColorType::Orange, {0xff, 0x95, 0x41}}, {ColorType::Yellow, {0xff, 0xcf, 0x3f}},
    {ColorType::Purple, {0x8e, 0x5a, 0xd8}}, {ColorType::Red, {0xef, 0x4b, 0x5a}},
    {ColorType::Blue, {0x3d, 0x7f, 0xe0}},   {ColorType::Green, {0x3f, 0xbf, 0x6f}}};


// The piece colour nearest to a pixel.
ColorType NearestColour(Pixel p) {
    ColorType best = ColorType::Any;
    int bestDistance = 1 << 30;
    for (const auto& [colour, reference] : kPieceColours)
        if (const int d = Distance(p, reference); d < bestDistance) best = colour, bestDistance = d;
    return best;
}

// The move the bot would make that swaps a line piece, or the first listed move.
std::string LinePieceSwipe(const Game10Play& g) {
    const auto moves = g.grid->Board()->CheckPossibleMoves();
    for (const std::string& move : moves) {
        int x1, y1, x2, y2;
        if (std::sscanf(move.c_str(), "Piece at (%d,%d) can move to (%d,%d)", &x1, &y1, &x2, &y2) != 4)
            continue;
        for (const Piece* p : {g.grid->Board()->At(x1, y1), g.grid->Board()->At(x2, y2)})
            if (p->type == PieceType::RowClear || p->type == PieceType::ColumnClear)
                return Game10Play::SwipeFor(move);
    }
    return moves.empty() ? std::string() : Game10Play::SwipeFor(moves.front());
}

TEST(Game10Screenshot, BoardMidCascade) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);  // what the window shows
    Random::InitState(41);
    Game10Play g;
    g.Load(LevelType::Obstacle);
    ASSERT_TRUE(g.StartPlay());

    // Before the move: a settled board. Every coloured piece shows its own colour at its cell.
    {
        const auto shot = Screenshot::Capture();
        ASSERT_TRUE(shot) << shot.Error();
        const gr::PixelBuffer& still = *shot;
        ASSERT_EQ(still.width, 540);
        ASSERT_EQ(still.height, 960);
        int checked = 0;
        for (int x = 0; x < g.grid->xDim; ++x)
            for (int y = 0; y < g.grid->yDim; ++y) {
                const Piece* piece = g.grid->Board()->At(x, y);
                if (piece->type != PieceType::Normal) continue;
                const glm::ivec2 at = ShotPoint(g.grid->GetWorldPosition(x, y));
                const Pixel p = PixelAt(still, at.x, at.y);
                EXPECT_EQ(NearestColour(p), piece->color)
                    << "cell (" << x << ", " << y << ") shows " << p.r << "," << p.g << "," << p.b;
                EXPECT_LT(Distance(p, kPieceColours.at(piece->color)), 90)
                    << "cell (" << x << ", " << y << ")";
                ++checked;
            }
        EXPECT_GT(checked, 40);
        // The board is centred across the frame: its outer cells stand as far from either edge.
        const glm::ivec2 right = ShotPoint(g.grid->GetWorldPosition(0, 0));
        const glm::ivec2 left = ShotPoint(g.grid->GetWorldPosition(g.grid->xDim - 1, g.grid->yDim - 1));
        EXPECT_NEAR(left.x, 540 - right.x, 1);
        EXPECT_GT(left.x, 30);
    }

    const std::string swipe = LinePieceSwipe(g);
    ASSERT_FALSE(swipe.empty());
    ASSERT_EQ(AutomationDriver::Execute(swipe), "ok");
    // The swap slides (0.25 s), the line fires; 0.5 s later its bullets are on their way, the
    // popups rise and the pieces above the cleared cells fall.
    RunSeconds(0.25 + 0.5);
    ASSERT_TRUE(g.grid->IsFilling());
    int popups = 0;
    for (TxtPunteggioOttenuto10Script* popup : g.scene->FindObjectsOfType<TxtPunteggioOttenuto10Script>())
        popups += popup->gameObject()->activeInHierarchy();
    EXPECT_GT(popups, 0);
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    EXPECT_TRUE(MatchesSceneReference(*shot, "g10_board_mid_cascade"));
}

TEST(Game10Screenshot, FinalPanelWithStars) {
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    Graphics::UseFontMetrics(true);
    Random::InitState(42);
    Game10Play g;
    g.Load(LevelType::Moves);
    ASSERT_TRUE(g.StartPlay());
    // Two moves of the bot, then a clear worth enough for the second star, and the level is won.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(AutomationDriver::Execute(Game10Play::SwipeFor(g.grid->possibleMovesLog.front())), "ok");
        ASSERT_TRUE(g.Settle());
    }
    GamePiece10Script* piece = g.grid->PieceAt(0, 0);
    const int score = piece->score;
    piece->score = 3100 - g.grid->level->CurrentScore();
    g.grid->level->OnPieceCleared(piece);
    piece->score = score;
    g.grid->level->GameWin();
    PnlPunteggioFinale10Script* panel = g.gm->pnlPunteggioFinale10;
    ASSERT_TRUE(RunUntil([&] { return panel->pnlPunteggioFinale->activeSelf(); }, 5));
    // The count runs its course: the play's points and the time bonus end up in the total.
    ASSERT_TRUE(RunUntil([&] { return panel->points == 0 && g.timer->TimeToAddExtraPoints() == 0; }, 10));
    RunSeconds(0.1);
    ASSERT_FALSE(HubLoaded());
    EXPECT_EQ(AutomationDriver::Execute("text Canvas/hud/txtScoreText"), "3100");
    // Stars 0 … 2 are shown for 3100 (two stars from 3000), the third is not.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.hud->stars[i]->IsEnabled(), i <= 2) << "star " << i;
    const auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    EXPECT_TRUE(MatchesSceneReference(*shot, "g10_final_panel_stars"));
}

}  // namespace
