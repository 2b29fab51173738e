// The match-three scene's own behaviours: one refill at a time however fast the swipes come, a
// stuck board cleared and refilled, pieces without a clear animation still removed, one end of
// play however many end conditions meet, the sponsor template, the points cap, the reveal, the
// stars of the level that runs.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "games/g10/ClearablePiece10Script.h"
#include "games/g10/ImgAdvertising10Script.h"
#include "tests/games/g10/Game10TestSupport.h"

namespace {

// Counts how often its object is switched on (a sound source plays on every activation).
struct EnableCounter : Component {
    int enabled = 0;
    void OnEnable() override { ++enabled; }
};

// Every cell's object stands for the board's piece there, and no two live objects share a cell.
std::string ScenePiecesAgree(Game10Play& g) {
    const Board10& board = *g.grid->Board();
    if (std::string broken = board.CheckInvariants(); !broken.empty()) return broken;
    std::set<std::pair<int, int>> taken;
    for (GamePiece10Script* piece : g.scene->FindObjectsOfType<GamePiece10Script>(true)) {
        if (piece->gameObject()->IsDestroyQueued()) continue;
        if (piece->ClearableComponent() && piece->ClearableComponent()->IsBeingCleared()) continue;
        if (!board.Get(piece->pieceId)) return "a piece object outlived its piece";
        if (!taken.insert({piece->X(), piece->Y()}).second) return "two pieces in one cell";
        if (g.grid->PieceAt(piece->X(), piece->Y()) != piece) return "a piece object is not in its cell";
    }
    if (static_cast<int>(taken.size()) != board.xDim * board.yDim) return "a cell has no piece object";
    return {};
}

TEST(Game10Scene, SwipesDuringARefillShareOneRefillAndKeepOnePiecePerCell) {
    Random::InitState(11);
    Game10Play g;
    g.Load(LevelType::Moves);
    ASSERT_TRUE(g.StartPlay());
    int swipes = 0, maxRoutines = 0;
    for (int round = 0; round < 12 && !g.grid->gameOver; ++round) {
        // Swipe again as soon as the board lists moves, while the previous refill still runs.
        const auto moves = g.grid->Board()->CheckPossibleMoves();
        if (moves.empty()) break;
        ASSERT_EQ(AutomationDriver::Execute(Game10Play::SwipeFor(moves.front())), "ok");
        ++swipes;
        for (int frame = 0; frame < 24; ++frame) {
            RunFrames(1);
            maxRoutines = std::max(maxRoutines, g.grid->RefillRoutines());
        }
    }
    ASSERT_TRUE(g.Settle());
    EXPECT_GE(swipes, 6);
    EXPECT_EQ(maxRoutines, 1);
    EXPECT_EQ(ScenePiecesAgree(g), "");
    EXPECT_FALSE(g.grid->Board()->HasUnresolvedRun());
}

TEST(Game10Scene, ABoardWithNoMoveIsClearedAndRefilledWithoutShowingItsPoints) {
    Random::InitState(12);
    Game10Play g;
    g.Load(LevelType::Moves);
    ASSERT_TRUE(g.StartPlay());
    // Paint the board so that no swap lines up three: colour (x + 2y) mod 4.
    Board10& board = *g.grid->Board();
    for (int x = 0; x < board.xDim; ++x)
        for (int y = 0; y < board.yDim; ++y) {
            Piece& piece = *board.At(x, y);
            piece.color = static_cast<ColorType>((x + 2 * y) % 4);
            g.grid->OnColored(piece);
        }
    ASSERT_TRUE(board.CheckPossibleMoves().empty());
    ASSERT_FALSE(board.HasUnresolvedRun());
    const int scoreBefore = g.grid->level->CurrentScore();
    const std::string shownBefore = AutomationDriver::Execute("text Canvas/hud/txtScoreText");
    const int pointsBefore = g.gm->totalPoints;
    LogSink::Clear();
    g.grid->CheckPossibleMoves();
    EXPECT_TRUE(LogSink::Contains("Non ci sono movimenti dosponibili fare il clear e refill"));
    EXPECT_FALSE(g.grid->isPossibleMoves);
    // Every piece was cleared and counted, but neither the display nor the play's points moved.
    EXPECT_EQ(g.grid->level->CurrentScore(), scoreBefore + 64 * 50);
    EXPECT_EQ(AutomationDriver::Execute("text Canvas/hud/txtScoreText"), shownBefore);
    EXPECT_EQ(g.gm->totalPoints, pointsBefore);
    ASSERT_TRUE(g.Settle());
    EXPECT_TRUE(g.grid->isPossibleMoves);
    EXPECT_FALSE(g.grid->possibleMovesLog.empty());
    EXPECT_EQ(ScenePiecesAgree(g), "");
    // The next clear shows the score with the cleared board in it.
    const std::string swipe = Game10Play::SwipeFor(g.grid->possibleMovesLog.front());
    ASSERT_EQ(AutomationDriver::Execute(swipe), "ok");
    RunSeconds(0.5);
    EXPECT_GE(g.gm->totalPoints, scoreBefore + 64 * 50 + 150);
}

TEST(Game10Scene, APieceWithoutAClearAnimationIsRemovedAllTheSame) {
    Random::InitState(13);
    Game10Play g;
    g.Load(LevelType::Obstacle);
    ASSERT_TRUE(g.StartPlay());
    GamePiece10Script* bubble = g.grid->PieceAt(2, 3);
    ASSERT_NE(bubble, nullptr);
    ASSERT_EQ(bubble->Type(), PieceType::Bubble);
    ASSERT_EQ(bubble->GetComponent<Animator>(), nullptr);
    WeakRef<GameObject> object(bubble->gameObject());
    ASSERT_TRUE(g.grid->ClearPiece(2, 3));
    EXPECT_EQ(g.grid->PieceAt(2, 3)->Type(), PieceType::Empty);
    RunSeconds(0.35);
    EXPECT_FALSE(object) << "the cleared bubble still stands over its cell";
    auto* level = dynamic_cast<LevelObstacles10Script*>(g.grid->level);
    EXPECT_EQ(level->numObstaclesLeft, 5);
    EXPECT_EQ(AutomationDriver::Execute("text Canvas/hud/txtTargetText"), "5");
}

TEST(Game10Scene, ThePlayEndsOnceWhenSeveralEndConditionsMeet) {
    Random::InitState(14);
    Game10Play g;
    g.Load(LevelType::Moves);
    ASSERT_TRUE(g.StartPlay());
    auto* victory = g.gm->audioManager10->audioG1_01Vittoria->gameObject()->AddComponent<EnableCounter>();
    auto* confetti = g.gm->canvasManager10->pnlConfetti->AddComponent<EnableCounter>();
    // The cap win and the last move both end the level, and the display ends the play for each.
    g.grid->level->GameWin();
    RunSeconds(0.7);
    g.grid->level->GameLose();
    g.hud->OnGameWin(0);
    g.hud->OnGameLose(0);
    g.gm->GameOver();
    RunUntil([&] { return g.gm->pnlPunteggioFinale10->pnlPunteggioFinale->activeSelf(); }, 10);
    RunSeconds(1.5);
    EXPECT_EQ(victory->enabled, 1);
    EXPECT_EQ(confetti->enabled, 1);
    ASSERT_TRUE(RunUntil(HubLoaded, 15));
}

TEST(Game10Scene, ReachingThePointsCapWinsTheMovesLevelAfterTheNextChecks) {
    Random::InitState(15);
    Game10Play g;
    g.Load(LevelType::Moves);
    ASSERT_TRUE(g.StartPlay());
    auto* level = dynamic_cast<LevelMoves10Script*>(g.grid->level);
    GameObject* capPanel = g.gm->canvasManager10->pnlPunteggioMassimo;
    // A clear worth nearly the cap; the swipe's own clears take the running score past it.
    GamePiece10Script* piece = g.grid->PieceAt(0, 0);
    const int score = piece->score;
    piece->score = 49990;
    level->OnPieceCleared(piece);
    piece->score = score;
    ASSERT_EQ(g.gm->totalPoints, 49990);
    ASSERT_EQ(AutomationDriver::Execute(Game10Play::SwipeFor(g.grid->possibleMovesLog.front())), "ok");
    ASSERT_TRUE(RunUntil([&] { return capPanel->activeSelf(); }, 1.5));
    EXPECT_EQ(g.gm->totalPoints, 50000);
    EXPECT_TRUE(level->isWinForMaxPoints);
    EXPECT_TRUE(g.grid->gameOver);
    RunSeconds(2.05);
    EXPECT_TRUE(level->DidWin());
    RunSeconds(1.0);
    EXPECT_FALSE(capPanel->activeSelf());
    ASSERT_TRUE(RunUntil(HubLoaded, 20));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, 50000);
}

