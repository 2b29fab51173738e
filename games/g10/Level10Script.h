#pragma once
// The three kinds of match-three level. The counting is LevelRules10's; these components show it
// on the HUD and end the play: a level ends through GameWin or GameLose, which freeze the board
// at once and hand the play to the play manager once the board has stopped refilling — once per
// play, however many end conditions are met.
#include <vector>

#include "engine/core/Component.h"
#include "games/g10/Level10Rules.h"

class Grid10Script;
class HUD10Script;
class GamePiece10Script;

class Level10Script : public Component {
public:
    Grid10Script* grid = nullptr;
    HUD10Script* hud = nullptr;
    int score1Star = 0;
    int score2Star = 0;
    int score3Star = 0;

    LevelType Type() const { return rules.type; }
    int CurrentScore() const { return rules.currentScore; }
    bool DidWin() const { return didWin; }

    virtual void GameWin();
    virtual void GameLose();
    /// After every accepted swap.
    virtual void OnMove();
    /// After every piece clear: its score goes into the running score.
    virtual void OnPieceCleared(GamePiece10Script* piece);

protected:
    /// The level's counting: its type, moves, target, running score.
    LevelRules10 rules;
    bool didWin = false;
    /// The running score and the HUD, the same for every level.
    LevelEnd CountClear(GamePiece10Script* piece);
    void End(LevelEnd end);
    virtual FrameTask WaitForGridFill();

private:
    bool waitingForGrid_ = false;
};

/// A number of moves and a target score.
class LevelMoves10Script : public Level10Script {
public:
    int& numMoves = rules.numMoves;
    int& targetScore = rules.targetScore;
    int& movesUsed = rules.movesUsed;
    bool isWinForMaxPoints = false;

    LevelMoves10Script() { rules.type = LevelType::Moves; }
    void Start() override;
    void OnMove() override;

private:
    FrameTask WinCheck();
    FrameTask CapWin();
    void PointsCapTest();
    TaskHandle winCheck_;
};

/// Obstacles to clear within a number of moves.
class LevelObstacles10Script : public Level10Script {
public:
    int& numMoves = rules.numMoves;
    std::vector<PieceType>& obstacleTypes = rules.obstacleTypes;
    int& movesUsed = rules.movesUsed;
    int& numObstaclesLeft = rules.numObstaclesLeft;

    LevelObstacles10Script() { rules.type = LevelType::Obstacle; }
    void Start() override;
    void OnMove() override;
    void OnPieceCleared(GamePiece10Script* piece) override;
};

/// A time limit and a target score.
class LevelTimer10Script : public Level10Script {
public:
    int& timeInSeconds = rules.timeInSeconds;
    int& targetScore = rules.targetScore;
    float& timer = rules.timer;
    bool& timeOut = rules.timeOut;
    Grid10Script* grid10 = nullptr;

    LevelTimer10Script() { rules.type = LevelType::Timer; }
    void Start() override;
    void Update() override;
};
