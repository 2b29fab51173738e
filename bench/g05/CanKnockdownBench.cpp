// CPU per simulated frame of the can knockdown's real scene on the headless clock (1/60 s a
// frame, physics at its 0.02 s step): every can of the pyramid knocked flying at once and
// tumbling against the others, the counter, the curtain and the floor, with the settle watcher,
// the catch zone and the display running; and, for comparison, a frame of the same scene at rest
// with a ball waiting to be thrown.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/HeadlessLoop.h"
#include "games/g05/CheckChildMovement05Script.h"
#include "games/g05/Game05.h"
#include "games/g05/Scene05.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// Frames of tumbling timed after each kick, before the cans are stood up again.
constexpr int kTumbleFrames = 45;

Scene& LoadTheGame() {
    Audio::UseSilentBackend();
    Input::Reset();
    Physics::Reset();
    HeadlessLoop::frameStep = kFrame;
    SceneManager::SetBuildList({{"start", [](Scene&) {}},
                                {"hub", [](Scene&) {}},
                                {scene05::kSceneName, [](Scene& s) { Game05::BuildScene(s); }}});
    SceneManager::LoadSceneNow(2);
    return *SceneManager::GetActiveScene();
}

// The cans as built, so that each round starts from the same pyramid.
struct Pose {
    Rigidbody* body;
    GameObject* parent;
    Vector3 position;
    Quaternion rotation;
};

std::vector<Pose> Poses(Scene& scene) {
    std::vector<Pose> poses;
    auto* watcher = scene.FindObjectOfType<CheckChildMovement05Script>(true);
    for (const auto& can : watcher->cylindersActive->children())
        poses.push_back({can->GetComponent<Rigidbody>(), watcher->cylindersActive,
                         can->transform().position(), can->transform().rotation()});
    return poses;
}

// Every can back on the pyramid, then flung: away from the pyramid's middle, up and backwards,
// each with a spin of its own, so that they all tumble into each other.
void Kick(std::vector<Pose>& poses) {
    for (size_t i = 0; i < poses.size(); ++i) {
        Pose& p = poses[i];
        GameObject* can = p.body->gameObject();
        if (can->parent() != p.parent) can->SetParent(p.parent);
        can->tag = "Obstacle";
        p.body->isKinematic = false;
        p.body->SetPosition(p.position);
        p.body->SetRotation(p.rotation);
        const float side = p.position.x;
        p.body->SetVelocity(
            Vector3(side * 3.0f, 3.0f + 0.4f * static_cast<float>(i % 3), 4.0f + static_cast<float>(i % 4)));
        p.body->SetAngularVelocity(Vector3(2.0f + i, 1.0f, -3.0f + 0.5f * i));
    }
}

void BM_EveryCanTumbling(benchmark::State& state) {
    Scene& scene = LoadTheGame();
    std::vector<Pose> poses = Poses(scene);
    HeadlessLoop::RunFrames(90);  // the first ball rolled in
    int frame = kTumbleFrames;
    long long moving = 0, timed = 0;
    for (auto _ : state) {
        if (frame == kTumbleFrames) {
            state.PauseTiming();
            Kick(poses);
            HeadlessLoop::RunFrames(1);
            frame = 0;
            state.ResumeTiming();
        }
        HeadlessLoop::RunFrames(1);
        ++frame;
        state.PauseTiming();
        for (const Pose& p : poses) moving += glm::length(p.body->velocity()) > 0.5f;
        ++timed;
        state.ResumeTiming();
    }
    state.counters["cans_moving"] = timed ? static_cast<double>(moving) / timed : 0;
}
BENCHMARK(BM_EveryCanTumbling)->Unit(benchmark::kMicrosecond);

void BM_SceneAtRest(benchmark::State& state) {
    LoadTheGame();
    HeadlessLoop::RunFrames(180);  // the cans settled, the first ball waiting
    for (auto _ : state) HeadlessLoop::RunFrames(1);
}
BENCHMARK(BM_SceneAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
