/*
 * Wraps a private scene and its physics world so that motion happens on request and not in the
 * frame loop. The constructor switches automatic stepping and contact delivery off; Simulate and
 * Raycast then hand over to that world. Objects can come in as stripped copies of live ones or
 * from templates, and their physics records enter the simulation when the world next prepares for
 * a step or a ray.
 */
#include "engine/physics/PhysicsScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

PhysicsScene::PhysicsScene(std::string name) : scene_(std::make_unique<Scene>(std::move(name))) {
    world_ = &scene_->GetSystem<PhysicsWorld>();
    world_->autoSimulation = false;
    world_->deliverContacts = false;
    // The frame loop only ends the active scene's frame; copies destroyed here are freed with it.
    hook_ = Engine::AddHook(FramePhase::AfterLateUpdate, [scene = scene_.get()] { scene->RunEndOfFrame(); });
}

// The hook holds a bare pointer to the scene, so it goes first; the scene is freed afterwards with
// the members.
PhysicsScene::~PhysicsScene() {
    Engine::RemoveHook(hook_);
}

void PhysicsScene::Simulate(float dt) {
    world_->Step(dt);
}

void PhysicsScene::SetDeliverContacts(bool deliver) {
    world_->deliverContacts = deliver;
}

namespace {
void CopyInto(Scene& scene, const GameObject& source, GameObject* parent) {
    GameObject* copy = scene.CreateObject(source.name, parent);
    copy->tag = source.tag;
    copy->layer = source.layer;
    Transform& t = copy->transform();
    if (parent) {
        t.localPosition = source.transform().localPosition;
        t.localRotation = source.transform().localRotation;
        t.localScale = source.transform().localScale;
    } else {
        // A root copy has no parent to add its share, so world values go into the local fields: a
        // source at local x 1 under an unturned, unscaled parent at x 10 is copied to x 11.
        t.localPosition = source.transform().position();
        t.localRotation = source.transform().rotation();
        t.localScale = source.transform().lossyScale();
    }
    for (const auto& component : source.components()) {
        if (const auto* collider = dynamic_cast<const Collider*>(component.get())) {
            collider->CopyTo(*copy);
        } else if (const auto* rb = dynamic_cast<const Rigidbody*>(component.get())) {
            auto* body = copy->AddComponent<Rigidbody>();
            body->mass = rb->mass;
            body->drag = rb->drag;
            body->angularDrag = rb->angularDrag;
            body->useGravity = rb->useGravity;
            body->isKinematic = rb->isKinematic;
            body->constraints = rb->constraints;
        }
    }
    for (const auto& child : source.children()) CopyInto(scene, *child, copy);
    copy->SetActive(source.activeSelf());
}
}  // namespace

GameObject* PhysicsScene::AddCopy(const GameObject& source) {
    SceneBuild build(*scene_);
    CopyInto(*scene_, source, nullptr);
    // Made without a parent, the copy is expected to be the last of the scene's roots.
    return scene_->roots().back().get();
}

GameObject* PhysicsScene::Instantiate(const Template& templ, Vector3 position, Quaternion rotation) {
    SceneBuild build(*scene_);
    GameObject* root = templ(*scene_, nullptr);
    if (root) {
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
    }
    return root;
}

bool PhysicsScene::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    return world_->Raycast(ray, hit, maxDistance, layerMask, triggers);
}
