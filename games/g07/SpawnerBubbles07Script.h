#pragma once
// The bubble game's spawner and pools: three repeating spawn calls (animals, wastes, products),
// the pools of waste and animal bubbles, score popups and burst effects, and the class each
// waste or animal bubble is given (BubbleTables07).
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"
#include "games/g07/BubbleRules07.h"

class BubblePop07Script;
class GameManager07Script;

class SpawnerBubbles07Script : public Component, public BubbleTables07, public SpawnIntervals07 {
public:
    /// Score popup templates, their parent object and their pool.
    std::vector<Template> txtPunteggioOttenutoPrefab;
    GameObject* poolerTxtPunteggioOttenuto = nullptr;
    std::vector<GameObject*> poolerListTxtPunteggioOttenuto;
    /// Burst effect templates, their parent object and their pool.
    std::vector<Template> ps_BubblesBurstsPrefab;
    GameObject* pooleBubblesBursts = nullptr;
    std::vector<GameObject*> poolerListBubblesBursts;
    /// Waste bubble templates, their parent object and their pool.
    std::vector<Template> wastesPrefabs;
    GameObject* poolerWastes = nullptr;
    std::vector<GameObject*> poolerListWastes;
    /// Animal bubble templates, their parent object and their pool.
    std::vector<Template> animalsPrefabs;
    GameObject* poolerAnimals = nullptr;
    std::vector<GameObject*> poolerListAnimals;
    /// Not used.
    std::vector<Template> bubblePrefabs;

    /// Points of a product bubble.
    int pointsValuesSponsors = kSponsorPoints07;
    /// The product bubble template (each product bubble is a new copy).
    Template sponsorPrefabs;
    /// Product bubbles made so far (at most three).
    int numSpawnerSponsor = 0;
    GameManager07Script* gameManager07 = nullptr;

    /// One inactive copy of every popup, burst, waste and animal template in its pool.
    void Awake() override;

    /// Starts the three repeating spawn calls, their intervals drawn once.
    void StartSpawnerBubble();
    /// Cancels the three spawn calls.
    void GameOver();
    void SpawnBubbleAnimals();
    void SpawnBubbleWastes();
    void SpawnBubbleSponsors();
    /// The class of the next waste bubble at the play's points.
    BubbleClass07 RandomValueBubbleWaste();
    /// The first object of `pool` not active in the scene; when every one is, a new inactive copy of
    /// a template drawn from `templates`, added to the pool under `parent`.
    GameObject* GetRandomPrefab(std::vector<GameObject*>& pool, GameObject* parent,
                                const std::vector<Template>& templates);
    /// A new inactive copy of `templ` at the spawner's position, added to `pool`.
    void InstantiateObject(GameObject*& object, const Template& templ, std::vector<GameObject*>& pool,
                           GameObject* parent);
    /// The faster intervals of the help; the two running calls restart once with them.
    void ChangeVelocitySpawner();

    /// The help: toggles the ring of every waste bubble in the pool.
    void ActiveHelpGame();
    /// Bursts every bubble still on screen without points: animals, then wastes, then products
    /// not yet bursting.
    void BurstAllWithoutPoints();

    /// Horizontal spawn range (world x).
    float minXPosition = -1;
    float maxXPosition = 1;
    /// The intervals the running calls use (seconds), drawn when they started.
    float AnimalsRate() const { return animalsRate_; }
    float WastesRate() const { return wastesRate_; }
    float SponsorsRate() const { return sponsorsRate_; }
    /// The product bubbles made in this play (gone ones read null).
    const std::vector<WeakRef<BubblePop07Script>>& SponsorBubbles() const { return sponsorBubbles_; }

private:
    void StartAnimalsCall(float firstDelay);
    void StartWastesCall(float firstDelay);
    /// Places a pooled bubble, scales it and links it to the play.
    void Place(GameObject* bubble, const BubbleClass07& c);
    float RandomX() const;

    float animalsRate_ = 0;
    float wastesRate_ = 0;
    float sponsorsRate_ = 0;
    bool spawning_ = false;
    bool fasterCalls_ = false;
    std::vector<WeakRef<BubblePop07Script>> sponsorBubbles_;
};
