#include "games/g07/Scene07.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "gameframe/FrameScene.h"
#include "gameframe/FrameSceneKit.h"
#include "games/g07/AudioManager07Script.h"
#include "games/g07/BubblePop07Script.h"
#include "games/g07/CanvasManager07Script.h"
#include "games/g07/GameManager07Script.h"
#include "games/g07/ImgAdvertising07Script.h"
#include "games/g07/PS_BubbleBurst07Script.h"
#include "games/g07/PnlPunteggioFinale07Script.h"
#include "games/g07/SpawnerBubbles07Script.h"
#include "games/g07/Timer07Script.h"
#include "games/g07/TouchController07Script.h"
#include "games/g07/TxtPunteggioOttenuto07Script.h"

using namespace framekit;

namespace {

/// The bubbles start below the view and leave it well before y = 7.
constexpr float kSpawnerY = -5.0f;
/// Diameter of a bubble (its collider and its glass) at scale 1, world units.
constexpr float kBubbleDiameter = 1.0f;
/// World units the bubble sprite covers unscaled (192 pixels at 100 a unit).
constexpr float kBubblePixels = 192.0f / 100.0f;
const Color kSea = Color::FromBytes(0x0b, 0x4f, 0x7a);
/// The sea floor's 540 × 960 pixels over the whole view at z = 6 (8.4 × 15 units).
constexpr float kBackgroundScale = 1.6f;

GameObject* MakeSprite(Scene& scene, std::string name, GameObject* parent, const std::string& sprite, int order,
                       float scale) {
    GameObject* object = scene.CreateObject(std::move(name), parent);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    if (!sprite.empty()) renderer->sprite = ResourceSprite(sprite);
    renderer->sortingOrder = order;
    object->transform().localScale = Vector3(scale);
    return object;
}

enum class BubbleKind { Waste, Animal, Sponsor };

// A bubble: the root carries the body, the collider (tag "Obstacle") and the bubble; its children
// are the spinning content, the bubble's glass over it and the help ring around it.
Template BubbleTemplate(BubbleKind kind, std::string content) {
    return [kind, content](Scene& scene, GameObject* parent) {
        const bool sponsor = kind == BubbleKind::Sponsor;
        GameObject* root = scene.CreateObject(sponsor ? "BollaProdotto" : kind == BubbleKind::Waste ? "BollaRifiuto"
                                                                                                  : "BollaAnimale",
                                              parent);
        root->SetActive(false);
        root->tag = "Obstacle";
        auto* body = root->AddComponent<Rigidbody>();
        body->useGravity = false;
        // Bubbles that touch push each other aside, but each stays on its depth: the depth is its class.
        body->constraints = kFreezeRotation | kFreezePositionZ;
        // A product bubble is larger, to hold the product image.
        const float diameter = sponsor ? 1.45f * kBubbleDiameter : kBubbleDiameter;
        root->AddComponent<SphereCollider>()->radius = diameter / 2;
        auto* pop = root->AddComponent<BubblePop07Script>();
        pop->isWaste = kind == BubbleKind::Waste;
        pop->isSponsor = sponsor;
        if (sponsor) {
            pop->imgSponsor = MakeSprite(scene, "imgSponsor", root, "", 1, ProductFlyOut07::kFrom);
        } else {
            pop->objectRotation = scene.CreateObject("objectRotation", root);
            MakeSprite(scene, "imgContenuto", pop->objectRotation, content, 1, 0.55f);
        }
        pop->imgBolla = MakeSprite(scene, "imgBolla", root, "Sprites/Games/G07/Bolla", 2, diameter / kBubblePixels);
        if (kind == BubbleKind::Waste) {
            pop->oRingHelp = MakeSprite(scene, "oRingHelp", root, "Sprites/Games/G07/AnelloAiuto", 3,
                                        1.3f * diameter / kBubblePixels);
            pop->oRingHelp->SetActive(false);
        }
        return root;
    };
}

// A score popup: the root moves in the world; its number, on a screen canvas of its own under the
// game's canvas, stands at the camera's view of the root.
Template PopupTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("TxtPunteggioOttenuto", parent);
        root->SetActive(false);
        auto* popup = root->AddComponent<TxtPunteggioOttenuto07Script>();
        GameObject* canvasObject = scene.CreateObject("canvas", root);
        canvasObject->AddComponent<Canvas>()->sortingOrder = -1;
        popup->canvasGroup = canvasObject->AddComponent<CanvasGroup>();
        popup->canvasGroup->blocksRaycasts = false;
        popup->canvasGroup->interactable = false;
        popup->txtPunteggioOttenuto =
            MakeText(scene, "txtPunteggioOttenuto", canvasObject, {0, 0}, {280, 100}, 68, "", true);
        popup->txtPunteggioOttenuto->raycastTarget = false;
        return root;
    };
}

