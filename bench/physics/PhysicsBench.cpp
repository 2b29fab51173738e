// CPU per frame of the two heaviest physics loads of the games, on one core:
//  - a can knockdown: 100 dynamic cans stacked on a counter and hit by a ball, while they fall
//    and once they have settled (one frame = one 0.02 s physics step);
//  - the archery preview: one frame of 300 hand steps for the trajectory line and 400 hand steps,
//    each with a downward ray in the main scene, for the landing point.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kFrame = 0.02f;

GameObject* Box(Scene& s, const char* name, Vector3 pos, Vector3 size, GameObject* parent = nullptr) {
    GameObject* o = s.CreateObject(name, parent);
    o->transform().localPosition = pos;
    o->AddComponent<BoxCollider>()->size = size;
    return o;
}

// 100 cans in four layers of 5 × 5 on a counter, and a ball in front of them.
Rigidbody* BuildCans(Scene& s) {
    Box(s, "Counter", {0, -0.5f, 0}, {6, 1, 3});
    Box(s, "Ground", {0, -3.5f, 0}, {200, 1, 200});
    GameObject* parent = s.CreateObject("cylindersActive");
    for (int layer = 0; layer < 4; ++layer)
        for (int x = 0; x < 5; ++x)
            for (int z = 0; z < 5; ++z) {
                GameObject* can = s.CreateObject("Cylinder", parent);
                can->tag = "Obstacle";
                can->transform().localPosition = {(x - 2) * 0.42f, 0.3f + layer * 0.6f, (z - 2) * 0.42f};
                can->transform().localScale = {0.4f, 0.3f, 0.4f};
                can->AddComponent<MeshCollider>()->SetPrimitive(PrimitiveType::Cylinder);
                can->AddComponent<Rigidbody>()->mass = 0.2f;
            }
    GameObject* ball = s.CreateObject("Sphere");
    ball->transform().localPosition = {0, 1.2f, -6};
    ball->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->mass = 2;
    return rb;
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(kFrame);
}

void BM_CansKnockedOver(benchmark::State& state) {
    // Each run: settle the stack for a second, throw, then time the next 2 seconds of frames.
    int frame = 0;
    auto setUp = [] {
        Engine::Reset();
        Rigidbody* ball = nullptr;
        SceneManager::LoadSceneNow("cans", [&](Scene& s) { ball = BuildCans(s); });
        Frames(50);
        ball->AddForce({0, 2, 24}, ForceMode::Impulse);
    };
    setUp();
    for (auto _ : state) {
        Engine::Tick(kFrame);
        if (++frame == 100) {
            state.PauseTiming();
            setUp();
            frame = 0;
            state.ResumeTiming();
        }
    }
    Engine::Reset();
}
BENCHMARK(BM_CansKnockedOver)->Unit(benchmark::kMillisecond);

// After the throw: `still` stops every can as the game's check does 5 s after a throw, `frozen`
// makes them kinematic as it does after 15 s; with neither, fallen cans still roll on the ground.
void CansAfterThrow(benchmark::State& state, bool still, bool frozen) {
    Engine::Reset();
    Rigidbody* ball = nullptr;
    SceneManager::LoadSceneNow("cans", [&](Scene& s) { ball = BuildCans(s); });
    Frames(50);
    ball->AddForce({0, 2, 24}, ForceMode::Impulse);
    Frames(500);  // 10 s
    auto bodies = SceneManager::GetActiveScene()->FindObjectsOfType<Rigidbody>();
    for (Rigidbody* rb : bodies) {
        if (still) {
            rb->SetVelocity(Vector3(0));
            rb->SetAngularVelocity(Vector3(0));
        }
        if (frozen) rb->isKinematic = true;
    }
    Frames(150);
    int sleeping = 0;
    for (Rigidbody* rb : bodies) sleeping += rb->IsSleeping();
    for (auto _ : state) Engine::Tick(kFrame);
    state.counters["sleeping"] = sleeping;
    Engine::Reset();
}
void BM_CansSettledFree(benchmark::State& state) {
    CansAfterThrow(state, false, false);
}
void BM_CansSettledStopped(benchmark::State& state) {
    CansAfterThrow(state, true, false);
}
void BM_CansFrozen(benchmark::State& state) {
    CansAfterThrow(state, false, true);
}
BENCHMARK(BM_CansSettledFree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CansSettledStopped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CansFrozen)->Unit(benchmark::kMillisecond);

