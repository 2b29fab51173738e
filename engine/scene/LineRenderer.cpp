/*
 * Edits the point list with bounds checks and converts it to world space on request, leaving the
 * stored points untouched.
 */
#include "engine/scene/LineRenderer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the list instead of wrapping to a huge size_t; surviving points
    // keep their values.
    positions.resize(count > 0 ? static_cast<size_t>(count) : 0, Vector3(0));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        LogWarning("LineRenderer: position " + std::to_string(index) + " out of range (" +
                   std::to_string(positionCount()) + " points)");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0);
    return positions[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    const Matrix4 m = transform().LocalToWorldMatrix();
    std::vector<Vector3> out;
    out.reserve(positions.size());
    // The w of 1 makes the object's translation apply, since these are positions and not
    // directions.
    for (const Vector3& p : positions) out.push_back(Vector3(m * Vector4(p, 1)));
    return out;
}
