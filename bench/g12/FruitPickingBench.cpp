// CPU per simulated frame of the fruit-picking scene at its busiest: a batch of four objects
// popping up, all four grabbed (hand, sounds, floating points rising), over and over.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/scene/Camera.h"
#include "games/g12/GameManager12Script.h"
#include "games/g12/Obstacle12Script.h"
#include "games/g12/PnlTutorial12Script.h"
#include "games/g12/PoolerManager12Script.h"
#include "games/g12/Scene12.h"
#include "games/g12/SpawnerManager12Script.h"
#include "host/ObjectStorageScript.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Play {
    GameManager12Script* gm = nullptr;
    SpawnerManager12Script* spawner = nullptr;
    PoolerManager12Script* pooler = nullptr;
};

// The scene in play, its own spawner stopped (the benchmark brings the batches), and a play that
// never runs out of fruits to grab.
Play LoadPlay() {
    Engine::Reset();
    Input::Reset();
    Audio::UseSilentBackend();
    ObjectStorageScript::ResetForTests();
    Random::InitState(12);
    SceneManager::SetBuildList(
        {{"start", [](Scene&) {}}, {"hub", [](Scene&) {}}, {kGame12SceneName, BuildGame12Scene}});
    SceneManager::LoadSceneNow(2);
    Scene& scene = *SceneManager::GetActiveScene();
    Play p{scene.FindObjectOfType<GameManager12Script>(true), scene.FindObjectOfType<SpawnerManager12Script>(true),
           scene.FindObjectOfType<PoolerManager12Script>(true)};
    HeadlessLoop::RunFrames(2);
    scene.FindObjectOfType<PnlTutorial12Script>(true)->BtnAvanti_ChiudiPnlTutorial();
    HeadlessLoop::RunFor(6.2);
    p.spawner->StopCoroutine();
    p.gm->itemsInitials = 1 << 30;
    p.gm->harvest.Recount();
    return p;
}

// A batch of four, as the spawner brings it: three fruits and a stone at four holes.
std::vector<Obstacle12Script*> SpawnBatch(Play& p, int round) {
    std::vector<Obstacle12Script*> batch;
    for (int i = 0; i < 4; ++i) {
        GameObject* at = p.spawner->TerrainChildren()[static_cast<size_t>((round * 4 + i) % 9)];
        GameObject* o = i < 3 ? p.pooler->SpawnerGOArray(p.pooler->prefabObjectsTypeTarget,
                                                         p.pooler->listObjectsTypeTarget, at)
                              : p.pooler->SpawnerGOObstacleArray(p.pooler->prefabObjectsTypeObstacle,
                                                                 p.pooler->listObjectsTypeObstacle, at);
        p.spawner->ValueOrderInLayer(at, o);
        auto* obstacle = o->GetComponent<Obstacle12Script>();
        obstacle->gameManager12 = p.gm;
        batch.push_back(obstacle);
    }
    return batch;
}

void TapAll(const std::vector<Obstacle12Script*>& batch) {
    const Camera* camera = Camera::main();
    for (size_t i = 0; i < batch.size(); ++i) {
        const Vector3 s = camera->WorldToScreenPoint(batch[i]->transform().position());
        Input::InjectTouch(static_cast<int>(i), TouchPhase::Began, {s.x, s.y});
    }
}

void LiftAll(const std::vector<Obstacle12Script*>& batch) {
    for (size_t i = 0; i < batch.size(); ++i) Input::InjectTouch(static_cast<int>(i), TouchPhase::Ended, {0, 0});
}

// One second, 60 frames, repeated: the batch pops up on frame 0, grows in, and its four objects
// are tapped at once on frame 32; the floating points rise through the rest of the second.
void BM_BusyMoment(benchmark::State& state) {
    Play p = LoadPlay();
    std::vector<Obstacle12Script*> batch;
    int frame = 0, round = 0;
    for (auto _ : state) {
        if (frame == 0) batch = SpawnBatch(p, round++);
        if (frame == 31) TapAll(batch);
        if (frame == 33) LiftAll(batch);
        Engine::Tick(kFrame);
        frame = (frame + 1) % 60;
    }
    state.counters["points"] = p.gm->totalPoints;
    Engine::Reset();
}
BENCHMARK(BM_BusyMoment)->Unit(benchmark::kMicrosecond);

// Only the frame in which four fingers grab the four objects of a batch (the rest untimed).
void BM_FourGrabsInOneFrame(benchmark::State& state) {
    Play p = LoadPlay();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto batch = SpawnBatch(p, round++);
        HeadlessLoop::RunFor(0.5);
        TapAll(batch);
        state.ResumeTiming();
        Engine::Tick(kFrame);
        state.PauseTiming();
        LiftAll(batch);
        HeadlessLoop::RunFor(1.3);  // everything back in the pools
        state.ResumeTiming();
    }
    Engine::Reset();
}
BENCHMARK(BM_FourGrabsInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
