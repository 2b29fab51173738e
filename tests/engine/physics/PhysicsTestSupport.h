#pragma once
// Small physics scenes on the headless clock: builders for bodies and colliders, a component that
// records its contact hooks, and frame/step loops.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

constexpr float kStep = 0.02f;

/// Runs frames of exactly one physics step each.
inline void Steps(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(kStep);
}

/// A fresh active scene built by `build`.
inline Scene& NewScene(const std::function<void(Scene&)>& build = {}) {
    return SceneManager::LoadSceneNow("physics", [&](Scene& s) {
        if (build) build(s);
    });
}

inline GameObject* MakeObject(Scene& s, std::string name, Vector3 pos, GameObject* parent = nullptr) {
    GameObject* o = s.CreateObject(std::move(name), parent);
    o->transform().localPosition = pos;
    return o;
}

/// A static box: the usual floor is MakeFloor.
inline BoxCollider* AddBox(GameObject* o, Vector3 size = Vector3(1)) {
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    return c;
}

inline GameObject* MakeFloor(Scene& s, float y = 0) {
    GameObject* floor = MakeObject(s, "Floor", {0, y - 0.5f, 0});
    AddBox(floor, {40, 1, 40});
    return floor;
}

inline Rigidbody* MakeBall(Scene& s, std::string name, Vector3 pos, float radius = 0.5f, float mass = 1) {
    GameObject* o = MakeObject(s, std::move(name), pos);
    o->AddComponent<SphereCollider>()->radius = radius;
    auto* rb = o->AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
}

/// Records every contact hook of its object: "TriggerEnter other", ...
class ContactLog : public Component {
public:
    std::vector<std::string> lines;
    std::vector<Contact> contacts;
    std::function<void(const Contact&)> onEnter;  // run on trigger or collision enter

    void OnTriggerEnter(const Contact& c) override { Record("TriggerEnter", c, true); }
    void OnTriggerStay(const Contact& c) override { Record("TriggerStay", c, false); }
    void OnTriggerExit(const Contact& c) override { Record("TriggerExit", c, false); }
    void OnCollisionEnter(const Contact& c) override { Record("CollisionEnter", c, true); }
    void OnCollisionStay(const Contact& c) override { Record("CollisionStay", c, false); }
    void OnCollisionExit(const Contact& c) override { Record("CollisionExit", c, false); }

    int Count(const std::string& line) const;

private:
    void Record(const std::string& kind, const Contact& c, bool enter);
};
