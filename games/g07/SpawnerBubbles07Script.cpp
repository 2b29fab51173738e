/*
 * Fills the water with bubbles by recycling pooled objects. Awake stocks four pools;
 * StartSpawnerBubble later draws the intervals and starts three named repeating calls, which take
 * or make a bubble, give it a position, scale and points, and activate it. An object counts as
 * free once it is inactive, so deactivating it is all it takes to return it. Product bubbles
 * bypass the pools and are tracked by weak references. GameOver stops the calls but leaves the
 * bubbles on screen, which BurstAllWithoutPoints can clear.
 */
#include "games/g07/SpawnerBubbles07Script.h"

#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/g07/BubblePop07Script.h"
#include "games/g07/GameManager07Script.h"
#include "games/g07/ImgAdvertising07Script.h"

namespace {
constexpr const char* kAnimalsCall = "SpawnBubbleAnimals";
constexpr const char* kWastesCall = "SpawnBubbleWastes";
constexpr const char* kSponsorsCall = "SpawnBubbleSponsors";
}  // namespace

void SpawnerBubbles07Script::Awake() {
    // The members are references, so what InstantiateObject appends lands in the spawner's own
    // lists, not in copies.
    struct PoolOf {
        const std::vector<Template>& templates;
        std::vector<GameObject*>& pool;
        GameObject* parent;
    };
    for (const PoolOf& p : {PoolOf{txtPunteggioOttenutoPrefab, poolerListTxtPunteggioOttenuto, poolerTxtPunteggioOttenuto},
                            PoolOf{ps_BubblesBurstsPrefab, poolerListBubblesBursts, pooleBubblesBursts},
                            PoolOf{wastesPrefabs, poolerListWastes, poolerWastes},
                            PoolOf{animalsPrefabs, poolerListAnimals, poolerAnimals}}) {
        for (const Template& templ : p.templates) {
            GameObject* object = nullptr;
            InstantiateObject(object, templ, p.pool, p.parent);
        }
    }
}

void SpawnerBubbles07Script::InstantiateObject(GameObject*& object, const Template& templ,
                                               std::vector<GameObject*>& pool, GameObject* parent) {
    GIOSTRA_ASSERT(templ, "a pool template is empty");
    object = scene()->Instantiate(templ, parent);
    // Inactive is the pool's mark for "free": without this, GetRandomPrefab would take the new
    // object for one in use.
    object->SetActive(false);
    object->transform().SetPosition(transform().position());
    pool.push_back(object);
}

// Reuse runs in list order; the random draw happens only when the pool has to grow. The object
// comes back inactive and still counts as free, so the caller must activate it before asking again
// or it would get the same one.
GameObject* SpawnerBubbles07Script::GetRandomPrefab(std::vector<GameObject*>& pool, GameObject* parent,
                                                    const std::vector<Template>& templates) {
    for (GameObject* object : pool)
        if (!object->activeInHierarchy()) return object;
    GIOSTRA_ASSERT(!templates.empty(), "a pool has no template to grow from");
    GameObject* object = nullptr;
    InstantiateObject(object, templates[Random::Range(0, static_cast<int>(templates.size()))], pool, parent);
    return object;
}

void SpawnerBubbles07Script::StartSpawnerBubble() {
    GIOSTRA_ASSERT(gameManager07, "the spawner has no play manager");
    spawning_ = true;
    // The rates are drawn before the calls start, because StartAnimalsCall and StartWastesCall
    // read them from the fields. Each stays fixed for its call: a draw of 1.5 means a bubble every
    // 1.5 s, not a new draw per bubble.
    animalsRate_ = Random::Range(minSpawnBubbleAnimals, maxSpawnBubbleAnimals);
    wastesRate_ = Random::Range(minSpawnBubbleWastes, maxSpawnBubbleWastes);
    sponsorsRate_ = Random::Range(kMinSponsors, kMaxSponsors);
    StartAnimalsCall(kFirstAnimals);
    StartWastesCall(kFirstWastes);
    CallRepeating(kSponsorsCall, kFirstSponsors, sponsorsRate_, [this] { SpawnBubbleSponsors(); });
}

void SpawnerBubbles07Script::StartAnimalsCall(float firstDelay) {
    // Cancelling by name first keeps a restart from leaving two animal calls running side by side.
    CancelCall(kAnimalsCall);
    CallRepeating(kAnimalsCall, firstDelay, animalsRate_, [this] { SpawnBubbleAnimals(); });
}

void SpawnerBubbles07Script::StartWastesCall(float firstDelay) {
    CancelCall(kWastesCall);
    CallRepeating(kWastesCall, firstDelay, wastesRate_, [this] { SpawnBubbleWastes(); });
}

void SpawnerBubbles07Script::GameOver() {
    // With the flag down, a later ChangeVelocitySpawner still changes the intervals but cannot
    // start the calls again.
    spawning_ = false;
    CancelCall(kAnimalsCall);
    CancelCall(kWastesCall);
    CancelCall(kSponsorsCall);
}

