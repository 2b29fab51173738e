#pragma once
// The trajectory preview: a hand-stepped scene of its own holds invisible copies of the obstacles;
// a throw-away arrow copy flown in it draws the side view's line, and another one, probed
// straight down into the play's scene each step, finds the landing point for the preview camera
// and the predicted distance. Nothing in the preview scene ever reaches the play's scoring.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

class LineRenderer;
class PhysicsScene;
class Text;

class ProjectionLineArrow02Script : public Component {
public:
    /// Text with the predicted distance.
    Text* txtDistanza = nullptr;
    /// The predicted distance along z from the launch point to the landing point, scene units.
    float arrowDistancePrediction = 0;
    /// The landing-preview camera.
    GameObject* camMirror = nullptr;
    // Scene configuration.
    /// The object whose children are copied into the preview scene.
    GameObject* obstaclesParent = nullptr;
    /// The side view's trajectory line.
    LineRenderer* line = nullptr;
    /// Line points at full elevation.
    int maxPhysicsFrameIteractions = 300;
    /// Steps of the landing simulation, and the reach of its downward probe in scene units.
    int maxPhysicsFrameIteractionsForMirror = 400;

    ProjectionLineArrow02Script();
    ~ProjectionLineArrow02Script() override;

    void Start() override;

    /// Flies a copy of the arrow template from `pos` with `velocity` and draws the line's points
    /// (0, y, z), as many as the elevation's share of maxPhysicsFrameIteractions.
    void SimulateTrajectoryForLineRenderer(const Template& arrowPrefab, Vector3 pos, Vector3 velocity,
                                           float valueAnimInclinazione);
    /// Flies a copy and probes down from it each step; the last probe that meets the layer
    /// "Bersagli" gives the predicted distance and moves the preview camera.
    void SimulateTrajectoryForMirror(const Template& arrowPrefab, Vector3 pos, Vector3 velocity);
    /// Both of the above.
    void SimulateTrajectory(const Template& arrowPrefab, Vector3 pos, Vector3 velocity, float valueAnimInclinazione);
    /// Puts the preview camera `distanceToGround` further along z than at the start.
    void UpdateExternalCamera(float distanceToGround);

    LineRenderer* Line() const { return line; }
    /// The preview scene (null before the first frame).
    PhysicsScene* Simulation() const { return physicsScene.get(); }

private:
    GameObject* LaunchCopy(const Template& arrowPrefab, Vector3 pos, Vector3 velocity);

    std::unique_ptr<PhysicsScene> physicsScene;
    Vector3 initialCameraOffset{0};
};
