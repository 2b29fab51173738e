/*
 * Builds the archery game's scene entirely in code. The helpers in the unnamed namespace make
 * coloured primitives, targets, buttons, animator controllers and a template from which arrows are
 * made; BuildScene uses them to lay out the range, archer, display, sounds, extra cameras, drones
 * and intro video. Objects are made first and joined afterwards by raw pointers, so a script that
 * needs a later object is wired further down, as the archer is near the end. Three layers decide
 * which camera draws an object and what the drones may touch. FinishFrame closes the build and has
 * to follow the panels made here, because the last pointers are read from its result.
 */
#include "games/g02/Scene02.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/LineRenderer.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/VideoRawImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "gameframe/FrameScene.h"
#include "gameframe/FrameSceneKit.h"
#include "gameframe/PnlExitGameScript.h"
#include "games/g02/Arrow02Script.h"
#include "games/g02/AudioManager02Script.h"
#include "games/g02/BowFollowHand02Script.h"
#include "games/g02/CameraController02Script.h"
#include "games/g02/CanvasManager02Script.h"
#include "games/g02/DriverCommands02.h"
#include "games/g02/DroneController02Script.h"
#include "games/g02/DroneControllerBig02Script.h"
#include "games/g02/Game02.h"
#include "games/g02/GameManager02Script.h"
#include "games/g02/ImgAdvertising02Script.h"
#include "games/g02/PlayerController02Script.h"
#include "games/g02/PnlPunteggioFinale02Script.h"
#include "games/g02/ProjectionLineArrow02Script.h"
#include "games/g02/Rules02.h"
#include "games/g02/Timer02Script.h"
#include "games/g02/VideoIntro02Script.h"
#include "games/g02/Wind02Script.h"
#include "hub/AnimationPnlHomeScript.h"

using namespace framekit;

namespace {

// The range: targets at 50, 100 and 150 m (z × 8), their centres 1.7 above the ground.
constexpr float kTargetZ[3] = {6.25f, 12.5f, 18.75f};
// Also the length of the target legs and the height of the bars in the side view. The legs reach
// the ground only because the ground's top face is at y = 0, so moving one means moving the other.
constexpr float kTargetCentreY = 1.7f;
/// Outer radius of a target; each of its five rings is a fifth of it.
constexpr float kTargetRadius = 0.55f;
/// Depth between two rings: the centre stands in front, so an arrow meets the smallest ring
/// around its point first.
constexpr float kRingStep = 0.012f;
// Thicker than kRingStep, so neighbouring discs overlap in depth with no gap between them, while
// their front faces still lie 0.012 apart and do not flicker against each other.
constexpr float kRingThickness = 0.02f;
// Indexed like the rings, from the centre outwards: entry 0 is the smallest disc, entry 4 the
// outermost.
const Color kRingColours[5] = {Color::FromBytes(0xff, 0xd6, 0x1f), Color::FromBytes(0xe5, 0x39, 0x35),
                               Color::FromBytes(0x1e, 0x6f, 0xd9), Color::FromBytes(0x26, 0x26, 0x2b),
                               Color::FromBytes(0xf4, 0xf4, 0xf0)};
/// The launch point (the arrow rests on the bow there).
const Vector3 kLaunchPoint{0, 1.5f, 0.35f};
/// The archer's arrow: its mass sets how far a draw sends it (full draw ≈ 30 units at 45°).
constexpr float kArrowMass = 0.5f;
/// Wind of the range (scene configuration): a light breeze against the targets.
constexpr float kWindValue = -3.2f;

// Takes the colour as 0xRRGGBB and scales each byte to 0..1; bits above the lowest 24 are masked
// off, so alpha comes only from the second argument. For example 0x8d6e4f gives 141/255, 110/255,
// 79/255, about (0.55, 0.43, 0.31).
Color Hex(unsigned rgb, float a = 1) {
    return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f, a};
}

// Position, rotation and scale are all relative to the parent, so a part under a scaled object is
// scaled again. A null parent is allowed and is used for the trees. Callers that need something
// solid add the collider themselves on the returned renderer's object.
MeshRenderer* Primitive(Scene& scene, PrimitiveType type, std::string name, GameObject* parent, Vector3 local,
                        Vector3 euler, Vector3 scale, Color color) {
    GameObject* o = CreatePrimitive(scene, type, std::move(name), parent);
    o->transform().localPosition = local;
    o->transform().SetLocalEulerAngles(euler);
    o->transform().localScale = scale;
    auto* renderer = o->GetComponent<MeshRenderer>();
    // A new material for each call, so recolouring one part later cannot change another that
    // started with the same colour.
    renderer->SetSharedMaterial(Material::Create(color));
    return renderer;
}

// Walks the whole subtree, but only as it stands at the moment of the call: children attached
// afterwards keep their own layer. Call it once the parts are in place.
void SetLayer(GameObject* o, int layer) {
    o->layer = layer;
    for (const auto& child : o->children()) SetLayer(child.get(), layer);
}

// A button's close animation: it folds away on "BtnClose".
std::shared_ptr<const AnimatorController> ButtonController() {
    // Built on the first call and then shared by all the announcement buttons; it is const because
    // a change made for one button would reach the others.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto close = std::make_shared<AnimationClip>("Close");
        close->AddTrack<Vector3>("", animprop::kLocalScale, {{0, Vector3(1)}, {0.2f, Vector3(0)}});
        auto open = std::make_shared<AnimationClip>("Open");
        // Both keys hold full scale, so entering this state restores a button that Close had
        // shrunk to nothing.
        open->AddTrack<Vector3>("", animprop::kLocalScale, {{0, Vector3(1)}, {0.01f, Vector3(1)}});
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("BtnOpen").AddBool("BtnClose");
        c->AddState("Open", open);
        c->AddState("Close", close);
        // BtnClose alone chooses the state: set, it leads to Close from wherever the animator is;
        // cleared, it leads back to Open. A button that is to be shown again therefore needs the
        // flag cleared, or it stays folded at scale zero.
        c->AddAnyStateTransition("Close").If("BtnClose");
        c->AddAnyStateTransition("Open").IfNot("BtnClose");
        return c;
    }();
    return controller;
}