giostra::render::ParticleSettings BurstSettings() {
    giostra::render::ParticleSettings s;
    s.looping = false;
    s.duration = 0.6f;
    s.rateOverTime = 0;
    s.bursts = {{0, 18}};
    s.shape = giostra::render::EmitterShape::Sphere;
    s.radius = 0.3f;
    s.startSpeed = {1.2f, 2.6f};
    s.startLifetime = {0.35f, 0.6f};
    s.startSize = {0.08f, 0.2f};
    s.drag = 2.5f;
    s.startColor = {0.8f, 0.95f, 1, 0.9f};
    s.startColorAlt = {1, 1, 1, 1};
    s.sizeOverLifetimeEnd = 0.4f;
    s.colorOverLifetimeEnd = {1, 1, 1, 0};
    return s;
}

Template BurstTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("PS_BubbleBurst", parent);
        root->SetActive(false);
        root->AddComponent<ParticleSystem>(BurstSettings())->sortingOrder = 4;
        root->AddComponent<PS_BubbleBurst07Script>();
        return root;
    };
}

}  // namespace

void Game07::BuildScene(Scene& scene) { BuildGame07Scene(scene); }

void BuildGame07Scene(Scene& scene) {
    SceneBuild build(scene);

    // The view: bubbles rise on the plane z ≈ 0, seven units in front of the camera; the product
    // images fly to z = −1, toward the player.
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition(Vector3(0, 0, -7));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->backgroundColor = kSea;
    MakeSprite(scene, "imgFondale", nullptr, "Sprites/Games/G07/Fondale", -10, kBackgroundScale)
        ->transform()
        .SetPosition(Vector3(0, 0, 6));
    GameObject* ambient = scene.CreateObject("psBolleSfondo");
    ambient->transform().SetPosition(Vector3(0, -6, 3));
    auto* ambientBubbles = ambient->AddComponent<ParticleSystem>(ParticleSystem::Bubbles());
    ambientBubbles->settings().boxSize = {7, 0, 1};
    ambientBubbles->settings().startLifetime = {7, 10};
    ambientBubbles->sortingOrder = -5;

    // The frame. Its points and the two counters sit in pills of the game's own; the clock between
    // the counters. No countdown, no lives.
    const FrameLook look{.number = "07",
                         .music = "Audio/Games/G07/audioG1_00Sottofondo",
                         .victory = "Audio/Games/G07/audioG1_03Vittoria",
                         .points = false,
                         .timerAt = {0, 720},
                         .timerFontSize = 52,
                         .lives = false,
                         .countdown = false};
    auto frame = BuildFrame<Frame07>(scene, look);
    GameObject* canvas = frame.canvas;
    auto* gameManager07 = frame.gameManager;
    auto* canvasManager07 = frame.canvasManager;
    auto* audioManager07 = frame.audioManager;
    GameObject* audioObject = audioManager07->gameObject();
    audioManager07->audioG1_03Vittoria->gameObject()->name = "audioG1_03Vittoria";
    for (int i = 0; i < 4; ++i) {
        audioManager07->audioG1_01BollaCorretta.push_back(
            MakeSound(scene, "audioG1_01BollaCorretta", audioObject, "Audio/Games/G07/audioG1_01BollaCorretta"));
        audioManager07->audioG1_02BollaErrata.push_back(
            MakeSound(scene, "audioG1_02BollaErrata", audioObject, "Audio/Games/G07/audioG1_02BollaErrata"));
    }
    audioManager07->audioG1_04ProdottoBonus =
        MakeSound(scene, "audioG1_04ProdottoBonus", audioObject, "Audio/Games/G07/audioG1_04ProdottoBonus");

    // The display's own pieces: the points beside the sponsor logo, the counters either side of
    // the clock. None of it takes a touch: a tap there is for the bubble behind.
    Image* pointsPill = MakeImage(scene, "pnlPunti", canvas, {160, 850}, {360, 120}, "Sprites/Games/G07/PannelloPunti");
    canvasManager07->txtPoints = MakeText(scene, "txtPoints", pointsPill->gameObject(), {0, 0}, {330, 110}, 60, "0", true);
    auto counterPill = [&](const char* name, float x, const char* icon) {
        Image* pill = MakeImage(scene, name, canvas, {x, 720}, {280, 120}, "Sprites/Games/G07/PannelloContatore");
        Image* mark = MakeImage(scene, "imgIcona", pill->gameObject(), {-95, 0}, {86, 86}, icon);
        mark->preserveAspect = true;
        mark->raycastTarget = false;
        return pill;
    };
    Image* wastePill = counterPill("pnlCounterWaste", -345, "Sprites/Games/G07/Bottiglia");
    canvasManager07->txtCounterWaste =
        MakeText(scene, "txtCounterWaste", wastePill->gameObject(), {35, 0}, {190, 100}, 46, "0 / 30", true);
    Image* animalPill = counterPill("pnlCounterAnimal", 345, "Sprites/Games/G07/Pesce");
    canvasManager07->txtCounterAnimal =
        MakeText(scene, "txtCounterAnimal", animalPill->gameObject(), {35, 0}, {190, 100}, 46, "0", true);
    for (const char* path : {"imgAdvertising", "timer07", "timer07/txtTimer"})
        if (GameObject* piece = canvas->Find(path))
            for (Graphic* graphic : piece->GetComponents<Graphic>()) graphic->raycastTarget = false;
    for (Graphic* graphic : std::initializer_list<Graphic*>{pointsPill, wastePill, animalPill, canvasManager07->txtPoints,
                                                            canvasManager07->txtCounterWaste,
                                                            canvasManager07->txtCounterAnimal})
        graphic->raycastTarget = false;
    Image* confetti = MakeImage(scene, "imgCoriandoli", canvasManager07->pnlConfetti, {0, 0}, {1080, 1920},
                                "Sprites/Games/G07/Coriandoli");
    confetti->raycastTarget = false;

    // The spawner and its pools.
    GameObject* spawnerObject = scene.CreateObject("spawnerBubbles07");
    spawnerObject->transform().SetPosition(Vector3(0, kSpawnerY, 0));
    auto* spawner = spawnerObject->AddComponent<SpawnerBubbles07Script>();
    spawner->poolerTxtPunteggioOttenuto = scene.CreateObject("poolerTxtPunteggioOttenuto");
    spawner->pooleBubblesBursts = scene.CreateObject("pooleBubblesBursts");
    spawner->poolerWastes = scene.CreateObject("poolerWastes");
    spawner->poolerAnimals = scene.CreateObject("poolerAnimals");
    spawner->txtPunteggioOttenutoPrefab = {PopupTemplate(), PopupTemplate(), PopupTemplate(), PopupTemplate()};
    spawner->ps_BubblesBurstsPrefab = {BurstTemplate(), BurstTemplate(), BurstTemplate(), BurstTemplate()};
    for (const char* content : {"Bottiglia", "Lattina", "Sacchetto", "Bottiglia", "Lattina", "Sacchetto"})
        spawner->wastesPrefabs.push_back(
            BubbleTemplate(BubbleKind::Waste, std::string("Sprites/Games/G07/") + content));
    for (const char* content : {"Pesce", "Tartaruga", "Pesce", "Tartaruga"})
        spawner->animalsPrefabs.push_back(
            BubbleTemplate(BubbleKind::Animal, std::string("Sprites/Games/G07/") + content));
    spawner->sponsorPrefabs = BubbleTemplate(BubbleKind::Sponsor, "");
    spawner->gameManager07 = gameManager07;
    gameManager07->spawnerBubbles07 = spawner;

    auto* touch = scene.CreateObject("touchController07")->AddComponent<TouchController07Script>();
    touch->gameManager07 = gameManager07;

    // Sponsor images: the logo on the display (the frame's), the product image for the product
    // bubbles with its neutral fallback.
    frame.imgAdvertising->imgNull = ResourceSprite("Sprites/Games/Frame/ImmagineNeutra");
    gameManager07->imgAdvertising07 = frame.imgAdvertising;

    FinishFrame(scene, frame, look);
}
