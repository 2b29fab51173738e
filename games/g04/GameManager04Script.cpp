/*
 * Runs one play of the maze, from the draw to the final panel. Start draws the maze and holds
 * everything until StartSequence makes the first ball and frees the clock. Holes and the goal
 * report through BallInHole and BallAtGoal, where keeper_ decides by serial number which ball
 * counts; ball_ only refers to the object. Awards go through AddToTotalPoints, which applies the
 * percentage first.
 */
#include "games/g04/GameManager04Script.h"

#include "engine/core/Assert.h"
#include "engine/format/Format.h"
#include "games/g04/Ball04Script.h"
#include "games/g04/PnlPunteggioFinale04Script.h"
#include "games/g04/Timer04Script.h"
#include "host/ObjectStorageScript.h"

void GameManager04Script::Start() {
    GIOSTRA_ASSERT(timer04 && canvasManager04 && canvasManager04->PnlImgStartGame && audioManager04 &&
                       pnlPunteggioFinale04 && ballPrefab && ballPosition && tipoLabirinto.size() == 3 &&
                       tipoBallPosition.size() == 3,
                   "the maze's play manager is not wired");
    // The draw comes first: Board, Maze and the spawn point all depend on `value`.
    RandomLabirinto();
    canvasManager04->PnlImgStartGame->SetActive(true);
    audioManager04->gameObject()->SetActive(false);
    timer04->isPause = true;
    state = GameState::play;
    ShowPoints();
    StartTask(StartSequence());
}

void GameManager04Script::RandomLabirinto() {
    value = static_cast<float>(DrawMaze04());
    const int maze = MazeIndex();
    for (int i = 0; i < static_cast<int>(tipoLabirinto.size()); ++i) tipoLabirinto[i]->SetActive(i == maze);
    MoveSpawnPoint();
}

void GameManager04Script::MoveSpawnPoint() {
    // Run again for each ball, so it uses the start point's position at that moment.
    ballPosition->SetPosition(tipoBallPosition[MazeIndex()]->position());
}

Transform* GameManager04Script::Board() const {
    GameObject* maze = tipoLabirinto[MazeIndex()];
    GIOSTRA_ASSERT(maze->childCount() > 0, "a maze holds its board");
    return &maze->GetChild(0)->transform();
}

FrameTask GameManager04Script::StartSequence() {
    co_await WaitSeconds(Frame04::rules.startWait);
    InstantiateBall();
    canvasManager04->PnlImgStartGame->SetActive(false);
    audioManager04->gameObject()->SetActive(true);
    timer04->isPause = false;
}

Ball04Script* GameManager04Script::InstantiateBall() {
    // The serial is claimed before anything is built; 0 means a ball is in play or the goal was
    // reached.
    const int serial = keeper_.NewBall();
    if (serial == 0) return nullptr;
    MoveSpawnPoint();
    GameObject* object = scene()->Instantiate(ballPrefab);
    object->transform().SetPosition(ballPosition->position());
    // The real part comes first, so this is no rotation.
    object->transform().SetRotation(Quaternion(1, 0, 0, 0));
    auto* ball = object->GetComponent<Ball04Script>();
    GIOSTRA_ASSERT(ball, "the ball's template carries its script");
    // Needed before the ball's Start, which asserts the manager and takes the sounds from it.
    ball->gameManager04 = this;
    ball->serial = serial;
    ball_ = ball;
    return ball;
}

bool GameManager04Script::BallInHole(Ball04Script& ball) {
    // Fall clears the serial, so a second hole reporting the same ball gets false and does not ask
    // for another.
    if (!keeper_.Fall(ball.serial)) return false;
    GameObject::Destroy(ball.gameObject());
    return true;
}

bool GameManager04Script::BallAtGoal(Ball04Script& ball) { return keeper_.Goal(ball.serial); }

void GameManager04Script::AddToTotalPoints(int amount) { SetPoints(PercentPoints(amount)); }

int GameManager04Script::PercentPoints(int amount) const {
    return PercentPoints04(amount, ObjectStorageScript::percentPoints);
}

void GameManager04Script::SetLives(int _lives) {
    GameManagerXXScript::SetLives(_lives);
    if (_lives <= 0) GameOver();
}

void GameManager04Script::DiamondEffect(Vector3 at) {
    GIOSTRA_ASSERT(effectDiamondPrefab, "the maze has its diamond effect");
    GameObject* effect = scene()->Instantiate(effectDiamondPrefab);
    effect->transform().SetPosition(at + Vector3(0, 0.21f, 0));
    effect->transform().SetRotation(math::Euler(90, 0, 0));
    GameObject::Destroy(effect, kEffectSeconds);
}

void GameManager04Script::ShowPoints() {
    GIOSTRA_ASSERT(canvasManager04 && canvasManager04->txtPoints, "the maze shows no points");
    canvasManager04->txtPoints->SetText(giostra::FormatNumber(totalPoints));
}

FrameTask GameManager04Script::GameOverSequence() {
    // Nothing here waits, so the clock stops and the panel opens in the same step.
    timer04->GameOver();
    pnlPunteggioFinale04->ActivePnlPunteggioFinale();
    co_return;
}
