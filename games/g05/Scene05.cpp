#include "games/g05/Scene05.h"

#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameframe/FrameScene.h"
#include "games/g05/AudioManager05Script.h"
#include "games/g05/BallMovement05Script.h"
#include "games/g05/BallRotate05Script.h"
#include "games/g05/BaseColliderPoints05Script.h"
#include "games/g05/CanvasManager05Script.h"
#include "games/g05/CheckChildMovement05Script.h"
#include "games/g05/CloudsMovemnt05Script.h"
#include "games/g05/Cylinder05Script.h"
#include "games/g05/GameManager05Script.h"
#include "games/g05/ImgAdvertising05Script.h"
#include "games/g05/PnlGameAnimation05Script.h"
#include "games/g05/PnlPunteggioFinale05Script.h"
#include "games/g05/Sphere05Script.h"
#include "games/g05/Target05Script.h"
#include "games/g05/Timer05Script.h"
#include "games/g05/TouchController05Script.h"
#include "games/g05/TouchPlayerController05Script.h"

using namespace framekit;

namespace {

// The stall, in metres: the counter's top is the plane y = 0 at z = 0, the cans stand on it in a
// pyramid, the player throws from the ledge 15 m in front of it. Below the counter the catch zone
// reaches well beyond the counter on every side over a floor; a curtain behind sends cans knocked
// backwards down into it.
constexpr float kCanRadius = 0.4f, kCanHeight = 1.2f, kCanGap = 0.1f;
constexpr float kCanMass = 0.5f;
constexpr float kBallRadius = 0.3f, kBallMass = 5;
constexpr float kFloorTop = -3.5f;
const Vector3 kCameraPosition{0, 3.2f, -24}, kCameraLooksAt{0, 1.6f, 0};
/// The aim target's plane: the cans'.
constexpr float kTargetZ = 0;
/// The scene's throw direction before the finger first moves: at the middle of the pyramid.
const Vector3 kFirstDirection{0, 3.0f, 15};

Color Hex(unsigned rgb) {
    return Color::FromBytes((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

giostra::TextureRef ResourceTexture(const std::string& name) {
    giostra::Sprite sprite = giostra::Resources::LoadSprite(name);
    return sprite.IsValid() ? sprite.texture : giostra::TextureRef();
}

GameObject* MakeBox(Scene& scene, std::string name, GameObject* parent, Vector3 centre, Vector3 size,
                    std::shared_ptr<Material> material, bool collider = true) {
    GameObject* o = CreatePrimitive(scene, PrimitiveType::Cube, std::move(name), parent);
    o->transform().localPosition = centre;
    o->transform().localScale = size;
    o->GetComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    if (collider) o->AddComponent<BoxCollider>();
    return o;
}

GameObject* MakeWorldSprite(Scene& scene, std::string name, GameObject* parent, const std::string& sprite,
                            Vector3 at, float scale, int order = 0) {
    GameObject* o = scene.CreateObject(std::move(name), parent);
    o->transform().localPosition = at;
    o->transform().localScale = Vector3(scale);
    auto* renderer = o->AddComponent<SpriteRenderer>();
    if (!sprite.empty()) renderer->sprite = ResourceSprite(sprite);
    renderer->sortingOrder = order;
    return o;
}

// The ball: named "Sphere" so that the flick picks it, with its roll-in, removal and contacts.
// Every ball of a scene shares one material.
Template BallTemplate() {
    std::shared_ptr<Material> material = Material::Create(Hex(0xff8a2a), "Palla");
    return [material](Scene& scene, GameObject* parent) {
        GameObject* ball = CreatePrimitive(scene, PrimitiveType::Sphere, "Sphere", parent);
        ball->transform().localScale = Vector3(kBallRadius * 2);
        ball->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
        auto* collider = ball->AddComponent<SphereCollider>();
        collider->material.bounciness = 0.2f;
        auto* body = ball->AddComponent<Rigidbody>();
        body->mass = kBallMass;
        body->angularDrag = 0.5f;
        ball->AddComponent<BallRotate05Script>();
        ball->AddComponent<BallMovement05Script>();
        ball->AddComponent<Sphere05Script>();
        return ball;
    };
}

// The slingshot's aim arrow: a cone pointing along its forward axis.
Template ArrowTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* arrow = scene.CreateObject("Freccia", parent);
        GameObject* cone = CreatePrimitive(scene, PrimitiveType::Cone, "cone", arrow);
        cone->transform().SetLocalEulerAngles(Vector3(90, 0, 0));
        cone->transform().localScale = Vector3(0.4f, 0.8f, 0.4f);
        cone->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(Hex(0xe84a4a)));
        return arrow;
    };
}

struct World {
    CheckChildMovement05Script* watcher = nullptr;
    std::shared_ptr<Material> matBarattoli;
    SpriteRenderer* imgAdvertising = nullptr;
    Transform* target = nullptr;
};

// The stall and everything physical in it.
World BuildStall(Scene& scene, GameManager05Script* gameManager05) {
    World w;
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = kCameraPosition;
    cameraObject->transform().LookAt(kCameraLooksAt);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 38;
    camera->farClipPlane = 300;
    camera->backgroundColor = Hex(0x8fd0f4);

    GameObject* sun = scene.CreateObject("Directional Light");
    sun->AddComponent<Light>()->intensity = 0.9f;
    sun->transform().localRotation = math::LookRotation(glm::normalize(Vector3(0.35f, -0.8f, 0.6f)));
    RenderSettings::ambientLight = {0.45f, 0.45f, 0.5f, 1};

    // The sky's clouds drift behind the curtain.
    GameObject* sky = scene.CreateObject("Nuvole");
    for (int i = 0; i < 8; ++i) {
        GameObject* cloud = MakeWorldSprite(scene, "Nuvola", sky, "Sprites/Games/G05/Nuvola",
                                            Vector3(-90 + 27.0f * i, 16 + 4.0f * ((i * 5) % 3), 70), 8.0f);
        cloud->AddComponent<CloudsMovemnt05Script>()->velocity = 1.0f + 0.25f * (i % 3);
    }

    // The curtain, the floor and the counter.
    MakeBox(scene, "Tendone", nullptr, {0, 2.5f, 9}, {30, 13, 1}, Material::Create(Hex(0xc8324a)));
    MakeBox(scene, "Pavimento", nullptr, {0, kFloorTop - 0.5f, 3}, {30, 1, 26},
            Material::Create(Hex(0x6b4a35)));
    GameObject* counter =
        MakeBox(scene, "Bancone", nullptr, {0, -0.5f, 0}, {9, 1, 3}, Material::Create(Hex(0xd9a066)));
    counter->tag = "Base";
    // The stall's front below the counter (no collider: cans fall past it into the catch zone).
    MakeBox(scene, "Frontale", nullptr, {0, -2.25f, -1.6f}, {9.4f, 2.5f, 0.2f},
            Material::Create(Hex(0xf2e2c4)), false);
    // The ledge the ball rolls in on (the ball's lowest point is at y = −0.15).
    MakeBox(scene, "Mensola", nullptr, {0, -0.4f, -15}, {12, 0.5f, 1.4f}, Material::Create(Hex(0x9c6b44)));

    // The sponsor's sign above the cans.
    GameObject* sign = MakeWorldSprite(scene, "imgAdvertising", nullptr, "", {0, 6.6f, 1.5f}, 0.9f, 1);
    w.imgAdvertising = sign->GetComponent<SpriteRenderer>();

    // The catch zone and the watcher.
    GameObject* zone = scene.CreateObject("BaseColliderPoints");
    zone->transform().localPosition = {0, -2.25f, 3};
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {30, 2.5f, 26};
    auto* points = zone->AddComponent<BaseColliderPoints05Script>();

    GameObject* watcherObject = scene.CreateObject("checkChildMovement05");
    w.watcher = watcherObject->AddComponent<CheckChildMovement05Script>();
    GameObject* active = scene.CreateObject("cylindersActive");
    GameObject* fallen = scene.CreateObject("cylindersDeactive");
    w.watcher->cylindersActive = active;
    w.watcher->cylindersDeactive = fallen;
    w.watcher->gameManager05 = gameManager05;
    points->checkChildMovement05 = w.watcher;
    points->gameManager05 = gameManager05;

    // The cans: a pyramid of four rows. Scoring cans share the sponsor's material; the two special
    // cans keep their own colours so that the player can tell them.
    w.matBarattoli = Material::Create(Color::White(), "matBarattoli");
    const auto extraMaterial = Material::Create(Color::White(), "BarattoloTiroExtra");
    extraMaterial->mainTexture = ResourceTexture("Sprites/Games/G05/EtichettaTiroExtra");
    const auto multiplierMaterial = Material::Create(Color::White(), "BarattoloPer5");
    multiplierMaterial->mainTexture = ResourceTexture("Sprites/Games/G05/EtichettaPer5");
    size_t index = 0;
    for (int row = 0; row < 4; ++row) {
        const int count = 4 - row;
        const float step = kCanRadius * 2 + kCanGap;
        for (int i = 0; i < count; ++i, ++index) {
            const int point = knockdown05::kCanPoints[index];
            GameObject* can =
                CreatePrimitive(scene, PrimitiveType::Cylinder, "Barattolo" + std::to_string(index), active);
            can->tag = "Obstacle";
            can->transform().localPosition = {(i - (count - 1) / 2.0f) * step, kCanHeight * (row + 0.5f), 0};
            can->transform().localScale = {kCanRadius * 2, kCanHeight / 2, kCanRadius * 2};
            const auto kind = knockdown05::KindOfCan(point);
            can->GetComponent<MeshRenderer>()->SetSharedMaterial(
                kind == knockdown05::CanKind::ExtraThrow   ? extraMaterial
                : kind == knockdown05::CanKind::Multiplier ? multiplierMaterial
                                                           : w.matBarattoli);
            can->AddComponent<MeshCollider>()->SetPrimitive(PrimitiveType::Cylinder);
            auto* body = can->AddComponent<Rigidbody>();
            body->mass = kCanMass;
            body->angularDrag = 0.3f;
            auto* component = can->AddComponent<Cylinder05Script>();
            component->point = point;
            component->gameManager05 = gameManager05;
        }
    }

    // The aim target (a sight that follows the finger) stands in the cans' plane.
    GameObject* target =
        MakeWorldSprite(scene, "target", nullptr, "Sprites/Games/G05/Mirino", {0, 3, kTargetZ - 1}, 0.5f, 3);
    target->AddComponent<Target05Script>();
    w.target = &target->transform();
    return w;
}

}  // namespace

