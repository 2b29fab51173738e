#pragma once
// Meshes on scene objects: MeshFilter says which mesh, MeshRenderer draws it with a material.
// Materials are shared by default (one change shows on every renderer that uses it); material()
// gives a renderer its own copy the first time it is asked for, as games do to tint one object.
#include <memory>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PrimitiveMeshes.h"
#include "engine/render/Mesh.h"

class Scene;
class GameObject;

/// Triangles in CPU memory; the renderer's copy is made on first draw and freed with the mesh.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(giostra::render::MeshData data, std::string name = {});
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    giostra::render::MeshData data;
    std::string name;

    /// The shared mesh of a generated primitive, sized as the physics module's colliders:
    /// cube 1, sphere diameter 1, cylinder and capsule 2 high with radius 0.5, plane 10 × 10,
    /// torus ring 0.5 with tube 0.15, cone 1 high with base radius 0.5.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

    // The renderer's copy (kept by Graphics).
    mutable std::uint64_t uploadSerial = 0;
    mutable std::uint32_t uploadIndex = 0, uploadGeneration = 0;
};

/// How a surface looks: colour, main texture (tiled and offset), light response.
class Material {
public:
    enum class RenderMode { Opaque, Transparent };

    Color color = Color::White();
    /// Empty: plain colour.
    giostra::TextureRef mainTexture;
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    /// Added after lighting.
    Color emissionColor = Color::Clear();
    RenderMode renderMode = RenderMode::Opaque;
    /// Ignores the light (flat colour).
    bool unlit = false;
    /// Bent by the global "_Curvature" vector (the lane runner's road).
    bool curvedWorld = false;
    bool doubleSided = false;
    std::string name;

    /// A new material of a colour.
    static std::shared_ptr<Material> Create(Color color = Color::White(), std::string name = {});
    /// The material every primitive starts with (white, lit).
    static std::shared_ptr<Material> Default();
};

class MeshFilter : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
};

class MeshRenderer : public Component {
public:
    /// The material in use (shared unless material() made a copy).
    std::shared_ptr<Material> sharedMaterial;
    /// Order among transparent things (higher on top).
    int sortingOrder = 0;

    /// This renderer's own material: the first call copies the shared one (later changes of the
    /// shared material no longer show here). A renderer with none gets a fresh default.
    Material& material();
    /// Swaps the material in use (shared); a copy made by material() is let go.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// True once material() made this renderer's own copy.
    bool HasInstanceMaterial() const { return instanced_; }

private:
    bool instanced_ = false;
};

/// A new object with a primitive mesh and the default material (a renderer-only object: add a
/// collider from engine/physics when it must be hit).
GameObject* CreatePrimitive(Scene& scene, PrimitiveType type, std::string name = {},
                            GameObject* parent = nullptr);
