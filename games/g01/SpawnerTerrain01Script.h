#pragma once
// The road: ten tiles laid end to end when the scene starts, four spare ones in a pool. A tile
// that reaches the trigger zone behind the runner goes back to the pool and a random spare one is
// laid after the last tile, so the road never ends and no tile is made during the play.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

class GameManager01Script;

class SpawnerTerrain01Script : public Component {
public:
    GameManager01Script* gameManager01 = nullptr;

    void Awake() override;
    void OnTriggerEnter(const Contact& contact) override;
    /// Lays a random spare tile after `lastObject`.
    void GenerateObjects();

    /// Road tile templates (at least ten) and the two holders: set by the scene builder.
    void Configure(std::vector<Template> prefabs, GameObject* idleHolder, GameObject* activeHolder);
    /// The spare tiles.
    const std::vector<GameObject*>& Pool() const { return poolerObjects; }
    /// Tile spacing: the size of the tenth initial tile.
    float SizeLastObject() const { return sizeLastObject; }
    /// Three times the z size of the mesh on the tile's first child.
    static float TileSize(GameObject* tile);

private:
    std::vector<Template> prefabObjects;
    GameObject* listObjDisableHierarchy = nullptr;
    GameObject* listObjEnableHierarchy = nullptr;
    GameObject* tempObjectParent = nullptr;
    GameObject* lastObjectParentSpawned = nullptr;
    std::vector<GameObject*> poolerObjects;
    int countListInitialPooler = 4;
    int countListInitialSpawner = 10;
    float z = 0;
    Transform* lastObject = nullptr;
    float sizeLastObject = 0;

    GameObject* NewTile(const Template& templ);
};
