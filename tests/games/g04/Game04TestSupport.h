#pragma once
// The tilting maze's scene on the headless clock, and a bot that tilts the phone through the
// automation driver (`tilt X Y Z`) the way a player would, along the shortest way to the goal.
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "games/g04/Ball04Script.h"
#include "games/g04/DriverCommands04.h"
#include "games/g04/Game04.h"
#include "games/g04/MazeRules04.h"
#include "games/g04/Scene04.h"
#include "tests/gameframe/FrameTestSupport.h"

/// A seed whose maze draw (the scene's first random number) picks maze `maze`.
inline uint32_t SeedForMaze04(int maze) {
    for (uint32_t seed = 1;; ++seed) {
        Random::InitState(seed);
        if (MazeOfDraw04(DrawMaze04()) == maze) return seed;
    }
}

struct Game04Play {
    Scene* scene = nullptr;
    GameManager04Script* gm = nullptr;
    Timer04Script* timer = nullptr;
    PnlPunteggioFinale04Script* panel = nullptr;
    AudioManager04Script* audio = nullptr;

    /// Loads the maze scene with the random source seeded so that maze `maze` is drawn (any maze
    /// for −1); the scene's Start has run when it returns.
    void Load(int maze = -1) {
        if (maze >= 0) Random::InitState(SeedForMaze04(maze));
        RegisterGame04DriverCommands();
        Attach(LoadGame(kGame04SceneName, BuildGame04Scene));
        RunFrames(1);
    }
    /// Finds the play's components in a maze scene loaded by someone else (the hub).
    void Attach(Scene& loaded) {
        scene = &loaded;
        gm = scene->FindObjectOfType<GameManager04Script>(true);
        timer = scene->FindObjectOfType<Timer04Script>(true);
        panel = scene->FindObjectOfType<PnlPunteggioFinale04Script>(true);
        audio = scene->FindObjectOfType<AudioManager04Script>(true);
    }
    std::string Text(const std::string& path) const { return AutomationDriver::Execute("text " + path); }
    bool PanelShown() const { return panel->pnlPunteggioFinale->activeSelf(); }
    /// The ball in play (null between a fall and the new ball, and once the goal took it).
    Ball04Script* Ball() const {
        Ball04Script* ball = gm->CurrentBall();
        return ball && !ball->gameObject()->IsDestroyQueued() ? ball : nullptr;
    }
    /// The ball's centre in the board's own axes.
    Vector3 BallOnBoard() const { return gm->Board()->InverseTransformPoint(Ball()->transform().position()); }
    /// Waits for the first ball (3 s into the play).
    bool WaitForBall(double limit = 5) {
        return RunUntil([&] { return Ball() != nullptr; }, limit);
    }
    static void Tilt(float x, float y) {
        AutomationDriver::Execute("tilt " + std::to_string(x) + " " + std::to_string(y) + " -1");
    }
    /// Lays the phone flat.
    static void Level() { Tilt(0, 0); }

    /// Puts a ball that rests in play on the centre of `cell` (a hand on the board).
    void PlaceBall(CellPos04 cell) {
        Rigidbody* body = Ball()->GetComponent<Rigidbody>();
        body->SetPosition(gm->Board()->TransformPoint(Maze04::CellCentre(cell) + Vector3(0, 0.3f, 0)));
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
    }

    /// One frame of the bot: tilts toward the farthest cell it can roll to in a straight line along
    /// the shortest way to `goal` (a corner, or `goal` itself), slowing as it gets there.
    void SteerStep(CellPos04 goal) {
        const Ball04Script* ball = Ball();
        if (!ball) {
            tilt_ = Vector2(0);
            Level();
            RunFrames(1);
            return;
        }
        const Maze04& maze = gm->Maze();
        const Vector3 at = BallOnBoard();
        const CellPos04 cell = Maze04::CellAt(at);
        const Vector3 centre = Maze04::CellCentre(cell);
        // A corner is rounded from its centre: until the ball stands near it, it is the target.
        CellPos04 target = cell;
        const Vector3 velocity =
            gm->Board()->InverseTransformDirection(ball->GetComponent<Rigidbody>()->velocity());
        const float off = std::hypot(at.x - centre.x, at.z - centre.z);
        const float speed = std::hypot(velocity.x, velocity.z);
        if (!(cell == lastTarget_ && (off > kArrive || speed > kArriveSpeed))) {
            const std::vector<CellPos04> way = maze.Path(cell, goal);
            if (!way.empty()) {
                size_t k = std::min<size_t>(1, way.size() - 1);
                while (k + 1 < way.size() && way[k + 1].row - way[k].row == way[k].row - way[k - 1].row &&
                       way[k + 1].col - way[k].col == way[k].col - way[k - 1].col)
                    ++k;
                target = way[k];
            }
        }
        lastTarget_ = target;
        const Vector3 aim = Maze04::CellCentre(target);
        // Desired speed toward the aim from where the ball will be once the board has followed
        // the tilt (it lags about half a second), and the tilt that brings the ball to it.
        const Vector3 ahead = at + velocity * kLead;
        Vector2 want(aim.x - ahead.x, aim.z - ahead.z);
        want *= kApproach;
        if (glm::length(want) > kTopSpeed) want = glm::normalize(want) * kTopSpeed;
        const Vector2 push = (want - Vector2(velocity.x, velocity.z)) * kResponse;
        // Tilting by +x rolls the ball toward +z, by +y toward −x (TiltTarget04).
        // A hand tilts the phone gradually.
        const Vector2 wanted(std::clamp(push.y, -kMaxTilt, kMaxTilt), std::clamp(-push.x, -kMaxTilt, kMaxTilt));
        const float step = kTiltRate * static_cast<float>(kFrame);
        tilt_.x += std::clamp(wanted.x - tilt_.x, -step, step);
        tilt_.y += std::clamp(wanted.y - tilt_.y, -step, step);
        Tilt(tilt_.x, tilt_.y);
        RunFrames(1);
    }
    /// Steers to the goal until it is reached; false after `limit` seconds.
    bool SteerToGoal(double limit = 60) {
        const CellPos04 goal = gm->Maze().GoalCell();
        for (double t = 0; t < limit; t += kFrame) {
            if (gm->Keeper().GoalReached()) {
                Level();
                return true;
            }
            SteerStep(goal);
        }
        Level();
        return false;
    }
    /// Steers to `cell` and holds the ball there; false after `limit` seconds.
    bool SteerTo(CellPos04 cell, double limit = 30) {
        for (double t = 0; t < limit; t += kFrame) {
            if (Ball()) {
                const Vector3 at = BallOnBoard(), c = Maze04::CellCentre(cell);
                if (Maze04::CellAt(at) == cell && std::hypot(at.x - c.x, at.z - c.z) < kArrive) return true;
            }
            SteerStep(cell);
        }
        return false;
    }

    // The bot's steering: the speed it aims for per unit of distance left, its top speed (units a
    // second), how hard it tilts per unit of speed missing, the largest tilt it uses (in g) and
    // how near a cell's centre counts as there.
    static constexpr float kApproach = 1.5f, kTopSpeed = 1.3f, kResponse = 0.35f, kMaxTilt = 0.35f;
    static constexpr float kArrive = 0.3f, kArriveSpeed = 0.4f;
    /// Seconds the bot looks ahead along the ball's velocity, and how fast its hand turns (g a second).
    static constexpr float kLead = 0.5f, kTiltRate = 2.0f;

private:
    CellPos04 lastTarget_{-1, -1};
    Vector2 tilt_{0};
};