TEST(Game10Scene, SponsorTwentyOneHasItsOwnTemplateAndEveryOtherPlayTheChains) {
    struct Case {
        int sponsor;
        const char* pieceTag;
        const char* panel;
    } cases[] = {{21, "Sponsor", "pnlPunteggioFinale10_Torvano"},
                 {0, "Catena", "pnlPunteggioFinale10_Brivo"},
                 {7, "Catena", "pnlPunteggioFinale10_Brivo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sponsor);
        ObjectStorageScript::idSponsor = c.sponsor;
        Random::InitState(16);
        Game10Play g;
        g.Load(LevelType::Moves);
        ASSERT_TRUE(g.StartPlay());
        EXPECT_EQ(ImgAdvertising10Script::isBrivoTemplate, c.sponsor != 21);
        EXPECT_EQ(g.gm->pnlPunteggioFinale10->gameObject()->name, c.panel);
        for (GamePiece10Script* normal : g.grid->GetPiecesOfType(PieceType::Normal))
            ASSERT_EQ(normal->gameObject()->tag, c.pieceTag);
        EXPECT_EQ(AutomationDriver::Execute("image Canvas/imgScore")
                          .find(c.sponsor == 21 ? "PuntiSponsor" : "PuntiCatena") != std::string::npos,
                  true);
    }
}

TEST(Game10Scene, TheFirstFillIsHiddenUntilTheRevealReachesEachCell) {
    Random::InitState(17);
    Game10Play g;
    g.Load(LevelType::Moves);
    // The tutorial starts the play by itself after its two hints.
    ASSERT_TRUE(RunUntil([&] { return g.grid->Board()->GetPiecesOfType(PieceType::Empty).empty(); }, 15));
    // Row 0 is revealed from column 7 down to 0, one cell every 0.05 s; the last row comes last.
    GamePiece10Script* first = g.grid->PieceAt(7, 0);
    GamePiece10Script* last = g.grid->PieceAt(0, 7);
    ASSERT_TRUE(RunUntil([&] { return first->gameObject()->GetChild(0)->activeSelf(); }, 2));
    EXPECT_FALSE(last->gameObject()->GetChild(0)->activeSelf());
    RunSeconds(64 * 0.05);
    EXPECT_TRUE(last->gameObject()->GetChild(0)->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return g.gm->state == GameState::play; }, 5));
    EXPECT_FLOAT_EQ(g.grid->fillTime, 0.25f);
}

TEST(Game10Scene, TheStarBarRatesTheScoreByTheThresholdsOfTheLevelThatRuns) {
    struct Case {
        LevelType level;
        int score;
        int stars;  // the star level the display must show
    } cases[] = {{LevelType::Moves, 1499, 0},    {LevelType::Moves, 3000, 2},    {LevelType::Moves, 4500, 3},
                 {LevelType::Obstacle, 3000, 1}, {LevelType::Obstacle, 6000, 2}, {LevelType::Timer, 1500, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.level)) + " at " + std::to_string(c.score));
        Random::InitState(18);
        Game10Play g;
        g.Load(c.level);
        RunFrames(1);  // the level and the display take their first frame
        ASSERT_EQ(g.hud->level, g.grid->level);
        // One clear worth what the score lacks.
        GamePiece10Script* piece = g.grid->PieceAt(0, 0);
        piece->score = c.score - g.grid->level->CurrentScore();
        g.grid->level->OnPieceCleared(piece);
        ASSERT_EQ(g.grid->level->CurrentScore(), c.score);
        ASSERT_EQ(g.hud->stars.size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(g.hud->stars[i]->IsEnabled(), i <= c.stars) << "star " << i;
    }
}

}  // namespace
