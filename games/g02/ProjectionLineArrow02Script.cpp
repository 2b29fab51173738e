#include "games/g02/ProjectionLineArrow02Script.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/scene/LineRenderer.h"
#include "engine/ui/Text.h"
#include "games/g02/Arrow02Script.h"
#include "games/g02/Rules02.h"

ProjectionLineArrow02Script::ProjectionLineArrow02Script() = default;
ProjectionLineArrow02Script::~ProjectionLineArrow02Script() = default;

void ProjectionLineArrow02Script::Start() {
    GIOSTRA_ASSERT(obstaclesParent && line && camMirror && txtDistanza, "the trajectory preview is wired");
    physicsScene = std::make_unique<PhysicsScene>("Simulation");
    // The copies hear their own contacts (a preview arrow halts where it meets an obstacle);
    // nothing of the play's scene hears them.
    physicsScene->SetDeliverContacts(true);
    // Copies carry colliders and bodies only: nothing of them is drawn.
    for (const auto& child : obstaclesParent->children()) physicsScene->AddCopy(*child);
    initialCameraOffset = camMirror->transform().position();
}

GameObject* ProjectionLineArrow02Script::LaunchCopy(const Template& arrowPrefab, Vector3 pos, Vector3 velocity) {
    GameObject* copy = physicsScene->Instantiate(arrowPrefab, pos);
    auto* arrow = copy->GetComponent<Arrow02Script>();
    GIOSTRA_ASSERT(arrow, "the arrow template carries its arrow");
    arrow->Init(velocity, true);
    return copy;
}

void ProjectionLineArrow02Script::SimulateTrajectoryForLineRenderer(const Template& arrowPrefab, Vector3 pos,
                                                                    Vector3 velocity, float valueAnimInclinazione) {
    GameObject* copy = LaunchCopy(arrowPrefab, pos, velocity);
    const int count = archery::LinePointCount(maxPhysicsFrameIteractions, valueAnimInclinazione);
    line->SetPositionCount(count);
    auto* arrow = copy->GetComponent<Arrow02Script>();
    for (int i = 0; i < count; ++i) {
        physicsScene->Simulate(Time::fixedDeltaTime);
        const Vector3 p = copy->transform().position();
        line->SetPosition(i, Vector3(0, p.y, p.z));
        // A halted copy stays put: the steps left would give the same point.
        if (arrow->IsHalted()) {
            for (int j = i + 1; j < count; ++j) line->SetPosition(j, Vector3(0, p.y, p.z));
            break;
        }
    }
    GameObject::Destroy(copy);
}

void ProjectionLineArrow02Script::SimulateTrajectoryForMirror(const Template& arrowPrefab, Vector3 pos,
                                                              Vector3 velocity) {
    GameObject* copy = LaunchCopy(arrowPrefab, pos, velocity);
    const int bersagli = LayerMask::NameToLayer("Bersagli");
    const float reach = static_cast<float>(maxPhysicsFrameIteractionsForMirror);
    bool landed = false;
    float landingZ = 0;
    for (int i = 0; i < maxPhysicsFrameIteractionsForMirror; ++i) {
        physicsScene->Simulate(Time::fixedDeltaTime);
        RaycastHit hit;
        // No early stop: the last probe that meets the layer decides (only its result shows, so
        // it is applied once, after the last step).
        if (bersagli >= 0 && Physics::Raycast(copy->transform().position(), Vector3(0, -1, 0), hit, reach) &&
            hit.gameObject()->layer == bersagli) {
            landed = true;
            landingZ = hit.point.z;
        }
        // A halted copy stays put: every probe left would meet what this one met.
        if (copy->GetComponent<Arrow02Script>()->IsHalted()) break;
    }
    if (landed) {
        arrowDistancePrediction = std::fabs(pos.z - landingZ);
        UpdateExternalCamera(arrowDistancePrediction);
        txtDistanza->SetText(archery::DefaultNumberText(arrowDistancePrediction));
    }
    GameObject::Destroy(copy);
}

void ProjectionLineArrow02Script::SimulateTrajectory(const Template& arrowPrefab, Vector3 pos, Vector3 velocity,
                                                     float valueAnimInclinazione) {
    SimulateTrajectoryForLineRenderer(arrowPrefab, pos, velocity, valueAnimInclinazione);
    SimulateTrajectoryForMirror(arrowPrefab, pos, velocity);
}

void ProjectionLineArrow02Script::UpdateExternalCamera(float distanceToGround) {
    camMirror->transform().SetPosition(initialCameraOffset + Vector3(0, 0, distanceToGround));
}
