#pragma once
// The scene's pools: fruits, stones and floating points texts, made inactive and parked at start
// (one of each fruit and stone template, three texts). A request takes the first inactive object
// of its pool, or makes one more; the pools grow on demand and never shrink.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"

class GameManager12Script;

/// Where pooled objects wait, out of sight under the terrain.
inline const Vector3 kParkedPosition12{0, -3, 0};

class PoolerManager12Script : public Component {
public:
    /// The fruit templates and the fruits made from them.
    std::vector<Template> prefabObjectsTypeTarget;
    std::vector<GameObject*> listObjectsTypeTarget;
    /// The stone templates and the stones made from them.
    std::vector<Template> prefabObjectsTypeObstacle;
    std::vector<GameObject*> listObjectsTypeObstacle;
    /// The floating points text's template and its copies.
    Template prefabTxtPunteggioOttenuto;
    std::vector<GameObject*> listTxtPunteggioOttenuto;
    GameManager12Script* gameManager12 = nullptr;
    /// The scene's pooler; a second one in the same scene removes its own object. A pooler of an
    /// earlier scene reads as gone, so a later play registers its own.
    static inline WeakRef<PoolerManager12Script> instance;

    void Awake() override;
    void Start() override;

    /// The first inactive object of `pool`, or a new copy of `prefab` added to it.
    GameObject* GetOggetto(const Template& prefab, std::vector<GameObject*>& pool);
    /// Makes one more parked, inactive copy of `prefab` in `pool`.
    void InstanziaOggetto(GameObject*& out, const Template& prefab, std::vector<GameObject*>& pool);
    /// An object of `pool` placed at `at`'s world position and activated.
    GameObject* SpawnerGO(const Template& prefab, std::vector<GameObject*>& pool, GameObject* at);
    /// A fruit at `at`: the first inactive one of the pool whatever its kind, else a new copy of a
    /// template chosen at random; placed and activated.
    GameObject* SpawnerGOArray(const std::vector<Template>& prefabs, std::vector<GameObject*>& pool, GameObject* at);
    /// A stone at `at`: the templates take turns; the first inactive stone of the pool at or after
    /// the turn's index, else a new copy of the turn's template; placed and activated.
    GameObject* SpawnerGOObstacleArray(const std::vector<Template>& prefabs, std::vector<GameObject*>& pool,
                                       GameObject* at);
    /// The first inactive object of `pool` at or after the stone turn's index, or a new copy of `prefab`.
    GameObject* GetOggettoObstacle(const Template& prefab, std::vector<GameObject*>& pool);

    /// The stone template whose turn is next.
    int NumSpawnObstacle() const { return numSpawnObstacle; }

private:
    static void PlaceAndActivate(GameObject* object, GameObject* at);
    /// Copies of the text template made at start.
    int instanzeDaCreare = 3;
    /// The stone template whose turn is next.
    int numSpawnObstacle = 0;
};
