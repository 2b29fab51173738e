#pragma once
// LineRenderer: a ribbon through points that always faces the camera, its width and colour blended
// from start to end along its length (a trajectory preview, a laser).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LineRenderer : public Component {
public:
    /// Points in world space, or in the object's space when useWorldSpace is off.
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(positions.size()); }
    /// Grows or shrinks the point list (new points at the origin).
    void SetPositionCount(int count);
    /// Sets one point; an index out of range logs and changes nothing.
    void SetPosition(int index, Vector3 position);
    /// A point, or (0, 0, 0) out of range.
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    /// The points in world space.
    std::vector<Vector3> WorldPositions() const;
};
