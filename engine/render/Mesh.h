#pragma once
// Mesh data and the generated primitives. World space is left-handed (x right, y up, z
// forward), like the engine's transforms; a triangle's front is the side from which its corners
// run clockwise, which is the side cross(b - a, c - a) points to.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace giostra::render {

/// Triangle mesh in CPU memory: one normal and one texture coordinate per position.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;          ///< (0, 0) is the texture's lower-left corner
    std::vector<std::uint32_t> indices;  ///< three per triangle
};

/// Cube of the given edge, centred on the origin; one texture copy per face.
MeshData MakeCube(float size = 1.0f);
/// UV sphere of the given radius, centred on the origin.
MeshData MakeSphere(float radius = 0.5f, int segments = 32, int rings = 16);
/// Capped cylinder along y, centred on the origin.
MeshData MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 32);
/// Capsule along y, total height including both half-sphere ends.
MeshData MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 32, int capRings = 8);
/// Plane in x–z facing +y, centred on the origin, with a grid of quads (for vertex bending).
MeshData MakePlane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
/// Torus around the y axis: ring radius from the centre to the tube's middle, tube radius.
MeshData MakeTorus(float ringRadius = 0.5f, float tubeRadius = 0.2f, int segments = 48,
                   int tubeSegments = 24);
/// Cone along y: base of the given radius at −height/2, apex at +height/2, with a base cap.
MeshData MakeCone(float radius = 0.5f, float height = 1.0f, int segments = 32);

}  // namespace giostra::render