// The archer's and the bow's draw ("Carica"): the states are the model's art.
std::shared_ptr<const AnimatorController> DrawController() {
    // One shared controller serves two Animators, the archer's and the bow's. Its single state has
    // no clip, so it poses nothing itself; the float gives scripts a parameter to write the draw
    // into.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddFloat("Carica");
        c->AddState("Idle", nullptr, true);
        return c;
    }();
    return controller;
}

// A normal button plus the folding animation. The click handlers are not set here: BuildScene adds
// them once the scripts they call exist.
Button* AnnouncementButton(Scene& scene, std::string name, GameObject* parent, Vector2 at, Vector2 size,
                           const std::string& sprite) {
    Button* button = MakeButton(scene, std::move(name), parent, at, size, sprite);
    button->gameObject()->AddComponent<Animator>()->SetController(ButtonController());
    return button;
}

// Returns null, after a warning, both when the file is not found and when it cannot be loaded. The
// result goes straight into the video player's clip, so a missing video does not stop the scene
// from being built.
std::shared_ptr<VideoClip> IntroClip() {
    auto file = giostra::Resources::FindVideo("Video/Intro/VideoIntro02");
    if (!file) {
        LogWarning("archery: the intro clip Video/Intro/VideoIntro02 is missing");
        return nullptr;
    }
    VideoClipLoad load = VideoClip::Load(file->string());
    if (!load.clip) LogWarning("archery: the intro clip cannot be read");
    return load.clip;
}

// One target: five ring discs (centre in front), two legs, all resting surfaces.
GameObject* BuildTarget(Scene& scene, int index, GameObject* parent) {
    // The index picks the name, the distance and nothing else, and must be 0 to 2, the range of
    // kTargetZ. The root stands at the target's centre, so rings and legs are placed relative to
    // that point.
    GameObject* target = scene.CreateObject(std::string(archery::kTargets[index]), parent);
    target->transform().localPosition = {0, kTargetCentreY, kTargetZ[index]};
    target->tag = "Obstacle";
    for (int r = 0; r < 5; ++r) {
        // Equal steps outwards: r = 0 gives 0.11, r = 2 gives 0.33 and r = 4 the full 0.55.
        const float radius = kTargetRadius * (r + 1) / 5.0f;
        // The quarter turn about x lays the cylinder's axis along z, so its flat face looks at the
        // archer. Depth runs from −0.048 for the centre disc to 0 for the outermost. The primitive
        // is 1 wide and 2 tall, hence the doubled radius and the halved thickness in the scale.
        MeshRenderer* ring =
            Primitive(scene, PrimitiveType::Cylinder, std::string(archery::kRings[r]), target,
                      {0, 0, (r - 4) * kRingStep}, {90, 0, 0}, {2 * radius, kRingThickness / 2, 2 * radius},
                      kRingColours[r]);
        GameObject* o = ring->gameObject();
        // The collider takes the cylinder's own shape, so an arrow passing just outside the round
        // edge is not stopped as it would be by a box around the disc.
        o->AddComponent<MeshCollider>()->SetPrimitive(PrimitiveType::Cylinder);
        o->tag = "Obstacle";
        // This layer is given to the rings and the ground. The legs below carry the Obstacle tag
        // but are not put on it.
        o->layer = kBersagliLayer02;
    }
    for (float x : {-0.35f, 0.35f}) {
        // Centred at half the target's height below its centre: 1.7 − 0.85 = 0.85, with a length
        // of 1.7, so a leg runs from the ground up to the target's centre. At z = 0.08 it stands
        // behind the discs and does not cover them.
        MeshRenderer* leg = Primitive(scene, PrimitiveType::Cube, "Supporto", target,
                                      {x, -kTargetCentreY / 2, 0.08f}, {0, 0, 0},
                                      {0.06f, kTargetCentreY, 0.06f}, Hex(0x8d6e4f));
        leg->gameObject()->AddComponent<BoxCollider>();
        leg->gameObject()->tag = "Obstacle";
    }
    return target;
}

// The arrow template: body, capsule and the arrow's rules on the root; the landing marker (three
// marks for the side view) first, then the shaft.
Template ArrowTemplate() {
    // Nothing is created until the template is called; each call then builds a new, complete arrow
    // under the given parent and returns its root. The lambda captures nothing, so it can outlive
    // BuildScene.
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("Arrow", parent);
        auto* body = root->AddComponent<Rigidbody>();
        body->mass = kArrowMass;
        body->angularDrag = 0;
        // The arrow is turned along its velocity every step; contacts must not spin it.
        body->constraints = kFreezeRotation;
        // Direction 2 is the z axis. With height 0.8 and its centre at −0.4 the capsule covers z
        // from −0.8 to 0, so the root's origin is the arrow's tip: the root's position is where
        // the point is, not the middle of the shaft.
        auto* capsule = root->AddComponent<CapsuleCollider>();
        capsule->radius = 0.03f;
        capsule->height = 0.8f;
        capsule->direction = 2;
        capsule->center = {0, 0, -0.4f};
        root->AddComponent<Arrow02Script>();

        GameObject* marker = scene.CreateObject("marker", root);
        const char* marks[3] = {"Sprites/Games/G02/TiroDaFare", "Sprites/Games/G02/TiroColpito",
                                "Sprites/Games/G02/TiroMancato"};
        // Same order as the sprites above: trial, hit, missed. All three marks start hidden, so a
        // new arrow shows no mark until one of them is activated.
        const char* names[3] = {"markTiroDiProva", "markColpito", "markMancato"};
        for (int i = 0; i < 3; ++i) {
            GameObject* mark = scene.CreateObject(names[i], marker);
            auto* sprite = mark->AddComponent<SpriteRenderer>();
            sprite->sprite = ResourceSprite(marks[i]);
            sprite->sortingOrder = 5;
            mark->transform().localScale = Vector3(1.2f);
            mark->SetActive(false);
        }
        // Done after the marks are attached so that they are included. The main camera leaves this
        // layer out and the side camera draws nothing else, so the marks appear only in the side
        // view and the shaft only in the others.
        SetLayer(marker, kSideViewLayer02);

        // Turned so that its own +y points along the arrow's +z, filling the same 0.8 length as
        // the capsule. The head and feathers are its children and inherit its scale.
        GameObject* shaft = Primitive(scene, PrimitiveType::Cylinder, "asta", root, {0, 0, -0.4f}, {90, 0, 0},
                                      {0.035f, 0.4f, 0.035f}, Hex(0xc0392b))
                                ->gameObject();
        // In the shaft's scaled space: 1.05 × 0.4 = 0.42 beyond the shaft's middle, which puts the
        // head's centre at z = 0.02 on the root, right at the tip. The width of 2.0 becomes 0.07,
        // twice the shaft's.
        Primitive(scene, PrimitiveType::Cone, "punta", shaft, {0, 1.05f, 0}, {0, 0, 0}, {2.0f, 0.2f, 2.0f},
                  Hex(0x5d6d7e));
        // The same reckoning puts the feathers at −0.4 − 0.34 = −0.74, near the tail, 0.08 long
        // and 0.14 high. Changing the shaft's scale would distort both the head and the feathers.
        Primitive(scene, PrimitiveType::Cube, "impennaggio", shaft, {0, -0.85f, 0}, {0, 0, 0}, {0.4f, 0.2f, 4.0f},
                  Hex(0xf5f5f5));
        return root;
    };
}

}  // namespace

