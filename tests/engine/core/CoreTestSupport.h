#pragma once
// Small helpers for the runtime's own tests: a component that records its hooks, and a loop
// that runs frames of a fixed step.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"

inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

class Recorder : public Component {
public:
    std::string label;
    bool logFrames = false;  // Update/LateUpdate/FixedUpdate lines are noisy; off unless asked
    std::string seenInAwake;

    void Awake() override {
        seenInAwake = label;
        HookLog().push_back("Awake " + label);
    }
    void OnEnable() override { HookLog().push_back("OnEnable " + label); }
    void Start() override { HookLog().push_back("Start " + label); }
    void Update() override {
        if (logFrames) HookLog().push_back("Update " + label);
    }
    void LateUpdate() override {
        if (logFrames) HookLog().push_back("LateUpdate " + label);
    }
    void FixedUpdate() override {
        if (logFrames) HookLog().push_back("FixedUpdate " + label);
    }
    void OnDisable() override { HookLog().push_back("OnDisable " + label); }
    void OnDestroy() override { HookLog().push_back("OnDestroy " + label); }
};

constexpr float kFrame = 1.0f / 60.0f;

inline void RunFrames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Engine::Tick(dt);
}

/// Runs frames until `seconds` of unscaled time have passed.
inline void RunSeconds(double seconds, float dt = kFrame) {
    const long long frames = static_cast<long long>(seconds / dt + 0.5);
    for (long long i = 0; i < frames; ++i) Engine::Tick(dt);
}

inline Recorder* AddRecorder(GameObject* object, std::string label) {
    auto* r = object->AddComponent<Recorder>();
    r->label = std::move(label);
    return r;
}
