/*
 * Builds primitive meshes and materials and attaches them to scene objects. Each primitive mesh is
 * generated once and shared, as is the default material, so objects from CreatePrimitive start out
 * with common data. A renderer leaves that sharing when material() copies what it holds, and
 * SetSharedMaterial puts it back.
 */
#include "engine/scene/MeshRenderer.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/Graphics.h"

namespace gr = giostra::render;

Mesh::Mesh(gr::MeshData d, std::string n) : data(std::move(d)), name(std::move(n)) {}

// Frees the renderer's copy while the renderer that made it is still the one in use.
void ReleaseMeshUpload(const Mesh& mesh);

Mesh::~Mesh() {
    ReleaseMeshUpload(*this);
}

// The enum value is the slot index, so a new primitive type needs a larger array as well as its
// own case. The array keeps a reference to each mesh it made, so these outlive the objects that
// use them.
std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::array<std::shared_ptr<const Mesh>, 7> made;
    auto& slot = made[static_cast<size_t>(type)];
    if (slot) return slot;
    switch (type) {
        case PrimitiveType::Cube:
            slot = std::make_shared<Mesh>(gr::MakeCube(1), "Cube");
            break;
        case PrimitiveType::Sphere:
            slot = std::make_shared<Mesh>(gr::MakeSphere(0.5f), "Sphere");
            break;
        case PrimitiveType::Cylinder:
            slot = std::make_shared<Mesh>(gr::MakeCylinder(0.5f, 2), "Cylinder");
            break;
        case PrimitiveType::Capsule:
            slot = std::make_shared<Mesh>(gr::MakeCapsule(0.5f, 2), "Capsule");
            break;
        case PrimitiveType::Plane:
            slot = std::make_shared<Mesh>(gr::MakePlane(10, 10, 10), "Plane");
            break;
        case PrimitiveType::Torus:
            slot = std::make_shared<Mesh>(gr::MakeTorus(0.5f, 0.15f), "Torus");
            break;
        case PrimitiveType::Cone:
            slot = std::make_shared<Mesh>(gr::MakeCone(0.5f, 1), "Cone");
            break;
    }
    return slot;
}

std::shared_ptr<Material> Material::Create(Color color, std::string name) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->name = std::move(name);
    return m;
}

std::shared_ptr<Material> Material::Default() {
    // One object for the whole process: changing it recolours everything still using it, so call
    // material() first to tint a single object.
    static const std::shared_ptr<Material> material = Create(Color::White(), "Default-Material");
    return material;
}

// A shared material named "Wood" is copied as "Wood (Instance)"; later calls return that same
// copy, because instanced_ is set. The reference is good only while the material is held, so don't
// keep it across SetSharedMaterial.
Material& MeshRenderer::material() {
    if (!instanced_) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : Material::Create();
        if (!sharedMaterial->name.empty()) sharedMaterial->name += " (Instance)";
        instanced_ = true;
    }
    return *sharedMaterial;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial = std::move(material);
    instanced_ = false;
}

GameObject* CreatePrimitive(Scene& scene, PrimitiveType type, std::string name, GameObject* parent) {
    auto mesh = Mesh::Primitive(type);
    GameObject* object = scene.CreateObject(name.empty() ? mesh->name : std::move(name), parent);
    object->AddComponent<MeshFilter>()->mesh = mesh;
    object->AddComponent<MeshRenderer>()->sharedMaterial = Material::Default();
    return object;
}
