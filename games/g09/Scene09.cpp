#include "games/g09/Scene09.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "gameframe/FrameScene.h"
#include "gameframe/FrameSceneKit.h"
#include "games/g09/BirdMovement09Script.h"
#include "games/g09/CameraController09Script.h"
#include "games/g09/Conchiglia09Script.h"
#include "games/g09/FishMovement09Script.h"
#include "games/g09/GetPointBall09Script.h"
#include "games/g09/Movement09Script.h"
#include "games/g09/PS_BubbleBurst09Script.h"
#include "games/g09/PS_Effect09Script.h"
#include "games/g09/Perla09Script.h"
#include "games/g09/PescePalla09Script.h"
#include "games/g09/PesceTonno09Script.h"
#include "games/g09/PesciTonno09Script.h"
#include "games/g09/PoolerManager09Script.h"
#include "games/g09/Sponsor09Script.h"
#include "games/g09/Torus09Script.h"
#include "games/g09/TouchController09Script.h"
#include "games/g09/TxtPunteggio09Script.h"

using namespace framekit;

namespace {

// The tank, in world units: the ring plays between two panes of glass 0.7 apart (z −0.35 … 0.35)
// above a sandy floor whose top is at y = −2.3; the view shows x −2.7 … 2.7.
constexpr float kFloorTop = -2.3f;
constexpr float kGlassZ = 0.35f;
const ring09::Box kRingBox{-2.3f, 2.3f, kFloorTop, 3.2f};
/// Where the pearl comes to rest and the target waits.
const Vector3 kPearlRest{0, 0.3f, 0};

GameObject* MakeSprite(Scene& scene, std::string name, GameObject* parent, const std::string& sprite, float scale,
                       int order = 0) {
    GameObject* object = scene.CreateObject(std::move(name), parent);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    if (!sprite.empty()) renderer->sprite = ResourceSprite(sprite);
    renderer->sortingOrder = order;
    object->transform().localScale = Vector3(scale);
    return object;
}

GameObject* MakeMesh(Scene& scene, PrimitiveType type, std::string name, GameObject* parent, Color color) {
    GameObject* object = CreatePrimitive(scene, type, std::move(name), parent);
    object->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(color));
    return object;
}

// A static, invisible wall of the tank; glass (`slippery`) lets the ring slide along it.
void MakeWall(Scene& scene, std::string name, Vector3 at, Vector3 size, const char* tag, bool slippery) {
    GameObject* wall = scene.CreateObject(std::move(name));
    wall->tag = tag;
    wall->transform().SetPosition(at);
    auto* box = wall->AddComponent<BoxCollider>();
    box->size = size;
    if (slippery) {
        box->material.dynamicFriction = box->material.staticFriction = 0;
        box->material.frictionCombine = PhysicMaterialCombine::Minimum;
    }
}

// A fish that idles until its "Run" is set, then wiggles as it swims.
std::shared_ptr<const AnimatorController> FishController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto run = std::make_shared<AnimationClip>("Run");
        run->AddTrack<Vector3>("", animprop::kLocalEulerAngles,
                               {{0, Vector3(0, 0, -6)}, {0.25f, Vector3(0, 0, 6)}, {0.5f, Vector3(0, 0, -6)}});
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("Idle", true);
        c->AddBool("Run");
        c->AddState("Idle", nullptr);
        c->AddState("Run", run, true);
        c->AddTransition("Idle", "Run").If("Run");
        return c;
    }();
    return controller;
}

Animator* AddFishAnimator(GameObject* object) {
    auto* animator = object->AddComponent<Animator>();
    animator->SetController(FishController());
    return animator;
}

