// A bot plays whole scored plays of each kind of level through the automation driver, to the
// final panel and the value left in the session store for the hub. Plays given a seed are
// recorded: their log, replayed with no scene, gives exactly the total the game handed back.
#include <gtest/gtest.h>

#include "games/g10/Replay10.h"
#include "tests/games/g10/Game10TestSupport.h"

namespace {

struct PlayRecord {
    int moves = 0;
    int pointsAtEnd = -1;
    int extraAtPanel = -1;
    bool invariantsHeld = true;
    bool everyMoveTaken = true;
    // The level as it ended (the scene is gone once the hub is loaded).
    int movesUsed = 0;
    int currentScore = 0;
    int obstaclesLeft = 0;
    bool timeOut = false;
    std::string remaining;
};

// Plays listed moves until the level ends, then runs the frame to the hub.
PlayRecord PlayToTheHub(Game10Play& g, int maxMoves) {
    PlayRecord record;
    PnlPunteggioFinale10Script* panel = g.gm->pnlPunteggioFinale10;
    while (!g.grid->gameOver && record.moves < maxMoves) {
        if (g.grid->possibleMovesLog.empty()) {
            g.Settle();
            continue;
        }
        const std::string swipe = Game10Play::SwipeFor(g.grid->possibleMovesLog.front());
        const int scoreBefore = g.grid->level->CurrentScore();
        if (AutomationDriver::Execute(swipe) != "ok") break;
        ++record.moves;
        RunSeconds(g.grid->fillTime + 0.05);
        // A listed move is a real move: it was taken and cleared something.
        if (g.grid->level->CurrentScore() <= scoreBefore) record.everyMoveTaken = false;
        if (!g.Settle() && !g.grid->gameOver) break;
        if (!g.grid->Board()->CheckInvariants().empty()) record.invariantsHeld = false;
    }
    RunUntil([&] { return panel->pnlPunteggioFinale->activeSelf(); }, 10);
    record.pointsAtEnd = g.gm->totalPoints;
    record.extraAtPanel = static_cast<int>(g.timer->TimeToAddExtraPoints());
    record.currentScore = g.grid->level->CurrentScore();
    if (auto* moves = dynamic_cast<LevelMoves10Script*>(g.grid->level)) record.movesUsed = moves->movesUsed;
    if (auto* obstacles = dynamic_cast<LevelObstacles10Script*>(g.grid->level)) {
        record.movesUsed = obstacles->movesUsed;
        record.obstaclesLeft = obstacles->numObstaclesLeft;
    }
    if (auto* timed = dynamic_cast<LevelTimer10Script*>(g.grid->level)) record.timeOut = timed->timeOut;
    record.remaining = AutomationDriver::Execute("text Canvas/hud/txtRemainingText");
    RunUntil(HubLoaded, 15);
    return record;
}

/// The session store's record of the play just ended, replayed from its seed.
ReplayResult10 ReplayOfTheStoredPlay(LevelType level) {
    return Replay10(static_cast<uint32_t>(ObjectStorageScript::playSeed), Level10SetupOf(level),
                    ObjectStorageScript::playLog);
}

TEST(BotPlay, APlayWithoutASeedRecordsNothing) {
    Random::InitState(7);
    Game10Play g;
    g.Load(LevelType::Moves);
    ASSERT_TRUE(g.StartPlay());
    EXPECT_FALSE(g.grid->IsRecorded());
    EXPECT_TRUE(g.grid->playLog.Steps().empty());
}

TEST(BotPlay, MovesLevelPlaysItsTwentyMovesAndStoresTheFinalTotal) {
    Random::InitState(101);
    ObjectStorageScript::playSeed = 3141592653;
    Game10Play g;
    g.Load(LevelType::Moves);
    ASSERT_TRUE(g.StartPlay());
    auto* level = dynamic_cast<LevelMoves10Script*>(g.grid->level);
    ASSERT_NE(level, nullptr);
    const PlayRecord r = PlayToTheHub(g, 40);
    EXPECT_EQ(r.moves, 20);
    EXPECT_EQ(r.movesUsed, 20);
    EXPECT_TRUE(r.everyMoveTaken);
    EXPECT_TRUE(r.invariantsHeld);
    ASSERT_TRUE(HubLoaded());
    EXPECT_GT(r.pointsAtEnd, 0);
    EXPECT_EQ(r.pointsAtEnd, std::min(r.currentScore, 50000));
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, std::min(r.pointsAtEnd + r.extraAtPanel, 50000));
    const ReplayResult10 replay = ReplayOfTheStoredPlay(LevelType::Moves);
    ASSERT_TRUE(replay.Ok()) << replay.reason << "\n" << ObjectStorageScript::playLog;
    EXPECT_EQ(replay.points, ObjectStorageScript::puntiPartitaAttuale);
    EXPECT_EQ(replay.boardPoints, r.pointsAtEnd);
    EXPECT_EQ(replay.extraPoints, r.extraAtPanel);
}

TEST(BotPlay, ObstacleLevelEndsAndStoresTheFinalTotal) {
    Random::InitState(202);
    ObjectStorageScript::playSeed = 2020;
    Game10Play g;
    g.Load(LevelType::Obstacle);
    ASSERT_TRUE(g.StartPlay());
    auto* level = dynamic_cast<LevelObstacles10Script*>(g.grid->level);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->numObstaclesLeft, 6);
    const PlayRecord r = PlayToTheHub(g, 40);
    EXPECT_TRUE(r.invariantsHeld);
    // Either every bubble went (won early, with the bonus) or the twenty moves ran out.
    EXPECT_TRUE(r.obstaclesLeft == 0 || r.movesUsed == 20) << r.obstaclesLeft;
    ASSERT_TRUE(HubLoaded());
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, std::min(r.pointsAtEnd + r.extraAtPanel, 50000));
    const ReplayResult10 replay = ReplayOfTheStoredPlay(LevelType::Obstacle);
    ASSERT_TRUE(replay.Ok()) << replay.reason << "\n" << ObjectStorageScript::playLog;
    EXPECT_EQ(replay.points, ObjectStorageScript::puntiPartitaAttuale);
}

TEST(BotPlay, TimerLevelEndsWhenItsTimeIsOut) {
    Random::InitState(303);
    ObjectStorageScript::playSeed = 303;
    Game10Play g;
    g.Load(LevelType::Timer);
    ASSERT_TRUE(g.StartPlay());
    auto* level = dynamic_cast<LevelTimer10Script*>(g.grid->level);
    ASSERT_NE(level, nullptr);
    const PlayRecord r = PlayToTheHub(g, 200);
    EXPECT_TRUE(r.timeOut);
    EXPECT_TRUE(r.invariantsHeld);
    EXPECT_EQ(r.remaining, "0:00");
    ASSERT_TRUE(HubLoaded());
    // The frame's own timer (60 s) ran out long before the level's 90 s: no extra points.
    EXPECT_EQ(r.extraAtPanel, 0);
    EXPECT_EQ(ObjectStorageScript::puntiPartitaAttuale, r.pointsAtEnd);
    const ReplayResult10 replay = ReplayOfTheStoredPlay(LevelType::Timer);
    ASSERT_TRUE(replay.Ok()) << replay.reason << "\n" << ObjectStorageScript::playLog;
    EXPECT_EQ(replay.points, ObjectStorageScript::puntiPartitaAttuale);
}

}  // namespace