void Game05::BuildScene(Scene& scene) {
    SceneBuild build(scene);
    // The game lays out its own display: the header with the points and four throw indicators,
    // and the clock's pill, which the intro slides in (the clock itself runs from the start).
    const FrameLook look{.number = "05",
                         .music = "Audio/Games/G05/audioG1_00Sottofondo",
                         .logo = false,
                         .points = false,
                         .timer = false,
                         .lives = false,
                         .countdown = false,
                         .confetti = false};
    auto frame = BuildFrame<Frame05>(scene, look);
    GameObject* canvas = frame.canvas;
    GameManager05Script* gameManager05 = frame.gameManager;
    CanvasManager05Script* canvasManager05 = frame.canvasManager;
    gameManager05->isCylinderMovement = false;  // the first ball comes from the settle watcher
    gameManager05->ballPrefab = BallTemplate();
    World world = BuildStall(scene, gameManager05);
    gameManager05->checkChildMovement05 = world.watcher;

    // The game's sounds beside the frame's background track (its victory sound is never played).
    AudioManager05Script* audio = frame.audioManager;
    GameObject* audioObject = audio->gameObject();
    const std::string dir = "Audio/Games/G05/";
    audio->audioG1_00Sottofondo->volume = 0.5f;
    audio->audioG1_01LancioPallina =
        MakeSound(scene, "audioG1_01LancioPallina", audioObject, dir + "audioG1_01LancioPallina");
    audio->audioG1_02BarattoliColpiti =
        MakeSound(scene, "audioG1_02BarattoliColpiti", audioObject, dir + "audioG1_02BarattoliColpiti");
    audio->audioG1_03PallaColpisceBancone = MakeSound(scene, "audioG1_03PallaColpisceBancone", audioObject,
                                                      dir + "audioG1_03PallaColpisceBancone");
    for (int i = 0; i < 4; ++i)
        audio->audioG1_04CollisioniVarie.push_back(
            MakeSound(scene, "audioG1_04CollisioniVarie", audioObject, dir + "audioG1_04CollisioniVarie"));
    audio->audioG1_05CadutaBarattoloBonus = MakeSound(scene, "audioG1_05CadutaBarattoloBonus", audioObject,
                                                      dir + "audioG1_05CadutaBarattoloBonus");
    for (int i = 0; i < 3; ++i)
        audio->audioG1_06CadutaBarattoloSemplice.push_back(
            MakeSound(scene, "audioG1_06CadutaBarattoloSemplice", audioObject,
                      dir + "audioG1_06CadutaBarattoloSemplice"));

    // The header: points on the left, the ×5 badge beside them, the throws on the right.
    GameObject* header =
        MakeImage(scene, "backgroundHeader", canvas, {0, 850}, {1080, 220}, "Sprites/Games/G05/Intestazione")
            ->gameObject();
    Image* pointsPanel =
        MakeImage(scene, "pnlPunti", header, {-330, 10}, {300, 118}, "Sprites/Games/G05/PannelloPunti");
    canvasManager05->txtPoints =
        MakeText(scene, "txtPoints", pointsPanel->gameObject(), {0, 0}, {280, 100}, 56, "0", true);
    canvasManager05->imgHitMultiplier =
        MakeImage(scene, "imgHitMultiplier", header, {-120, 10}, {110, 110}, "Sprites/Games/G05/BonusX5")
            ->gameObject();
    canvasManager05->imgHitMultiplier->SetActive(false);
    GameObject* throws = MakeUi(scene, "pnlTiri", header, {140, 10}, {440, 110});
    for (int i = 0; i < 4; ++i) {
        Image* indicator = MakeImage(scene, "imgLives" + std::to_string(i), throws, {-165.0f + 110 * i, 0},
                                     {96, 96}, "Sprites/Games/G05/TiroDaFare");
        indicator->preserveAspect = true;
        canvasManager05->imgLives.push_back(indicator);
    }
    canvasManager05->imgLives[3]->gameObject()->SetActive(false);
    canvasManager05->imgTypeLives = {ResourceSprite("Sprites/Games/G05/TiroDaFare"),
                                     ResourceSprite("Sprites/Games/G05/TiroColpito"),
                                     ResourceSprite("Sprites/Games/G05/TiroMancato")};
    canvasManager05->txtLives = MakeText(scene, "txtLives", header, {140, -78}, {200, 50}, 34, "4");
    GameObject* pointerLeft =
        MakeImage(scene, "pointerRotationLeft", canvas, {-400, 690}, {110, 110}, "Sprites/Games/G05/Lancetta")
            ->gameObject();
    GameObject* pointerRight =
        MakeImage(scene, "pointerRotationRight", canvas, {400, 690}, {110, 110}, "Sprites/Games/G05/Lancetta")
            ->gameObject();
    pointerRight->transform().localScale = Vector3(-1, 1, 1);

    // The clock's pill, under the header.
    Image* timerPanel =
        MakeImage(scene, "timer", canvas, {0, 690}, {300, 118}, "Sprites/Games/Frame/PannelloTimer");
    canvasManager05->txtTimer =
        MakeText(scene, "txtTimer", timerPanel->gameObject(), {0, 0}, {270, 100}, 50, "01:00.00", true);

    // The last throw's force, at the bottom.
    Image* forcePanel =
        MakeImage(scene, "pnlForza", canvas, {-330, -850}, {300, 110}, "Sprites/Games/Frame/PannelloTimer");
    MakeText(scene, "lblForza", forcePanel->gameObject(), {-60, 0}, {160, 80}, 34, "Forza");
    canvasManager05->txtLunchForce =
        MakeText(scene, "txtLunchForce", forcePanel->gameObject(), {80, 0}, {120, 90}, 48, "0", true);
    Text* device = MakeText(scene, "txtProvaTipoDispositivo", canvas, {380, -900}, {240, 50}, 24);
    device->color = Color(1, 1, 1, 0.5f);

    // The hit effect in the world, in front of the cans; the extra-throw panel on the canvas.
    canvasManager05->effectCollision05 = MakeWorldSprite(
        scene, "effectCollision05", nullptr, "Sprites/Games/G05/EffettoColpo", {0, 0, -1}, 0.9f, 4);
    canvasManager05->effectCollision05->SetActive(false);
    canvasManager05->pnlLancioExtraBersaglio = MakeImage(scene, "pnlLancioExtraBersaglio", canvas, {0, 150},
                                                         {860, 420}, "Sprites/Games/G05/LancioExtra")
                                                   ->gameObject();
    canvasManager05->pnlLancioExtraBersaglio->SetActive(false);

    // The flick control in use, the slingshot built but off.
    auto* flick =
        scene.CreateObject("touchPlayerController05")->AddComponent<TouchPlayerController05Script>();
    flick->gameManager05 = gameManager05;
    flick->target = world.target;
    flick->direction = kFirstDirection;
    flick->txtProvaTipoDispositivo = device;
    GameObject* slingshotObject = scene.CreateObject("touchController05");
    auto* slingshot = slingshotObject->AddComponent<TouchController05Script>();
    slingshot->arrowPrefab = ArrowTemplate();
    slingshot->gameManager05 = gameManager05;
    slingshotObject->SetActive(false);

    // The intro of the display.
    auto* intro = scene.CreateObject("pnlGameAnimation05")->AddComponent<PnlGameAnimation05Script>();
    intro->backgroundHeader = header;
    intro->pointerRotationLeft = pointerLeft;
    intro->pointerRotationRight = pointerRight;
    intro->timer = timerPanel->gameObject();
    intro->gameManager05 = gameManager05;

    // The final score panel (over the game's display) with its ×5 stage, and the exit button.
    FinishFrame(scene, frame, look);
    PnlPunteggioFinale05Script* panel = frame.pnlPunteggioFinale;
    GameObject* card = panel->pnlPunteggioFinale->Find("imgPannello");
    GameObject* timeLabel = card->Find("txtTitoloTempo");
    timeLabel->name = "lblPuntiExtra";
    panel->lblPuntiExtra = timeLabel;
    panel->imgTimer =
        MakeImage(scene, "imgTimer", card, {-190, 140}, {60, 60}, "Sprites/Games/G05/Orologio")->gameObject();
    panel->backgroundBonusX5 =
        MakeImage(scene, "backgroundBonusX5", card, {0, 150}, {620, 240}, "Sprites/Games/G05/SfondoBonusX5")
            ->gameObject();
    Image* imgLogoX5 = MakeImage(scene, "imgLogoX5", panel->backgroundBonusX5, {-170, 0}, {220, 150});
    imgLogoX5->preserveAspect = true;
    MakeText(scene, "lblBonusX5", panel->backgroundBonusX5, {120, 0}, {300, 200}, 120, "×5", true);
    panel->backgroundBonusX5->SetActive(false);

    // The sponsor's images.
    auto* sponsor = scene.CreateObject("imgAdvertising05")->AddComponent<ImgAdvertising05Script>();
    sponsor->imgAdvertising = world.imgAdvertising;
    sponsor->logoNull = ResourceSprite("Sprites/Games/Frame/LogoNeutro");
    sponsor->imgLogoX5 = imgLogoX5;
    sponsor->matBarattoli = world.matBarattoli;
    sponsor->textureBarattoli = ResourceTexture("Sprites/Games/G05/EtichettaBarattolo");
}