void Game02::RegisterDriverCommands() {
    RegisterGame02DriverCommands();
}

void Game02::BuildScene(Scene& scene) {
    // Lives until the function returns, so all the building and wiring below takes place within
    // its scope.
    SceneBuild build(scene);
    LayerMask::SetLayerName(kBersagliLayer02, "Bersagli");
    LayerMask::SetLayerName(kSideViewLayer02, "VistaLaterale");
    LayerMask::SetLayerName(kDroneLayer02, "Drone");
    // The drones fly through the scene without touching the range, the side view's parts or
    // anything left on layer 0. Without this the swinging billboard could be knocked about by the
    // targets or the ground.
    for (int layer : {0, kBersagliLayer02, kSideViewLayer02}) Physics::IgnoreLayerCollision(kDroneLayer02, layer);

    // The light and the main camera, behind and above the archer.
    GameObject* sun = scene.CreateObject("Directional Light");
    sun->AddComponent<Light>();
    // The light falls downwards and away from the camera, towards +z, so the target faces that the
    // player sees are the lit ones.
    sun->transform().localRotation = math::LookRotation(glm::normalize(Vector3(0.4f, -1.0f, 0.8f)));
    RenderSettings::ambientLight = {0.45f, 0.45f, 0.5f, 1};

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* mainCamera = cameraObject->AddComponent<Camera>();
    mainCamera->fieldOfView = 50;
    mainCamera->backgroundColor = Hex(0x9fd3f0);
    // All layers but the side view's; otherwise the trajectory line and the flat target bars,
    // which stand in the real range, would show up in the main picture.
    mainCamera->cullingMask = ~(1 << kSideViewLayer02);
    cameraObject->transform().SetPosition({0.8f, 3.2f, -4.2f});
    cameraObject->transform().SetEulerAngles({9, 0, 0});

    // The range: the ground and the targets, every surface an arrow can rest on.
    GameObject* obstaclesParent = scene.CreateObject("obstaclesParent");
    // Targets and ground share one parent because the projection script is later handed that
    // single object as its set of obstacles. A new surface that should count there belongs under
    // it; the trees are deliberately left outside.
    for (int t = 0; t < 3; ++t) BuildTarget(scene, t, obstaclesParent);
    {
        GameObject* ground = scene.CreateObject("Terreno", obstaclesParent);
        ground->tag = "Obstacle";
        ground->layer = kBersagliLayer02;
        ground->transform().localPosition = {0, -0.5f, 40};
        // With its centre at y = −0.5 and a height of 1 the box has its top face exactly at y = 0.
        // Along z it covers −20 to 100, well past the last target at 18.75.
        ground->AddComponent<BoxCollider>()->size = {60, 1, 120};
        // The visible grass: half a unit up puts it on the box's top face, and its scale of 6 by
        // 12 matches the box's 60 by 120.
        Primitive(scene, PrimitiveType::Plane, "prato", ground, {0, 0.5f, 0}, {0, 0, 0}, {6, 1, 12}, Hex(0x6dbb4a));
        // The list holds world distances; subtracting the ground's own z of 40 turns them into
        // local ones, so 3 becomes −37. The height of 0.501 lifts the stripes just clear of the
        // grass so that the two surfaces do not flicker.
        for (float z : {3.0f, 9.5f, 15.5f})
            Primitive(scene, PrimitiveType::Cube, "corsia", ground, {0, 0.501f, z - 40}, {0, 0, 0},
                      {0.6f, 0.001f, 0.25f}, Hex(0x8fd16e));
    }
    // Scenery beyond the range (not reached by arrows: they fall on the ground first).
    for (int i = 0; i < 6; ++i) {
        // Six trees from x = −9 to x = 9 in steps of 3.6, alternating between z = 34 and z = 37
        // and between two greens.
        const float x = -9 + 3.6f * i;
        Primitive(scene, PrimitiveType::Sphere, "albero", nullptr, {x, 1.6f, 34 + (i % 2) * 3}, {0, 0, 0},
                  Vector3(3.2f), Hex(i % 2 ? 0x3f8f3a : 0x4fa34a));
    }

    // The archer, seen from behind: hips turned so that the spine bones bend the aim about the
    // world's x axis when they turn about their own z.
    GameObject* archer = scene.CreateObject("playerController02");
    auto* player = archer->AddComponent<PlayerController02Script>();
    archer->AddComponent<Animator>()->SetController(DrawController());
    GameObject* hips = scene.CreateObject("hips", archer);
    hips->transform().localPosition = {0, 0.95f, 0};
    hips->transform().SetLocalEulerAngles({0, 90, 0});
    Primitive(scene, PrimitiveType::Capsule, "gambe", archer, {0, 0.5f, 0}, {0, 0, 0}, {0.32f, 0.45f, 0.25f},
              Hex(0x34495e));
    // Three bones in a chain, each 0.15 above the one before, so a bend is split between them and
    // adds up at spine2, which carries the head, the hand and the arrow's rest. Unbent, spine2 is
    // at 0.95 + 3 × 0.15 = 1.4.
    GameObject* spine = scene.CreateObject("spine", hips);
    spine->transform().localPosition = {0, 0.15f, 0};
    GameObject* spine1 = scene.CreateObject("spine1", spine);
    spine1->transform().localPosition = {0, 0.15f, 0};
    GameObject* spine2 = scene.CreateObject("spine2", spine1);
    spine2->transform().localPosition = {0, 0.15f, 0};
    Primitive(scene, PrimitiveType::Capsule, "busto", spine, {0, 0.2f, 0}, {0, 0, 0}, {0.42f, 0.32f, 0.3f},
              Hex(0x2e86c1));
    Primitive(scene, PrimitiveType::Sphere, "testa", spine2, {0, 0.32f, 0}, {0, 0, 0}, Vector3(0.22f),
              Hex(0xf0c8a0));
    // The spine's own −x is the world's +z (forward), its +z the world's +x.
    GameObject* posArrow = scene.CreateObject("posArrow", spine2);
    // With the spine unbent this is the world point (0, 1.45, 0.35). The turn of −90 on the next
    // line cancels the hips' +90, so the rest's forward axis is the world's +z, towards the
    // targets, and tilts with the spine.
    posArrow->transform().localPosition = {-0.35f, 0.05f, 0};
    posArrow->transform().SetLocalEulerAngles({0, -90, 0});
    GameObject* leftHand = scene.CreateObject("leftHand", spine2);
    leftHand->transform().localPosition = {-0.42f, 0.05f, -0.08f};
    Primitive(scene, PrimitiveType::Sphere, "mano", leftHand, {0, 0, 0}, {0, 0, 0}, Vector3(0.09f), Hex(0xf0c8a0));
    Primitive(scene, PrimitiveType::Capsule, "braccio", spine2, {-0.2f, 0.05f, -0.05f}, {0, 0, 90},
              {0.08f, 0.2f, 0.08f}, Hex(0x2e86c1));
    GameObject* bowAnchor = scene.CreateObject("bowAnchor", archer);
    bowAnchor->transform().localPosition = {0, 2.95f, 0.43f};
    // The bow hangs from the archer's anchor, not from the hand, so bending the spine does not
    // carry it along by itself. BowFollowHand02Script is given the hand's transform for that.
    GameObject* bow = scene.CreateObject("bow", bowAnchor);
    bow->transform().localPosition = {0, -1.456f, 0};
    bow->AddComponent<Animator>()->SetController(DrawController());
    Primitive(scene, PrimitiveType::Torus, "arco", bow, {0, 0, 0}, {0, 0, 90}, {0.9f, 0.4f, 0.3f}, Hex(0x6e4b2a));
    auto* bowFollow = bow->AddComponent<BowFollowHand02Script>();
    bowFollow->leftHand = &leftHand->transform();

    // The display, on the frame's: its points and the shot clock in the header.
    const FrameLook look{.number = "02",
                         .music = "Audio/Games/G02/audioG1_00Sottofondo",
                         .logo = false,
                         .pointsAt = {330, 875},
                         .timerAt = {0, 865},
                         .lives = false,
                         .countdown = false,
                         .confetti = false,
                         .finalPanel = false};
    // The look switches off the frame's lives, countdown and final panel; the shot icons in the
    // header and the summary panel made below take their place. The same look is passed to
    // FinishFrame at the end, so both halves of the frame agree on what is present.
    auto frame = BuildFrame<Frame02>(scene, look);
    GameObject* canvas = frame.canvas;
    auto* gm = frame.gameManager;
    auto* cm = frame.canvasManager;
    auto* timer02 = frame.timer;

    GameObject* header =
        MakeSlicedImage(scene, "header", canvas, {0, 845}, {1080, 230}, "Sprites/Hub/PannelloBlu", 40)->gameObject();
    // Later siblings are drawn over earlier ones; moved to the front of the list, the header's
    // panel stays behind the frame's own elements.
    header->SetAsFirstSibling();
    cm->header = header;
    // The frame's points and clock belong to the header: they hide and show with it.
    cm->txtPoints->gameObject()->SetParent(header, true);
    // The true keeps the place on screen while the parent changes, so pointsAt and timerAt in the
    // look remain canvas positions. The points at (330, 875) end up 30 above the header's centre
    // at 845, over their label at −50.
    timer02->gameObject()->SetParent(header, true);
    MakeText(scene, "lblPunti", header, {330, -50}, {360, 50}, 30, "PUNTI");
    cm->txtLives = MakeText(scene, "txtLives", header, {-450, 30}, {100, 100}, 64, "4", true);
    MakeText(scene, "lblTiri", header, {-450, -50}, {140, 50}, 30, "TIRI");
    for (int i = 0; i < 3; ++i)
        cm->imgLives.push_back(MakeImage(scene, "imgLives" + std::to_string(i), header, {-350.0f + 78 * i, 0},
                                         {70, 70}, "Sprites/Games/G02/TiroDaFare"));
    // Sprites for the state of a shot, in the order still to shoot, hit, missed: the same order as
    // the marks on the arrow, so one index can serve both.
    cm->imgTypeLives = {ResourceSprite("Sprites/Games/G02/TiroDaFare"), ResourceSprite("Sprites/Games/G02/TiroColpito"),
                        ResourceSprite("Sprites/Games/G02/TiroMancato")};

    GameObject* footer =
        MakeSlicedImage(scene, "footer", canvas, {0, -860}, {1080, 200}, "Sprites/Hub/PannelloBlu", 40)->gameObject();
    cm->footer = footer;
    MakeText(scene, "lblCarica", footer, {-380, 45}, {260, 50}, 30, "POTENZA");
    MakeImage(scene, "imgCaricaBG", footer, {-380, -15}, {260, 44}, "Sprites/Hub/BarraSfondo");
    cm->imgCaricaFG = MakeImage(scene, "imgCaricaFG", footer, {-380, -15}, {260, 44}, "Sprites/Hub/BarraRiempimento");
    // Filled from the left over a background of the same size, so the bar shows a draw through its
    // fill amount alone and its rectangle never has to change.
    cm->imgCaricaFG->type = Image::Type::Filled;
    cm->imgCaricaFG->fillMethod = Image::FillMethod::Horizontal;
    cm->imgCaricaFG->fillOrigin = Image::Left;
    Image* aim = MakeImage(scene, "transformArrow", footer, {-130, 0}, {150, 150}, "Sprites/Games/G02/Freccia");
    aim->preserveAspect = true;
    MakeText(scene, "lblDistanza", footer, {110, 45}, {260, 50}, 30, "PREVISIONE");
    Text* txtDistanza = MakeText(scene, "txtDistanza", footer, {110, -15}, {260, 70}, 44, "0", true);
    MakeText(scene, "lblVento", footer, {390, 45}, {220, 50}, 30, "VENTO");
    // The three wind pictures lie on the same spot, so only one of them should be active at a
    // time.
    cm->imgWindLeft = MakeImage(scene, "imgWindLeft", footer, {320, -15}, {70, 70}, "Sprites/Games/G02/VentoSinistra")->gameObject();
    cm->imgWindRight = MakeImage(scene, "imgWindRight", footer, {320, -15}, {70, 70}, "Sprites/Games/G02/VentoDestra")->gameObject();
    cm->imgWindCenter = MakeImage(scene, "imgWindCenter", footer, {320, -15}, {70, 70}, "Sprites/Games/G02/VentoCalmo")->gameObject();
    cm->txtWindValue = MakeText(scene, "txtWindValue", footer, {430, -15}, {140, 70}, 44, "0.0", true);
    cm->txtDistanceArrowTravelled = MakeText(scene, "txtDistanceArrowTravelled", canvas, {0, 560}, {600, 90}, 56, "", true);

    // The rising score text and its rest.
    GameObject* rest = MakeUi(scene, "initialPositionPunteggioText", canvas, {0, 0}, {10, 10});
    cm->initialPositionPunteggioText = &rest->transform();
    cm->txtPunteggioOttenuto = MakeText(scene, "txtPunteggioOttenuto", canvas, {0, 0}, {700, 140}, 110, "", true);
    cm->txtPunteggioOttenuto->gameObject()->SetActive(false);

    // The trial and first-shot announcements.
    cm->imgTiroProva = MakeSlicedImage(scene, "imgTiroProva", canvas, {0, 150}, {820, 420}, "Sprites/Hub/PannelloBianco", 60)
                           ->gameObject();
    MakeText(scene, "txtTiroProva", cm->imgTiroProva, {0, 90}, {760, 200}, 56, "Un tiro di prova per prendere la mira", true)
        ->color = Hex(0x2b2d42);
    // The button is a sibling of its panel on the canvas, not a child, and sits just below the
    // panel's lower edge. Hiding one does not hide the other, so both have to be switched
    // together, here and in the scripts. The first-shot pair below works the same way.
    cm->btnTiroProva = AnnouncementButton(scene, "btnTiroProva", canvas, {0, -150}, {420, 130},
                                          "Sprites/Games/G02/BtnTiroDiProva");
    cm->imgTiroProva->SetActive(false);
    cm->btnTiroProva->gameObject()->SetActive(false);
    cm->imgPrimoTiro = MakeSlicedImage(scene, "imgPrimoTiro", canvas, {0, 150}, {820, 420}, "Sprites/Hub/PannelloBianco", 60)
                           ->gameObject();
    MakeText(scene, "txtPrimoTiro", cm->imgPrimoTiro, {0, 90}, {760, 200}, 56, "Ora si fa sul serio: tre frecce!", true)
        ->color = Hex(0x2b2d42);
    cm->btnPrimoTiro = AnnouncementButton(scene, "btnPrimoTiro", canvas, {0, -150}, {380, 118}, "Sprites/Hub/BtnContinua");
    cm->imgPrimoTiro->SetActive(false);
    cm->btnPrimoTiro->gameObject()->SetActive(false);

    // The shot summary.
    GameObject* summary =
        MakeSlicedImage(scene, "pnlProssimoTiro", canvas, {0, 30}, {900, 1250}, "Sprites/Hub/PannelloBianco", 60)
            ->gameObject();
    cm->pnlProssimoTiro = summary;
    // The target picture: the hit marker's height is measured from its foot (134.5 is its centre),
    // and a marker off the target is hidden below it by the picture's mask.
    Image* picture = MakeImage(scene, "imgBersaglio", summary, {0, 300}, {269, 269}, "Sprites/Games/G02/Bersaglio");
    // The picture is drawn 1.9 times larger, about 511 across, but its children still use the
    // unscaled 0 to 269, so the hit marker's position can be worked out without the factor.
    picture->gameObject()->transform().localScale = Vector3(1.9f);
    picture->gameObject()->AddComponent<Mask>();
    cm->imgIndicatorePuntoColpito =
        MakeImage(scene, "imgIndicatorePuntoColpito", picture->gameObject(), {0, 134.5f}, {34, 34}, "Sprites/Games/G02/PuntoColpito");
    // Replaces the placement given to MakeImage: anchored to the middle of the lower edge, with
    // the pivot at the marker's own centre. A y of 0 is then the picture's foot, 134.5 its centre
    // and 269 its top.
    RectTransform::Of(cm->imgIndicatorePuntoColpito->gameObject())
        ->Setup({0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 134.5f}, {34, 34});
    const Color ink = Hex(0x2b2d42), soft = Hex(0x5c5f78);
    MakeText(scene, "lblDistanza", summary, {-200, -45}, {400, 50}, 34, "DISTANZA")->color = soft;
    cm->txtDistanceTarget = MakeText(scene, "txtDistanceTarget", summary, {-200, -105}, {400, 80}, 60, "", true);
    cm->txtDistanceTarget->color = ink;
    MakeText(scene, "lblPunti", summary, {200, -45}, {400, 50}, 34, "PUNTI")->color = soft;
    cm->txtScore = MakeText(scene, "txtScore", summary, {200, -105}, {400, 80}, 60, "0", true);
    cm->txtScore->color = ink;
    MakeText(scene, "lblTempo", summary, {-200, -185}, {400, 50}, 34, "TEMPO")->color = soft;
    cm->txtTimerCountDown = MakeText(scene, "txtTimerCountDown", summary, {-200, -245}, {400, 80}, 60, "", true);
    cm->txtTimerCountDown->color = ink;
    MakeText(scene, "lblTotale", summary, {200, -185}, {400, 50}, 34, "TOTALE")->color = soft;
    cm->txtTotalPoints = MakeText(scene, "txtTotalPoints", summary, {200, -245}, {400, 80}, 60, "0", true);
    cm->txtTotalPoints->color = ink;
    cm->animMonete = MakeImage(scene, "animMonete", summary, {0, -360}, {120, 120}, "Sprites/Hub/Moneta")->gameObject();
    cm->animMonete->SetActive(false);
    // A child of the summary, unlike the two announcement buttons, so it appears and disappears
    // with it.
    cm->btnProssimoTiro = AnnouncementButton(scene, "btnProssimoTiro", summary, {0, -520}, {380, 118},
                                             "Sprites/Hub/BtnContinua");

    // The flip-book picture (the scene's designers start it).
    cm->imgLancioDiProva = MakeImage(scene, "imgLancioDiProva", canvas, {0, 350}, {260, 260});
    // Eight frames, numbered 00 to 07 and stored in playing order.
    for (int i = 0; i < 8; ++i) cm->imgsLancioDiProva.push_back(ResourceSprite("Sprites/Hub/MonetaGira_0" + std::to_string(i)));
    cm->imgLancioDiProva->gameObject()->SetActive(false);

    // The sounds (the background track and the victory sound are the frame's).
    GameObject* audioObject = frame.audioManager->gameObject();
    auto* audio = frame.audioManager;
    // The name serves both as the object's name and as the file name in the G02 folder, so
    // renaming a sound means renaming its file. Sounds are placed on the frame's audio object and
    // do not loop unless asked to.
    auto sound = [&](const char* name, bool loop = false) {
        return MakeSound(scene, name, audioObject, std::string("Audio/Games/G02/") + name, loop);
    };
    audio->audioG1_01CaricoTiro = sound("audioG1_01CaricoTiro");
    audio->audioG1_02ScoccareFrecciaTiroCorto = sound("audioG1_02ScoccareFrecciaTiroCorto");
    audio->audioG1_03ScoccareFrecciaTiroLungo = sound("audioG1_03ScoccareFrecciaTiroLungo");
    audio->audioG1_04ArrivoFrecciaTiroCorto = sound("audioG1_04ArrivoFrecciaTiroCorto");
    audio->audioG1_05ArrivoFrecciaTiroLungo = sound("audioG1_05ArrivoFrecciaTiroLungo");
    audio->audioG1_06BersaglioColpitoCentro = sound("audioG1_06BersaglioColpitoCentro");
    audio->audioG1_07BersaglioColpitoNonCentro = sound("audioG1_07BersaglioColpitoNonCentro");
    audio->audioG1_08BersaglioMancato = sound("audioG1_08BersaglioMancato");
    audio->audioG1_09Drone = sound("audioG1_09Drone");
    audio->audioG1_10ArrivoFrecciaErba = sound("audioG1_10ArrivoFrecciaErba");
    audio->audioG1_11ChiusuraTasto = sound("audioG1_11ChiusuraTasto");
    // Three separate sources of the same clip, so it can start again while an earlier one is still
    // sounding.
    for (int i = 0; i < 3; ++i) audio->audioG1_12LancioTroppoDebole.push_back(sound("audioG1_12LancioTroppoDebole"));
    // Made without the helper because its file is in the frame's shared folder and not in the G02
    // one.
    audio->audioP2_02ConteggioRisultato =
        MakeSound(scene, "audioP2_02ConteggioRisultato", audioObject, "Audio/Games/Frame/audio_ConteggioRisultato");
    audio->gameManager02 = gm;
    // The closing sound is attached here for all three buttons; what each button does is added
    // further down, once the camera controller exists. The audio pointer is captured by value, so
    // the listeners rely on the audio object living as long as the buttons.
    for (Button* b : {cm->btnTiroProva, cm->btnPrimoTiro, cm->btnProssimoTiro})
        b->onClick.AddListener([audio] { audio->BtnAudioG1_11ChiusuraTasto(); });

    // The side view: the trajectory line and the landing markers, drawn by a camera of their own
    // looking at the plane x = 0 from the right.
    GameObject* sideCameraObject = scene.CreateObject("imgBackgroundCamLineRenderer");
    auto* sideCamera = sideCameraObject->AddComponent<Camera>();
    sideCamera->orthographic = true;
    // Half the visible height, so the view covers y from −0.4 to 3.6. On a 1080 × 1920 screen the
    // strip set below is about 1015 × 163 pixels, which makes the view some 24.9 units wide: z
    // from about −2.2 to 22.6, enough for the archer at 0 and the last target at 18.75.
    sideCamera->orthographicSize = 2.0f;
    sideCamera->depth = 1;
    // Fractions of the screen: a low, wide strip starting at 0.115 of the height, just above the
    // footer, whose top edge is at 200 of 1920, about 0.104.
    sideCamera->rect = {0.03f, 0.115f, 0.94f, 0.085f};
    sideCamera->cullingMask = 1 << kSideViewLayer02;
    sideCamera->backgroundColor = Hex(0xeaf4fb);
    sideCameraObject->transform().SetPosition({20, 1.6f, 10.2f});
    // Looking along −x, the camera has the world's +z on its right, so shots travel from left to
    // right in the strip.
    sideCameraObject->transform().SetEulerAngles({0, -90, 0});
    cm->imgBackgroundCamLineRenderer = sideCameraObject;
    GameObject* container = scene.CreateObject("containerLineRenderer");
    cm->containerLineRenderer = container;
    gm->containerLineRenderer = container;
    // Created here but handed to the projection script below, which receives the pointer. It
    // starts disabled, so no line is seen until it is switched on.
    auto* line = scene.CreateObject("line", container)->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.08f;
    line->startColor = Hex(0xe67e22);
    line->endColor = Hex(0xf1c40f);
    line->SetEnabled(false);
    Primitive(scene, PrimitiveType::Cube, "terrenoLaterale", container, {0, -0.05f, 10}, {0, 0, 0}, {0.1f, 0.1f, 24},
              Hex(0x6dbb4a));
    // Edge-on copies of the targets, taken from the same constants as the real ones, so the
    // trajectory meets them at the right height: 1.7 ± 0.55, from 1.15 to 2.25.
    for (int t = 0; t < 3; ++t)
        Primitive(scene, PrimitiveType::Cube, "bersaglioLaterale", container, {0, kTargetCentreY, kTargetZ[t]}, {0, 0, 0},
                  {0.1f, 2 * kTargetRadius, 0.12f}, Hex(0xe53935));
    // Has to follow the line, the ground strip and the bars, since only children already attached
    // are moved to the layer.
    SetLayer(container, kSideViewLayer02);

    // The landing preview: a camera over the predicted landing point.
    GameObject* camMirror = scene.CreateObject("cameraMirror");
    auto* mirror = camMirror->AddComponent<Camera>();
    // Highest depth of the three cameras, so this small picture is drawn over the main view and
    // the side strip.
    mirror->depth = 2;
    mirror->fieldOfView = 40;
    mirror->rect = {0.66f, 0.615f, 0.31f, 0.155f};
    mirror->cullingMask = ~(1 << kSideViewLayer02);
    mirror->backgroundColor = Hex(0x6dbb4a);
    // A starting place only: the camera object is handed to both the projection script and the
    // game manager. Tilted 60 degrees down from a height of 5, it looks at the ground about 2.9
    // units ahead of itself.
    camMirror->transform().SetPosition({0, 5, -1.5f});
    camMirror->transform().SetEulerAngles({60, 0, 0});
    gm->cameraMirror = camMirror;

    auto* projection = scene.CreateObject("projectionLineArrow02")->AddComponent<ProjectionLineArrow02Script>();
    projection->txtDistanza = txtDistanza;
    projection->camMirror = camMirror;
    projection->obstaclesParent = obstaclesParent;
    projection->line = line;
    gm->projectionLineArrow02 = projection;

    auto* wind02 = scene.CreateObject("wind02")->AddComponent<Wind02Script>();
    wind02->windValue = kWindValue;
    wind02->canvasManager02 = cm;
    gm->wind02 = wind02;

    auto* cameraController = cameraObject->AddComponent<CameraController02Script>();
    cameraController->positionArrow = &posArrow->transform();
    cameraController->canvasManager02 = cm;
    cameraController->gameManager02 = gm;
    cm->cameraController02 = cameraController;
    gm->cameraController = cameraController;
    // These handlers are set this late because they capture the camera controller, which has only
    // just been created. They hold plain pointers, so the controller and the game manager must
    // outlive the buttons.
    cm->btnTiroProva->onClick.AddListener([cameraController] { cameraController->BtnTiroDiProva(); });
    cm->btnPrimoTiro->onClick.AddListener([cameraController] { cameraController->BtnPrimoTiro(); });
    cm->btnProssimoTiro->onClick.AddListener([gm] { gm->BtnProssimoTiro(); });

    // The drones: the big one carries the billboard with the sponsor images on a hinge.
    GameObject* droneBigRoot = scene.CreateObject("droneControllerBig02Root");
    // Its flight ends at local (10, 2, −28): beside the range, beyond the middle target.
    droneBigRoot->transform().SetPosition({-7.5f, 0.4f, 44});
    // The drone flies in the local space of its root, which is not rotated: the end point (10, 2,
    // −28) is the world's (2.5, 2.4, 16), to the right of the lane between the targets at 12.5 and
    // 18.75.
    GameObject* droneBig = scene.CreateObject("droneControllerBig02", droneBigRoot);
    droneBig->transform().SetRotation(math::Euler(0, -90, 0));
    auto* droneBigBody = droneBig->AddComponent<Rigidbody>();
    // Forces and joints cannot move a kinematic body, so the drone keeps to its scripted path and
    // the swinging billboard does not pull it off course.
    droneBigBody->isKinematic = true;
    droneBig->AddComponent<BoxCollider>()->size = {0.6f, 0.2f, 0.6f};
    auto* droneBigScript = droneBig->AddComponent<DroneControllerBig02Script>();
    Primitive(scene, PrimitiveType::Cube, "corpo", droneBig, {0, 0, 0}, {0, 0, 0}, {0.7f, 0.18f, 0.7f}, Hex(0xf39c12));
    for (float dx : {-0.45f, 0.45f})
        for (float dz : {-0.45f, 0.45f})
            Primitive(scene, PrimitiveType::Cylinder, "elica", droneBig, {dx, 0.12f, dz}, {0, 0, 0}, {0.4f, 0.01f, 0.4f},
                      Hex(0x34495e));
    GameObject* billboard = scene.CreateObject("hingeJointCartellone", droneBig);
    billboard->transform().localPosition = {0, -0.054f, 0};
    // A body of its own, not kinematic, so the billboard swings under the drone instead of being
    // fixed to it. Its angular drag and the hinge's damping let the swing die out.
    auto* billboardBody = billboard->AddComponent<Rigidbody>();
    billboardBody->mass = 0.5f;
    billboardBody->angularDrag = 0.5f;
    billboard->AddComponent<BoxCollider>()->size = {0.05f, 0.9f, 1.6f};
    billboard->transform().localScale = Vector3(1);
    auto* hinge = billboard->AddComponent<HingeJoint>();
    // Ties the billboard to the drone; a hinge with no connected body would be fixed to a point in
    // the world and left behind in flight.
    hinge->connectedBody = droneBigBody;
    hinge->useSpring = true;
    // Spring strength 5, damping 0.5 and a rest angle of 0, so after a swing the billboard returns
    // to hanging straight down.
    hinge->spring = {5, 0.5f, 0};
    hinge->SetAxis({1, 0, 0.1f});
    Primitive(scene, PrimitiveType::Cube, "pannello", billboard, {0, -0.6f, 0}, {0, 0, 0}, {0.04f, 0.9f, 1.6f},
              Hex(0xffffff));
    droneBigScript->hingeJointCartellone = hinge;
    droneBigScript->mainCamera = cameraObject;
    // Called here so that the rotors, the billboard and its panel are all included and ignore the
    // range.
    SetLayer(droneBigRoot, kDroneLayer02);
    auto* sponsor = scene.CreateObject("ImgAdvertising02")->AddComponent<ImgAdvertising02Script>();
    auto sponsorSprite = [&](const char* name, float z) {
        GameObject* o = scene.CreateObject(name, billboard);
        // The panel is 0.04 thick, so its face is 0.02 from the middle; at −0.03 a sprite floats
        // 0.01 in front of it. That side and the 90 degree turn cancel the drone's −90, which
        // makes the images face the archer. The z argument places the two side by side.
        o->transform().localPosition = {-0.03f, -0.6f, z};
        o->transform().SetLocalEulerAngles({0, 90, 0});
        o->transform().localScale = Vector3(0.28f);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sortingOrder = 3;
        return r;
    };
    sponsor->imgAdvertising = sponsorSprite("imgAdvertising", 0.4f);
    sponsor->imgAdvertising02 = sponsorSprite("imgAdvertising02", -0.4f);
    sponsor->logoNull = ResourceSprite("Sprites/Games/Frame/LogoNeutro");
    gm->droneControllerBig02 = droneBigScript;

    GameObject* droneRoot = scene.CreateObject("droneController02Root");
    droneRoot->transform().SetPosition({-2, 3.5f, 2});
    GameObject* drone = scene.CreateObject("droneController02", droneRoot);
    drone->transform().SetRotation(math::Euler(0, -90, 0));
    Primitive(scene, PrimitiveType::Cube, "corpo", drone, {0, 0, 0}, {0, 0, 0}, {0.4f, 0.12f, 0.4f}, Hex(0x16a085));
    gm->droneController02 = drone->AddComponent<DroneController02Script>();

    // The archer's wiring.
    player->animatorBow = bow->GetComponent<Animator>();
    player->spine = &spine->transform();
    player->spine1 = &spine1->transform();
    player->spine2 = &spine2->transform();
    player->bow = &bow->transform();
    // Stores the function, not an arrow: a new one is built each time the template is called.
    player->arrowPrefab = ArrowTemplate();
    player->posArrow = &posArrow->transform();
    player->cam = cameraController;
    player->transformArrow = &aim->transform();
    player->wind02 = wind02;
    player->projectionLineArrow = projection;
    player->canvasManager02 = cm;
    player->gameManager02 = gm;


    // The intro video over everything but the exit panel.
    GameObject* pnlIntro = MakeFullScreen(scene, "pnlVideoIntro02", canvas);
    pnlIntro->AddComponent<Image>()->color = Hex(0x102a43);
    pnlIntro->AddComponent<CanvasGroup>();
    pnlIntro->AddComponent<AnimationPnlHomeScript>()->isAlpha1 = true;
    GameObject* videoObject = MakeFullScreen(scene, "videoIntro02", pnlIntro);
    auto* player02 = videoObject->AddComponent<VideoPlayer>();
    player02->clip = IntroClip();
    // Playback waits for an explicit start instead of beginning as soon as the object wakes. The
    // clip may be null here if the file could not be loaded.
    player02->playOnAwake = false;
    auto* intro = videoObject->AddComponent<VideoIntro02Script>();
    GameObject* raw = MakeUi(scene, "rawImage", videoObject, {0, 60}, {1080, 1920});
    intro->rawImage = raw->AddComponent<RawImage>();
    auto* rawVideo = raw->AddComponent<VideoRawImage>();
    rawVideo->player = player02;
    intro->btnProsegui = AnnouncementButton(scene, "btnProsegui", videoObject, {0, -760}, {380, 118}, "Sprites/Hub/BtnContinua");
    intro->audioH_02ChiusuraTasto =
        MakeSound(scene, "audioH_02ChiusuraTasto", videoObject, "Audio/Games/Frame/audioH_02ChiusuraTasto");
    intro->gameManager02 = gm;

    // The end of the play stands on the last shot's summary; then the exit button and its panel.
    // (On an object of its own: the summary is hidden and shown, and the component's tasks must run on.)
    auto* end = scene.CreateObject("pnlPunteggioFinale02")->AddComponent<PnlPunteggioFinale02Script>();
    // The summary of a shot doubles as the final panel, which is why the look turned the frame's
    // own one off.
    end->pnlPunteggioFinale = summary;
    frame.pnlPunteggioFinale = end;
    // Must come after frame.pnlPunteggioFinale is set, since the frame is passed in as it stands,
    // and before the exit panel is read from it on the next line.
    FinishFrame(scene, frame, look);
    gm->pnlExitGame = frame.pnlExitGame;
    // Looked up by its path of names, so renaming any object along it breaks the lookup. The
    // assertion that follows reports this while the scene is being built, not later when the
    // display first uses the button.
    cm->pnlExitGame = scene.FindPath("Canvas/ExitGame/BtnExitGame");
    GIOSTRA_ASSERT(cm->pnlExitGame, "the frame's exit button is where the display parts expect it");
}
