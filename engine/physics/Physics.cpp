/*
 * Holds the gravity and the layer collision matrix that physics worlds share, and forwards queries
 * to the active scene's PhysicsWorld. The settings live in one function-local static, so a change
 * applies across scenes. Layer indices are checked before they index the matrix, and a query
 * without an active scene reports no hit.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {
struct Settings {
    Vector3 gravity{0, -9.81f, 0};
    // Kept symmetric by writing both rows of a pair, so a reader may look the layers up in either
    // order.
    std::array<uint32_t, 32> ignore{};  // bit j of row i: layers i and j do not meet
    int matrixVersion = 0;
};
Settings& S() {
    static Settings settings;
    return settings;
}
bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

PhysicsWorld* ActiveWorld() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene ? &scene->GetSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

/// Bumped on every change of the collision matrix, so worlds refilter their pairs.
int PhysicsLayerMatrixVersion() {
    return S().matrixVersion;
}

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    // The collider may sit on a child of the body's object, and then this is not the transform of
    // gameObject().
    if (rigidbody) return &rigidbody->transform();
    return collider ? &collider->transform() : nullptr;
}

Vector3 Physics::gravity() {
    return S().gravity;
}
void Physics::SetGravity(Vector3 g) {
    S().gravity = g;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        LogError("Physics::IgnoreLayerCollision: layers must be within 0…31");
        return;
    }
    // Layers 3 and 5 change bit 5 of row 3 and bit 3 of row 5. For equal layers both calls touch
    // the same bit.
    auto set = [ignore](uint32_t& row, int bit) {
        if (ignore)
            row |= 1u << bit;
        else
            row &= ~(1u << bit);
    };
    set(S().ignore[static_cast<size_t>(layer1)], layer2);
    set(S().ignore[static_cast<size_t>(layer2)], layer1);
    ++S().matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // An invalid layer counts as not ignored, so LayersCollide answers true for it.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (S().ignore[static_cast<size_t>(layer1)] >> layer2) & 1u;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = ActiveWorld();
    return world && world->Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* world = ActiveWorld();
    return world ? world->RaycastAll(ray, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = ActiveWorld()) world->SyncTransforms();
}

void Physics::Reset() {
    // The version must keep rising across a reset: restarting at 0 could repeat a number seen
    // before and hide the cleared matrix.
    const int version = S().matrixVersion;
    S() = Settings{};
    S().matrixVersion = version + 1;
    queriesHitTriggers = true;
    LayerMask::Reset();
}
