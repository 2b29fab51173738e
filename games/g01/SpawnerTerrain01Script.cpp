/*
 * Keeps a road of tiles going by moving passed tiles to its far end. Awake builds a pool of idle
 * tiles and then the starting row, laid end to end along z. When a tile enters the trigger,
 * OnTriggerEnter notes the last tile of the road, returns the passed one to the pool and calls
 * GenerateObjects, which puts a random pooled tile behind the last. Each pass thus takes one tile
 * off the road and adds one.
 */
#include "games/g01/SpawnerTerrain01Script.h"

#include <algorithm>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/MeshRenderer.h"
#include "games/g01/Obstacle01Script.h"

void SpawnerTerrain01Script::Configure(std::vector<Template> prefabs, GameObject* idleHolder, GameObject* activeHolder) {
    prefabObjects = std::move(prefabs);
    listObjDisableHierarchy = idleHolder;
    listObjEnableHierarchy = activeHolder;
}

// Takes the first child's extent along world z and triples it: vertices from -2 to 2 give a length
// of 12. A mesh that is missing, empty or flat along z gives 0.
float SpawnerTerrain01Script::TileSize(GameObject* tile) {
    GameObject* first = tile->GetChild(0);
    auto* filter = first ? first->GetComponent<MeshFilter>() : nullptr;
    GIOSTRA_ASSERT(filter && filter->mesh, "SpawnerTerrain01Script: a road tile has no mesh on its first child");
    if (!filter || !filter->mesh) return 0;
    // The z extent of the mesh in world units (its bounds), the tile standing unturned.
    const Matrix4 toWorld = first->transform().LocalToWorldMatrix();
    // Starting from the opposite extremes, the first vertex replaces both values. Without vertices
    // hi stays below lo and the result is 0.
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (const auto& p : filter->mesh->data.positions) {
        const float wz = (toWorld * glm::vec4(p, 1)).z;
        lo = std::min(lo, wz);
        hi = std::max(hi, wz);
    }
    return hi > lo ? 3 * (hi - lo) : 0;
}

GameObject* SpawnerTerrain01Script::NewTile(const Template& templ) {
    GameObject* tile = scene()->Instantiate(templ);
    tile->transform().SetPosition(transform().position());
    tile->transform().SetRotation(Quaternion(1, 0, 0, 0));
    if (auto* mover = tile->GetComponent<Obstacle01Script>()) mover->gameManager01 = gameManager01;
    return tile;
}

void SpawnerTerrain01Script::Awake() {
    GIOSTRA_ASSERT(gameManager01 && listObjDisableHierarchy && listObjEnableHierarchy,
                   "SpawnerTerrain01Script: a reference is not wired");
    GIOSTRA_ASSERT(static_cast<int>(prefabObjects.size()) >= countListInitialSpawner,
                   "SpawnerTerrain01Script: fewer than ten road tile templates");
    if (static_cast<int>(prefabObjects.size()) < countListInitialSpawner) return;
    for (int i = 0; i < countListInitialPooler; ++i) {
        GameObject* tile = NewTile(prefabObjects[i]);
        tile->SetActive(false);
        tile->SetParent(listObjDisableHierarchy);
        poolerObjects.push_back(tile);
    }
    z = 0;
    for (int i = 0; i < countListInitialSpawner; ++i) {
        GameObject* tile = NewTile(prefabObjects[i]);
        const float size = TileSize(tile);
        // The first tile stays at 0 and each later one moves on by its own length: tiles 12 long
        // stand at 0, 12, 24.
        if (i > 0) z += size;
        tile->transform().SetPosition(Vector3(0, 0, z));
        tile->transform().SetRotation(Quaternion(1, 0, 0, 0));
        tile->SetParent(listObjEnableHierarchy);
        tile->SetActive(true);
        // After the loop this holds the length of the last starting tile, the step GenerateObjects
        // uses from then on.
        sizeLastObject = size;
        lastObjectParentSpawned = tile;
    }
}

void SpawnerTerrain01Script::OnTriggerEnter(const Contact& contact) {
    GameObject* tile = contact.other;
    if (auto* mover = tile ? tile->GetComponentInParent<Obstacle01Script>() : nullptr) tile = mover->gameObject();
    // An inactive tile is already back in the pool, so a second contact from the same tile is
    // ignored.
    if (!tile || !tile->CompareTag("Terrain") || !tile->activeSelf()) return;
    GameObject* parent = tile->parent();
    GIOSTRA_ASSERT(parent && parent->childCount() > 0, "SpawnerTerrain01Script: a road tile outside the road");
    if (!parent || parent->childCount() == 0) return;
    tempObjectParent = parent;
    // Counts on the last child being the farthest tile. It must be read before the tile is
    // detached: if that tile were the only child, the index would then be -1.
    lastObject = &parent->GetChild(static_cast<int>(parent->childCount()) - 1)->transform();
    tile->SetParent(nullptr);
    // Pooled before GenerateObjects runs, so there is always a tile to draw, possibly this same
    // one.
    poolerObjects.push_back(tile);
    tile->SetActive(false);
    tile->SetParent(listObjDisableHierarchy);
    GenerateObjects();
}

void SpawnerTerrain01Script::GenerateObjects() {
    if (poolerObjects.empty() || !lastObject) return;
    const int index = Random::Range(0, static_cast<int>(poolerObjects.size()));
    GameObject* tile = poolerObjects[index];
    // Measured from the last tile's current position, not from z: a last tile at 100 and a length
    // of 12 give 112.
    tile->transform().SetPosition(Vector3(0, 0, lastObject->position().z + sizeLastObject));
    tile->SetActive(true);
    tile->SetParent(listObjEnableHierarchy);
    poolerObjects.erase(poolerObjects.begin() + index);
    lastObjectParentSpawned = tile;
}