// A sponsor bubble: the bubble's image, the product inside it, a sphere that floats up free of gravity.
Template SponsorTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("Sponsor", parent);
        root->tag = "Diamond";
        root->transform().localScale = Vector3(0.56f);
        auto* rb = root->AddComponent<Rigidbody>();
        rb->useGravity = false;  // it rises on its float force alone
        rb->mass = 1;
        rb->drag = 0.4f;  // water: it drifts, it does not race away
        auto* sphere = root->AddComponent<SphereCollider>();
        sphere->radius = 0.5f;
        auto* sponsor = root->AddComponent<Sponsor09Script>();
        sponsor->rb = rb;
        sponsor->sphereCollider = sphere;
        sponsor->imgBubble =
            MakeSprite(scene, "imgBubble", root, "Sprites/Games/G09/Bolla", 1.1f, 2)->GetComponent<SpriteRenderer>();
        GameObject* product = MakeSprite(scene, "imgSponsor", root, "", 0.21f, 3);
        product->transform().localPosition = Vector3(0, 0, -0.05f);
        sponsor->imgSponsor = product->GetComponent<SpriteRenderer>();
        return root;
    };
}

// A score popup: the root stands in the world; its text is on a screen canvas of its own, under
// the game's canvas, at the root's screen point.
Template PopupTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("TxtPunteggio", parent);
        auto* popup = root->AddComponent<TxtPunteggio09Script>();
        GameObject* canvasObject = scene.CreateObject("canvas", root);
        canvasObject->AddComponent<Canvas>()->sortingOrder = -1;
        popup->canvasGroup = canvasObject->AddComponent<CanvasGroup>();
        popup->canvasGroup->blocksRaycasts = false;
        popup->canvasGroup->interactable = false;
        popup->txtPunteggio = MakeText(scene, "txtPunteggio", canvasObject, {0, 0}, {300, 100}, 72, "", true);
        popup->txtPunteggio->raycastTarget = false;
        return root;
    };
}

// An effect: a flash of sparks with a burst of bubbles as its child.
Template EffectTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("PS_Effect", parent);
        auto settings = ParticleSystem::Explosion();
        settings.startSize = {0.08f, 0.18f};
        settings.startSpeed = {1.0f, 2.5f};
        auto* ps = root->AddComponent<ParticleSystem>(settings, 9);
        ps->blendMode = giostra::render::BlendMode::Additive;
        ps->sortingOrder = 4;
        auto* effect = root->AddComponent<PS_Effect09Script>();
        effect->ps = ps;
        GameObject* burst = scene.CreateObject("PS_BubbleBurst", root);
        auto bubbles = ParticleSystem::Bubbles();
        bubbles.duration = 0.6f;
        bubbles.looping = false;
        bubbles.startSize = {0.06f, 0.14f};
        bubbles.startLifetime = {0.6f, 1.0f};
        bubbles.boxSize = {0.5f, 0.1f, 0.1f};
        bubbles.rateOverTime = 40;
        burst->AddComponent<ParticleSystem>(bubbles, 19)->sortingOrder = 4;
        burst->AddComponent<PS_BubbleBurst09Script>();
        burst->SetActive(false);
        effect->ps_EffectPrefab = burst;
        return root;
    };
}

}  // namespace

void Game09::BuildScene(Scene& scene) { BuildGame09Scene(scene); }

