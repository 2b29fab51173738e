/*
 * Turns the state of the cans after a throw into the next ball or the end of the play. Update
 * first lets the watch stop or freeze the cans, then sorts them into the moving and stationary
 * lists, and last compares the stationary count with the cans left. The manager's lives choose
 * between stopping and freezing, and its isCylinderMovement holds back the next ball.
 */
#include "games/g05/CheckChildMovement05Script.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "games/g05/GameManager05Script.h"

using knockdown05::SettleWatch05;

namespace {
void Erase(std::vector<Transform*>& list, Transform* t) {
    list.erase(std::remove(list.begin(), list.end(), t), list.end());
}
// Refuses duplicates, because the size of the stationary list is compared with the number of cans
// on the counter.
void Add(std::vector<Transform*>& list, Transform* t) {
    if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
}
// Returns a copy of the child list, so that RemoveCan can reparent a can while Update walks over
// the result.
std::vector<GameObject*> ChildrenOf(GameObject* parent) {
    std::vector<GameObject*> out;
    for (const auto& child : parent->children()) out.push_back(child.get());
    return out;
}
}  // namespace

void CheckChildMovement05Script::ActivateCheck() {
    watch_.Arm();
}

void CheckChildMovement05Script::ResetState() {
    // A fresh watch carries its own default threshold, so the component's value is copied in
    // again.
    watch_ = SettleWatch05{};
    watch_.movementThreshold = movementThreshold;
    movingChildren.clear();
    stationaryChildren.clear();
}

void CheckChildMovement05Script::RemoveCan(GameObject* can) {
    can->SetParent(cylindersDeactive);
    Erase(movingChildren, &can->transform());
    Erase(stationaryChildren, &can->transform());
    can->tag = "Untagged";
}

void CheckChildMovement05Script::Classify(Transform* can, bool moving) {
    Add(moving ? movingChildren : stationaryChildren, can);
    Erase(moving ? stationaryChildren : movingChildren, can);
}

void CheckChildMovement05Script::Update() {
    GIOSTRA_ASSERT(cylindersActive && cylindersDeactive && gameManager05, "the settle watcher is not wired");
    watch_.movementThreshold = movementThreshold;
    switch (watch_.Step(Time::deltaTime, gameManager05->lives)) {
        case SettleWatch05::Action::StopCans:
            for (GameObject* can : ChildrenOf(cylindersActive))
                if (auto* body = can->GetComponent<Rigidbody>()) {
                    body->SetVelocity(Vector3(0));
                    body->SetAngularVelocity(Vector3(0));
                }
            break;
        case SettleWatch05::Action::FreezeCans:
            for (GameObject* can : ChildrenOf(cylindersActive))
                if (auto* body = can->GetComponent<Rigidbody>()) body->isKinematic = true;
            break;
        case SettleWatch05::Action::None:
            break;
    }

    if (isStartGame) {
        for (GameObject* can : ChildrenOf(cylindersActive)) {
            // Past the catch zone and the floor: it will never settle, and never score.
            if (can->transform().position().y <= knockdown05::kOutOfPlayY) {
                RemoveCan(can);
                continue;
            }
            // A can without a Rigidbody counts as still.
            auto* body = can->GetComponent<Rigidbody>();
            Classify(&can->transform(), body && watch_.IsMoving(glm::length(body->velocity())));
        }
    }

    // Counted after the lost cans have been moved away, so that it matches the lists just updated.
    const int active = static_cast<int>(cylindersActive->childCount());
    if (SettleWatch05::Ready(static_cast<int>(stationaryChildren.size()), active,
                             gameManager05->isCylinderMovement)) {
        gameManager05->InstantiateBall();
        // Raised at once, or the same still cans would bring another ball on the next frame.
        gameManager05->isCylinderMovement = true;
    }

    // This holds on every frame while the counter stays empty; the flag lets EndTask start once.
    if (active == 0 && !isGamneOver) {
        StartTask(EndTask());
        isGamneOver = true;
    }
}

FrameTask CheckChildMovement05Script::EndTask() {
    co_await WaitSeconds(GameManager05Script::kEndDelay);
    gameManager05->GameOver();
}
