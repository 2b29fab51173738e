#pragma once
// A drag handle: pressed on its collider it follows the pointer sideways, and on release goes back
// to the runner. It moves only its own object.
#include "engine/core/Component.h"

class PlayerController01Script;

class TouchPlayerController01Script : public Component {
public:
    Transform* player = nullptr;

    void Start() override;
    void Update() override;

private:
    Vector3 MouseWorldPoint() const;

    PlayerController01Script* playerController = nullptr;
    Vector3 mousePositionOffset{0};
    float mousePosZCoord = 0;
    bool dragging_ = false;
};