void BuildGame09Scene(Scene& scene) {
    SceneBuild build(scene);

    // The view: a camera 8.5 in front of the tank, following the ring a little.
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition(Vector3(0, 0.6f, -8.5f));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color::FromBytes(0x0e, 0x4a, 0x6b);
    auto* cameraController = cameraObject->AddComponent<CameraController09Script>();
    cameraController->horizontalLimits = {-0.3f, 0.3f};
    cameraController->verticalLimits = {0.4f, 0.8f};
    GameObject* sun = scene.CreateObject("Directional Light");
    sun->transform().SetEulerAngles(Vector3(50, -20, 0));
    sun->AddComponent<Light>()->intensity = 0.9f;
    GameObject* backdrop = MakeSprite(scene, "imgSfondo", nullptr, "Sprites/Games/G09/Sfondo", 2.0f, -10);
    backdrop->transform().SetPosition(Vector3(0, 0.6f, 6));

    const FrameLook look{.number = "09",
                         .music = "Audio/Games/G09/audioG1_00Sottofondo",
                         .victory = "Audio/Games/G09/audioG1_05Vittoria",
                         .timerAt = {0, 850},
                         .lives = false};
    auto frame = BuildFrame<Frame09>(scene, look);
    GameObject* canvas = frame.canvas;
    auto* gameManager09 = frame.gameManager;
    auto* canvasManager09 = frame.canvasManager;
    auto* audioManager09 = frame.audioManager;
    // Top row: the logo, the clock, the exit button; under them the passes and the points.
    RectTransform::Of(canvas->Find("imgAdvertising"))->SetAnchoredPosition({-330, 850});
    RectTransform::Of(canvasManager09->txtPoints->gameObject())->SetAnchoredPosition({200, 720});
    Image* counter = MakeImage(scene, "pnlCounterBascket", canvas, {-200, 720}, {260, 100}, look.timerSprite);
    canvasManager09->txtCounterBascket =
        MakeText(scene, "txtCounterBascket", counter->gameObject(), {0, 0}, {240, 90}, 52, "0 / 10", true);
    Image* start = MakeImage(scene, "imgStartGame", canvas, {0, -620}, {200, 200}, "Sprites/Games/Frame/Mano");
    start->raycastTarget = false;
    start->preserveAspect = true;
    canvasManager09->imgStartGame = start->gameObject();
    // The countdown belongs to the start: it goes with the start image when the play begins.
    canvasManager09->txtTimeToStartDisplay->gameObject()->SetParent(start->gameObject());

    // Sounds.
    GameObject* audioObject = audioManager09->gameObject();
    for (int i = 0; i < 3; ++i) {
        audioManager09->audioG1_01Jump.push_back(
            MakeSound(scene, "audioG1_01Jump", audioObject, "Audio/Games/G09/audioG1_01Jump"));
        audioManager09->audioG1_02Perla.push_back(
            MakeSound(scene, "audioG1_02Perla", audioObject, "Audio/Games/G09/audioG1_02Perla"));
    }
    audioManager09->audioG1_03PescePalla =
        MakeSound(scene, "audioG1_03PescePalla", audioObject, "Audio/Games/G09/audioG1_03PescePalla");
    audioManager09->audioG1_04ProdottoBonus =
        MakeSound(scene, "audioG1_04ProdottoBonus", audioObject, "Audio/Games/G09/audioG1_04ProdottoBonus");
    audioManager09->audioG1_05Vittoria->gameObject()->name = "audioG1_05Vittoria";

    // The tank: the sandy floor (the "Base" the ring lands on) and the two panes of glass.
    // The sand: 5.12 × 1.28 units of sprite, stretched from the floor's line down past the view's edge.
    GameObject* floor = MakeSprite(scene, "imgSabbia", nullptr, "Sprites/Games/G09/Sabbia", 1.0f, -5);
    floor->transform().localScale = Vector3(1.4f, 2.4f, 1);
    floor->transform().SetPosition(Vector3(0, kFloorTop - 1.28f * 2.4f / 2, 0.5f));
    MakeWall(scene, "Base", Vector3(0, kFloorTop - 0.5f, 0), Vector3(8, 1, 3), "Base", false);
    MakeWall(scene, "vetroDavanti", Vector3(0, 0.5f, -kGlassZ - 0.25f), Vector3(8, 8, 0.5f), "Untagged", true);
    MakeWall(scene, "vetroDietro", Vector3(0, 0.5f, kGlassZ + 0.25f), Vector3(8, 8, 0.5f), "Untagged", true);

    // The ring: a torus standing across the view, dynamic, with two colliders: its own ("Player",
    // which the target counts) and a child's ("Obstacle", which the pufferfish hits).
    auto torusMaterial = Material::Create(Color::White(), "matTorus");
    //
    // The ring's own collider is a flat cylinder of the torus's size (1.04 across, 0.24 thick):
    // Bullet's exact cylinder, which the world makes again at no cost when the turning ring's
    // compound is rebuilt, where the torus's convex hull cost a third of a millisecond every step.
    // The root is scaled to that cylinder; the torus it draws sits on a child scaled back.
    constexpr float kRingScale = 0.8f, kRingRadius = 0.65f * kRingScale, kRingThickness = 0.3f * kRingScale;
    const Vector3 rootScale(2 * kRingRadius, kRingThickness / 2, 2 * kRingRadius);
    GameObject* ring = scene.CreateObject("torus08");
    ring->tag = "Player";
    ring->transform().SetPosition(Vector3(-1.2f, 1.2f, 0));  // it sinks to the floor before the play
    ring->transform().SetEulerAngles(Vector3(90, 0, 0));
    ring->transform().localScale = rootScale;
    GameObject* ringLook = CreatePrimitive(scene, PrimitiveType::Torus, "aspetto", ring);
    ringLook->transform().localScale = Vector3(kRingScale) / rootScale;
    ringLook->GetComponent<MeshRenderer>()->SetSharedMaterial(torusMaterial);
    auto* ringBody = ring->AddComponent<Rigidbody>();
    ringBody->mass = 1;
    ringBody->drag = 1.0f;  // water slows it
    ringBody->angularDrag = 1.0f;
    ring->AddComponent<MeshCollider>()->SetPrimitive(PrimitiveType::Cylinder);
    GameObject* obstacle = scene.CreateObject("Obstacle", ring);
    obstacle->tag = "Obstacle";
    obstacle->transform().localScale = Vector3(1) / rootScale;
    obstacle->AddComponent<SphereCollider>()->radius = 0.48f;
    auto* torus08 = ring->AddComponent<Torus09Script>();
    torus08->rb = ringBody;
    torus08->gameManager08 = gameManager09;
    torus08->minXPosition = kRingBox.minX;
    torus08->maxXPosition = kRingBox.maxX;
    torus08->minYPosition = kRingBox.minY;
    torus08->maxYPosition = kRingBox.maxY;
    gameManager09->torus08 = torus08;
    cameraController->SetTargetObject(ring);

    auto* touch = scene.CreateObject("touchController09")->AddComponent<TouchController09Script>();
    touch->gameManager09 = gameManager09;

    // The shell with the pearl, and the target by the pearl's resting place.
    GameObject* shell = scene.CreateObject("conchiglia09");
    shell->transform().SetPosition(Vector3(0, kFloorTop + 0.1f, 0.15f));
    GameObject* lower = MakeMesh(scene, PrimitiveType::Sphere, "conchigliaInferiore", shell,
                                 Color::FromBytes(0xf3, 0x9c, 0xb6));
    lower->transform().localScale = Vector3(1.0f, 0.25f, 0.5f);
    GameObject* upper = scene.CreateObject("conchigliaSuperiore", shell);
    upper->transform().localPosition = Vector3(0, 0.05f, 0.2f);
    GameObject* upperHalf = MakeMesh(scene, PrimitiveType::Sphere, "valva", upper, Color::FromBytes(0xf7, 0xb6, 0xc8));
    upperHalf->transform().localPosition = Vector3(0, 0.05f, -0.2f);
    upperHalf->transform().localScale = Vector3(1.0f, 0.2f, 0.5f);
    auto* conchiglia = shell->AddComponent<Conchiglia09Script>();
    conchiglia->conchigliaSuperiore = upper;
    conchiglia->startPoint = shell->transform().position() + Vector3(0, 0.1f, -0.15f);
    conchiglia->endPoint = kPearlRest;
    conchiglia->imgPerlaTemp = MakeSprite(scene, "imgPerlaTemp", nullptr, "Sprites/Games/G09/Perla", 0.45f, 1);
    conchiglia->imgPerlaTemp->transform().SetPosition(conchiglia->startPoint);
    GameObject* perla = MakeSprite(scene, "imgPerla", nullptr, "Sprites/Games/G09/Perla", 0.45f, 1);
    perla->transform().SetPosition(kPearlRest);
    auto* perlaBody = perla->AddComponent<Rigidbody>();
    perlaBody->useGravity = false;  // it hovers on its own forces
    perlaBody->drag = 3.0f;
    perla->AddComponent<Perla09Script>()->rb = perlaBody;
    perla->SetActive(false);
    conchiglia->imgPerla = perla;

    GameObject* target = scene.CreateObject("getPointBall09");
    target->transform().SetPosition(kPearlRest);
    auto* targetTrigger = target->AddComponent<SphereCollider>();
    targetTrigger->isTrigger = true;
    targetTrigger->radius = 0.22f;
    target->AddComponent<GetPointBall09Script>()->gameManager08 = gameManager09;

    // The tuna school: a trigger ("Enemy") on a kinematic body, three tuna swimming in it.
    GameObject* school = scene.CreateObject("pesciTonno");
    school->tag = "Enemy";
    school->transform().SetPosition(Vector3(-5.5f, 1, 0));
    auto* schoolBody = school->AddComponent<Rigidbody>();
    schoolBody->isKinematic = true;
    schoolBody->useGravity = false;
    auto* schoolTrigger = school->AddComponent<BoxCollider>();
    schoolTrigger->isTrigger = true;
    schoolTrigger->size = Vector3(3.0f, 0.9f, 1.0f);
    auto* pesciTonno = school->AddComponent<PesciTonno09Script>();
    pesciTonno->rb = schoolBody;
    pesciTonno->gameManager08 = gameManager09;
    const Vector3 tunaAt[] = {{-1.0f, 0.15f, 0.5f}, {0.1f, -0.2f, 0.6f}, {1.1f, 0.2f, 0.5f}};
    for (int i = 0; i < 3; ++i) {
        GameObject* tuna = MakeSprite(scene, "pesceTonno" + std::to_string(i), school, "Sprites/Games/G09/Pesce", 0.9f, 1);
        tuna->transform().localPosition = tunaAt[i];
        auto* look = tuna->GetComponent<SpriteRenderer>();
        look->color = Color::FromBytes(0x9f, 0xb8, 0xd8);
        look->flipX = true;  // the art faces left; the school swims right
        tuna->AddComponent<PesceTonno09Script>()->animator = AddFishAnimator(tuna);
    }
    school->SetActive(false);
    gameManager09->pesciTonno = school;

    // The pufferfish: a kinematic body swimming along its forward axis (+x), glowing.
    GameObject* puffer = scene.CreateObject("pescePalla");
    puffer->transform().SetPosition(Vector3(-2.8f, 0, 0));
    puffer->transform().SetEulerAngles(Vector3(0, 90, 0));
    auto* pufferBody = puffer->AddComponent<Rigidbody>();
    pufferBody->isKinematic = true;
    pufferBody->useGravity = false;
    puffer->AddComponent<SphereCollider>()->radius = 0.3f;
    GameObject* pufferLook = scene.CreateObject("aspetto", puffer);
    pufferLook->transform().localRotation = math::Euler(0, -90, 0);  // face the camera again
    // Its body wiggles (the animator's clip turns it) inside the look that faces the camera.
    GameObject* pufferBody3d = scene.CreateObject("corpo", pufferLook);
    GameObject* glow = MakeMesh(scene, PrimitiveType::Sphere, "bagliore", pufferBody3d, Color::FromBytes(0xd9, 0x8c, 0x1f));
    glow->transform().localPosition = Vector3(0.05f, 0, 0.15f);
    glow->transform().localScale = Vector3(0.42f);
    GameObject* pufferImage = MakeSprite(scene, "imgPescePalla", pufferBody3d, "Sprites/Games/G09/PescePalla", 0.6f, 2);
    pufferImage->transform().localPosition = Vector3(0, 0, -0.2f);
    pufferImage->GetComponent<SpriteRenderer>()->flipX = true;  // it swims right
    auto* pescePalla = puffer->AddComponent<PescePalla09Script>();
    pescePalla->rb = pufferBody;
    pescePalla->startZ = 0;
    pescePalla->material = Material::Create(Color::FromBytes(0xd9, 0x8c, 0x1f), "matPescePalla");
    glow->GetComponent<MeshRenderer>()->SetSharedMaterial(pescePalla->material);
    pescePalla->animator = AddFishAnimator(pufferBody3d);
    pescePalla->gameManager08 = gameManager09;
    puffer->SetActive(false);
    gameManager09->pescePalla = puffer;

    // Ambient life behind the glass: two fish, one drifting swimmer and two followers.
    for (int i = 0; i < 2; ++i) {
        GameObject* fish = MakeSprite(scene, "pesce" + std::to_string(i), nullptr, "Sprites/Games/G09/Pesce", 0.6f, -2);
        fish->transform().SetPosition(Vector3(-2.0f + 4.0f * i, 1.5f - 2.0f * i, 2.5f));
        fish->GetComponent<SpriteRenderer>()->color = Color(1, 1, 1, 0.75f);
        auto* mover = fish->AddComponent<FishMovement09Script>();
        mover->speed = 0.6f;
        mover->minX = -3.5f, mover->maxX = 3.5f, mover->minY = -2, mover->maxY = 3.5f, mover->minZ = 2, mover->maxZ = 4;
    }
    GameObject* drifter = MakeSprite(scene, "pesceVagante", nullptr, "Sprites/Games/G09/Pesce", 0.45f, -3);
    drifter->transform().SetPosition(Vector3(1, 2.5f, 4));
    drifter->GetComponent<SpriteRenderer>()->color = Color(0.7f, 0.85f, 1, 0.6f);
    auto* bird = drifter->AddComponent<BirdMovement09Script>();
    bird->speed = 0.5f;
    bird->minLimits = {-4, -2, 3.5f};
    bird->maxLimits = {4, 4, 4.5f};
    for (int i = 0; i < 2; ++i) {
        GameObject* follower =
            MakeSprite(scene, "bolla" + std::to_string(i), nullptr, "Sprites/Games/G09/Bolla", 0.35f, -2);
        follower->transform().SetPosition(Vector3(-1.5f + 3.0f * i, -1.0f + 2.5f * i, 3));
        auto* body = follower->AddComponent<Rigidbody>();
        auto* movement = follower->AddComponent<Movement09Script>();
        movement->rb = body;
        movement->isGroupFish = i == 1;
    }

    // Popups and effects.
    GameObject* poolObject = scene.CreateObject("poolerManager09");
    poolObject->transform().SetPosition(Vector3(0, 1.5f, -0.5f));
    auto* pooler = poolObject->AddComponent<PoolerManager09Script>();
    pooler->poolerTxtPunteggioHierarchy = scene.CreateObject("poolerTxtPunteggioHierarchy");
    pooler->txtPunteggioPrefab = {PopupTemplate()};
    pooler->effectPrefab = {EffectTemplate()};
    gameManager09->poolerManager09 = pooler;
    gameManager09->sponsorPrefab = SponsorTemplate();

    // Sponsor images: the logo, the product in the bubbles and the ring's texture, neutral without a sponsor.
    auto* images = frame.imgAdvertising;
    images->imgNull = ResourceSprite("Sprites/Games/Frame/ImmagineNeutra");
    images->matTorus = std::make_shared<SurfaceMaterial>();
    if (SpriteRef texture = ResourceSprite("Sprites/Games/G09/TextureAnello")) images->textureTorus = texture->texture;
    images->torusMaterial = torusMaterial;
    gameManager09->imgAdvertising09 = images;

    FinishFrame(scene, frame, look);
}