GameObject* ArrowTemplate(Scene& s, GameObject* parent) {
    GameObject* arrow = s.CreateObject("Arrow", parent);
    auto* c = arrow->AddComponent<CapsuleCollider>();
    c->radius = 0.03f;
    c->height = 0.8f;
    c->direction = 2;
    arrow->AddComponent<Rigidbody>()->mass = 0.2f;
    return arrow;
}

void BM_ArcheryPreviewFrame(benchmark::State& state) {
    Engine::Reset();
    LayerMask::SetLayerName(9, "Bersagli");
    GameObject* obstacles = nullptr;
    SceneManager::LoadSceneNow("archery", [&](Scene& s) {
        obstacles = s.CreateObject("obstaclesParent");
        GameObject* ground = Box(s, "Ground", {0, -0.5f, 80}, {40, 1, 200}, obstacles);
        ground->layer = 9;
        ground->tag = "Obstacle";
        const char* rings[] = {"Giallo", "Rosso", "Blu", "Nero", "Bianco"};
        for (int t = 0; t < 3; ++t) {
            GameObject* target = s.CreateObject(t == 0   ? "Bersaglio01"
                                                : t == 1 ? "Bersaglio02"
                                                         : "Bersaglio03",
                                                obstacles);
            target->transform().localPosition = {0, 1.5f, 50.f * (t + 1)};
            for (int r = 0; r < 5; ++r) {
                GameObject* ring =
                    Box(s, rings[r], {0, 0, 0.01f * r}, {0.3f + 0.3f * r, 0.3f + 0.3f * r, 0.05f}, target);
                ring->layer = 9;
            }
        }
    });
    PhysicsScene preview;
    for (const auto& child : obstacles->children()) preview.AddCopy(*child);
    const int mask = LayerMask::GetMask({"Bersagli"});
    float distance = 0;
    for (auto _ : state) {
        const Vector3 pos(0, 1.6f, 0);
        const Vector3 velocity = glm::normalize(Vector3(0, 0.35f, 1)) * 8.f;
        // Trajectory line: 300 steps, one point per step.
        GameObject* line = preview.Instantiate(ArrowTemplate, pos);
        line->GetComponent<Rigidbody>()->AddForce(velocity, ForceMode::Impulse);
        float sum = 0;
        for (int i = 0; i < 300; ++i) {
            preview.Simulate(Time::fixedDeltaTime);
            sum += line->transform().position().y;
        }
        GameObject::Destroy(line);
        // Landing preview: 400 steps, a ray straight down in the main scene after each.
        GameObject* mirror = preview.Instantiate(ArrowTemplate, pos);
        mirror->GetComponent<Rigidbody>()->AddForce(velocity, ForceMode::Impulse);
        for (int i = 0; i < 400; ++i) {
            preview.Simulate(Time::fixedDeltaTime);
            RaycastHit hit;
            if (Physics::Raycast({mirror->transform().position(), {0, -1, 0}}, hit, 400, mask))
                distance = std::abs(pos.z - hit.point.z);
        }
        GameObject::Destroy(mirror);
        Engine::Tick(kFrame);  // the game's own frame, which frees the copies
        benchmark::DoNotOptimize(sum);
    }
    state.counters["landing_m"] = distance;
    Engine::Reset();
}
BENCHMARK(BM_ArcheryPreviewFrame)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
