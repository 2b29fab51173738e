#pragma once
// Vertex lists of the generated primitives, for convex mesh colliders. Sizes in object space:
// cube 1 × 1 × 1; sphere of diameter 1; cylinder and capsule of height 2 and radius 0.5 along Y;
// plane 10 × 10 in XZ at y = 0; torus around Y (ring radius 0.5, tube radius 0.15); cone of
// height 1 along Y (base radius 0.5 at y = −0.5). All centred on the origin.
#include <vector>

#include "engine/core/Math.h"

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Torus, Cone };

/// The primitive's vertices (made once, shared).
const std::vector<Vector3>& PrimitiveVertices(PrimitiveType type);