void SpawnerBubbles07Script::ChangeVelocitySpawner() {
    UseHelpIntervals();
    // The running calls would keep the intervals drawn at the start: they restart once, each
    // first calling after one of its new intervals.
    if (!spawning_ || fasterCalls_) return;
    fasterCalls_ = true;
    animalsRate_ = Random::Range(minSpawnBubbleAnimals, maxSpawnBubbleAnimals);
    wastesRate_ = Random::Range(minSpawnBubbleWastes, maxSpawnBubbleWastes);
    // The new rate doubles as first delay: with 0.8 drawn, the next animal comes 0.8 s from now,
    // whatever time the old call had left. The product call keeps its rate.
    StartAnimalsCall(animalsRate_);
    StartWastesCall(wastesRate_);
}

float SpawnerBubbles07Script::RandomX() const {
    return Random::Range(minXPosition, maxXPosition);
}

// Overwrites what a pooled bubble still holds from its last use: scale, play manager and points.
// The position is left to the callers.
void SpawnerBubbles07Script::Place(GameObject* bubble, const BubbleClass07& c) {
    bubble->transform().localScale = Vector3(c.scale);
    auto* pop = bubble->GetComponent<BubblePop07Script>();
    GIOSTRA_ASSERT(pop, "a bubble template has no BubblePop07Script");
    pop->gameManager09 = gameManager07;
    pop->points = c.points;
}

void SpawnerBubbles07Script::SpawnBubbleAnimals() {
    const float x = RandomX();
    const int index = Random::Range(0, static_cast<int>(zPositionsAnimals.size()));
    const BubbleClass07 c = AnimalClass(index);
    GameObject* bubble = GetRandomPrefab(poolerListAnimals, poolerAnimals, animalsPrefabs);
    // Moved while still inactive, so a reused bubble does not show up where it last vanished. The
    // z comes from the class, and the template's body freezes it from then on.
    bubble->transform().SetPosition(Vector3(x, transform().position().y, c.depth));
    bubble->SetActive(true);
    Place(bubble, c);
}

void SpawnerBubbles07Script::SpawnBubbleWastes() {
    GameObject* bubble = GetRandomPrefab(poolerListWastes, poolerWastes, wastesPrefabs);
    const float x = RandomX();
    const BubbleClass07 c = RandomValueBubbleWaste();
    bubble->transform().SetPosition(Vector3(x, transform().position().y, c.depth));
    Place(bubble, c);
    bubble->SetActive(true);
}

BubbleClass07 SpawnerBubbles07Script::RandomValueBubbleWaste() {
    // The total is read at spawn time, so bubbles already rising keep their class when the score
    // changes.
    return ChooseWasteClass(Random::Value(), gameManager07->totalPoints);
}

void SpawnerBubbles07Script::SpawnBubbleSponsors() {
    // Counts bubbles made, not bubbles alive: with a maximum of three, counts 0, 1 and 2 pass and
    // 3 returns. The repeating call goes on but then does nothing.
    if (numSpawnerSponsor > kMaxSponsorBubbles07 - 1) return;
    GIOSTRA_ASSERT(sponsorPrefabs, "the spawner has no product bubble template");
    const float x = RandomX();
    GameObject* bubble = scene()->Instantiate(sponsorPrefabs, nullptr);
    bubble->SetActive(false);
    // Slightly in front of the z = 0 plane, as the camera looks from z = -7.
    bubble->transform().SetPosition(Vector3(x, transform().position().y, -0.3f));
    bubble->SetActive(true);
    bubble->transform().localScale = Vector3(1);
    auto* pop = bubble->GetComponent<BubblePop07Script>();
    GIOSTRA_ASSERT(pop && pop->imgSponsor, "the product bubble template has no product image");
    pop->gameManager09 = gameManager07;
    pop->points = pointsValuesSponsors;
    auto* image = pop->imgSponsor->GetComponent<SpriteRenderer>();
    GIOSTRA_ASSERT(image, "the product image has no sprite renderer");
    GIOSTRA_ASSERT(gameManager07->imgAdvertising07, "the play manager has no sponsor image holder");
    // The template leaves this renderer without a sprite, so each copy gets the product image
    // here.
    image->sprite = gameManager07->imgAdvertising07->imgAdvertising02;
    // No pool lists product bubbles; this entry is how BurstAllWithoutPoints finds them.
    sponsorBubbles_.emplace_back(pop);
    ++numSpawnerSponsor;
}

void SpawnerBubbles07Script::ActiveHelpGame() {
    // Covers the whole pool, so waiting inactive bubbles are switched along with those on screen.
    for (GameObject* object : poolerListWastes)
        if (auto* pop = object->GetComponent<BubblePop07Script>()) pop->ActiveHelpGame();
}

void SpawnerBubbles07Script::BurstAllWithoutPoints() {
    // Copies: a burst may grow a pool (its effect) while we walk it.
    for (const std::vector<GameObject*>* pool : {&poolerListAnimals, &poolerListWastes}) {
        const std::vector<GameObject*> bubbles = *pool;
        for (GameObject* object : bubbles)
            if (object->activeInHierarchy()) object->GetComponent<BubblePop07Script>()->PopBubble(true);
    }
    for (const WeakRef<BubblePop07Script>& product : sponsorBubbles_)
        if (BubblePop07Script* pop = product.Get();
            pop && pop->gameObject()->activeInHierarchy() && !pop->IsFlyingOut())
            pop->PopBubble(true);
}
