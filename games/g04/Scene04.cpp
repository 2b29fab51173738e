#include "games/g04/Scene04.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "gameframe/FrameScene.h"
#include "gameframe/FrameSceneKit.h"
#include "games/g04/AudioManager04Script.h"
#include "games/g04/Ball04Script.h"
#include "games/g04/CanvasManager04Script.h"
#include "games/g04/ColliderGameOver04Script.h"
#include "games/g04/ColliderVictory04Script.h"
#include "games/g04/DiamondRotate04Script.h"
#include "games/g04/GameManager04Script.h"
#include "games/g04/ImgAdvertising04Script.h"
#include "games/g04/MazeRules04.h"
#include "games/g04/PnlPunteggioFinale04Script.h"
#include "games/g04/Timer04Script.h"
#include "games/g04/TiltingPlane04Script.h"

using namespace framekit;

namespace {

constexpr const char* kArt = "Sprites/Games/G04/";
/// Heights (world units) of the walls and of the floor slab under the board's top (y = 0).
constexpr float kWallHeight = 1.0f, kFloorThickness = 0.4f;
/// The ball's diameter, and the height of a new ball's centre over the floor.
constexpr float kBallSize = 0.6f, kSpawnHeight = 0.45f;
/// Radius of a hole's trigger at the floor: the ball drops in once its centre is about 0.37 from
/// the hole's centre, so that a ball rolling past along the next cell is safe.
constexpr float kHoleTrigger = 0.15f;
/// Where a ball that somehow left the board is caught and brought back (the play must go on).
constexpr float kCatchY = -4.0f;

const Color kSky = Color::FromBytes(0x1f, 0x3b, 0x73);

std::shared_ptr<Material> Lit(Color colour, std::string name) { return Material::Create(colour, std::move(name)); }

GameObject* Part(Scene& scene, PrimitiveType type, std::string name, GameObject* parent, Vector3 at, Vector3 scale,
                 const std::shared_ptr<Material>& material) {
    GameObject* part = CreatePrimitive(scene, type, std::move(name), parent);
    part->transform().localPosition = at;
    part->transform().localScale = scale;
    part->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return part;
}

struct Materials {
    std::shared_ptr<Material> floor = Lit(Color::FromBytes(0xf4, 0xe7, 0xcf), "Pavimento");
    std::shared_ptr<Material> wall = [] {
        auto m = Lit(Color::White(), "Muro");
        if (SpriteRef brick = ResourceSprite(std::string(kArt) + "Muro")) m->mainTexture = brick->texture;
        return m;
    }();
    std::shared_ptr<Material> hole = [] {
        auto m = Lit(Color::FromBytes(0x1b, 0x1d, 0x30), "Buca");
        m->unlit = true;
        return m;
    }();
    std::shared_ptr<Material> goal = [] {
        auto m = Lit(Color::FromBytes(0x3f, 0xbf, 0x6f), "Traguardo");
        m->emissionColor = Color(0.1f, 0.3f, 0.15f, 1);
        return m;
    }();
    std::shared_ptr<Material> coin = [] {
        auto m = Lit(Color::FromBytes(0xff, 0xc8, 0x3d), "Moneta");
        m->emissionColor = Color(0.25f, 0.18f, 0.0f, 1);
        return m;
    }();
    std::shared_ptr<Material> diamond = [] {
        auto m = Lit(Color::FromBytes(0x6c, 0xc6, 0xf0), "Diamante");
        m->emissionColor = Color(0.1f, 0.25f, 0.35f, 1);
        return m;
    }();
};

// A maze: its root (tipoLabirinto) holds the tilting board, a kinematic body whose shape is the
// floor and the walls; the holes, the goal, the coins and the diamonds are triggers riding on it,
// and the start point turns with it.
GameObject* BuildMaze(Scene& scene, int index, const Maze04& maze, const Materials& look,
                      GameManager04Script* manager, Transform*& start) {
    GameObject* root = scene.CreateObject("tipoLabirinto" + std::to_string(index));
    GameObject* board = scene.CreateObject("TiltingPlane", root);
    board->AddComponent<TiltingPlane04Script>();
    auto* body = board->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;

    const float width = Maze04::kRows * Maze04::kCell, depth = Maze04::kCols * Maze04::kCell;
    GameObject* floor = Part(scene, PrimitiveType::Cube, "Pavimento", board, {0, -kFloorThickness / 2, 0},
                             {width, kFloorThickness, depth}, look.floor);
    floor->AddComponent<BoxCollider>()->material = {.dynamicFriction = 0.5f, .staticFriction = 0.5f};

    // Walls: one box per run of wall cells along a row, so that the ball rolls along a smooth side.
    for (int r = 0; r < Maze04::kRows; ++r)
        for (int c = 0; c < Maze04::kCols;) {
            if (maze.At({r, c}) != Cell04::Wall) {
                ++c;
                continue;
            }
            int end = c;
            while (end + 1 < Maze04::kCols && maze.At({r, end + 1}) == Cell04::Wall) ++end;
            const Vector3 a = Maze04::CellCentre({r, c}), b = Maze04::CellCentre({r, end});
            GameObject* wall = Part(scene, PrimitiveType::Cube, "Muro", board,
                                    {a.x, kWallHeight / 2, (a.z + b.z) / 2},
                                    {Maze04::kCell, kWallHeight, (end - c + 1) * Maze04::kCell}, look.wall);
            wall->AddComponent<BoxCollider>()->material = {.dynamicFriction = 0.3f, .staticFriction = 0.3f};
            c = end + 1;
        }

    for (CellPos04 cell : maze.CellsOf(Cell04::Hole)) {
        GameObject* hole = scene.CreateObject("Buca", board);
        hole->transform().localPosition = Maze04::CellCentre(cell) + Vector3(0, 0.05f, 0);
        auto* trigger = hole->AddComponent<SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = kHoleTrigger;
        hole->AddComponent<ColliderGameOver04Script>()->gameManager04 = manager;
        Part(scene, PrimitiveType::Cylinder, "imgBuca", hole, {0, -0.045f, 0}, {0.74f, 0.004f, 0.74f}, look.hole);
    }

    GameObject* goal = scene.CreateObject("Traguardo", board);
    goal->transform().localPosition = Maze04::CellCentre(maze.GoalCell()) + Vector3(0, 0.5f, 0);
    auto* capsule = goal->AddComponent<CapsuleCollider>();
    capsule->isTrigger = true;
    capsule->radius = 0.3f;
    capsule->height = 1.0f;
    goal->AddComponent<ColliderVictory04Script>()->gameManager04 = manager;
    Part(scene, PrimitiveType::Cylinder, "imgTraguardo", goal, {0, -0.49f, 0}, {0.8f, 0.01f, 0.8f}, look.goal);
    Part(scene, PrimitiveType::Torus, "imgAnello", goal, {0, -0.4f, 0}, {0.9f, 0.9f, 0.9f}, look.goal);

    for (CellPos04 cell : maze.CellsOf(Cell04::Coin)) {
        GameObject* coin = scene.CreateObject("Moneta", board);
        coin->tag = "Coin";
        coin->transform().localPosition = Maze04::CellCentre(cell) + Vector3(0, 0.3f, 0);
        auto* trigger = coin->AddComponent<SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.25f;
        Part(scene, PrimitiveType::Cylinder, "imgMoneta", coin, {0, -0.22f, 0}, {0.42f, 0.03f, 0.42f}, look.coin);
    }
    for (CellPos04 cell : maze.CellsOf(Cell04::Diamond)) {
        GameObject* diamond = scene.CreateObject("Diamante", board);
        diamond->tag = "Diamond";
        diamond->transform().localPosition = Maze04::CellCentre(cell) + Vector3(0, 0.35f, 0);
        auto* trigger = diamond->AddComponent<SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.3f;
        diamond->AddComponent<DiamondRotate04Script>();
        Part(scene, PrimitiveType::Cone, "imgCorona", diamond, {0, 0.08f, 0}, {0.5f, 0.16f, 0.5f}, look.diamond);
        GameObject* point =
            Part(scene, PrimitiveType::Cone, "imgPunta", diamond, {0, -0.14f, 0}, {0.5f, 0.28f, 0.5f}, look.diamond);
        point->transform().localRotation = math::Euler(180, 0, 0);
    }

    GameObject* startPoint = scene.CreateObject("tipoBallPosition", board);
    startPoint->transform().localPosition = Maze04::CellCentre(maze.StartCell()) + Vector3(0, kSpawnHeight, 0);
    start = &startPoint->transform();
    return root;
}

// The ball: a rolling sphere tagged "Ball".
Template BallTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* ball = CreatePrimitive(scene, PrimitiveType::Sphere, "Ball", parent);
        ball->tag = "Ball";
        ball->transform().localScale = Vector3(kBallSize);
        auto material = Lit(Color::FromBytes(0xef, 0x4b, 0x5a), "Pallina");
        ball->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
        auto* body = ball->AddComponent<Rigidbody>();
        body->mass = 1;
        body->drag = 0.2f;
        body->angularDrag = 0.3f;
        ball->AddComponent<SphereCollider>()->material = {.dynamicFriction = 0.5f, .staticFriction = 0.5f,
                                                          .bounciness = 0.1f};
        ball->AddComponent<Ball04Script>();
        return ball;
    };
}

giostra::render::ParticleSettings SparkleSettings() {
    giostra::render::ParticleSettings s;
    s.looping = false;
    s.duration = 0.6f;
    s.rateOverTime = 0;
    s.bursts = {{0, 24}};
    s.shape = giostra::render::EmitterShape::Sphere;
    s.radius = 0.2f;
    s.startSpeed = {1.0f, 2.4f};
    s.startLifetime = {0.4f, 0.8f};
    s.startSize = {0.08f, 0.18f};
    s.drag = 2.0f;
    s.startColor = {0.55f, 0.85f, 1, 1};
    s.startColorAlt = {1, 1, 1, 1};
    s.sizeOverLifetimeEnd = 0.3f;
    s.colorOverLifetimeEnd = {1, 1, 1, 0};
    return s;
}

Template EffectDiamondTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("EffectDiamond", parent);
        root->AddComponent<ParticleSystem>(SparkleSettings())->sortingOrder = 4;
        return root;
    };
}

// The start picture: a card with the tilt icon over the dimmed maze.
GameObject* BuildStartPicture(Scene& scene, GameObject* canvas) {
    GameObject* picture = MakeFullScreen(scene, "PnlImgStartGame", canvas);
    picture->AddComponent<Image>()->color = Color(0, 0, 0, 0.45f);
    GameObject* card = MakeImage(scene, "imgPannello", picture, {0, 0}, {900, 700},
                                 std::string(kArt) + "PannelloInizio")
                           ->gameObject();
    MakeImage(scene, "imgInclina", card, {0, 20}, {220, 220}, std::string(kArt) + "IconInclina")->preserveAspect =
        true;
    MakeImage(scene, "imgTesto", card, {0, -210}, {760, 200}, std::string(kArt) + "TestoInizio")->preserveAspect =
        true;
    for (Graphic* graphic : picture->GetComponentsInChildren<Graphic>(true)) graphic->raycastTarget = false;
    return picture;
}

}  // namespace

void Game04::BuildScene(Scene& scene) { BuildGame04Scene(scene); }

void BuildGame04Scene(Scene& scene) {
    SceneBuild build(scene);

    // The view: from above the board, a little toward the bottom of the screen; the screen's up is
    // the world's −x and its right the world's +z, so that tilting the phone to the right rolls the
    // ball to the right (see TiltTarget04).
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    const Vector3 lookAt = kBoardLookAt04;
    const Vector3 eye = lookAt + Vector3(kCameraBack04, kCameraHeight04, 0);
    cameraObject->transform().SetPosition(eye);
    cameraObject->transform().SetRotation(math::LookRotation(lookAt - eye, Vector3(-1, 0, 0)));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = kCameraFov04;
    camera->backgroundColor = kSky;
    GameObject* sun = scene.CreateObject("Directional Light");
    sun->transform().SetLocalEulerAngles(Vector3(60, 30, 0));
    sun->AddComponent<Light>()->intensity = 0.85f;

    // The frame: display, managers, clock, sounds, logo. No countdown, no lives, no confetti.
    const FrameLook look{.number = "04",
                         .music = "Audio/Games/G04/audioG1_00Sottofondo",
                         .victory = "Audio/Games/G04/audioG1_04Vittoria",
                         .points = false,
                         .timerAt = {0, 700},
                         .lives = false,
                         .countdown = false,
                         .confetti = false};
    auto frame = BuildFrame<Frame04>(scene, look);
    GameObject* canvas = frame.canvas;
    GameManager04Script* gameManager04 = frame.gameManager;
    CanvasManager04Script* canvasManager04 = frame.canvasManager;
    AudioManager04Script* audioManager04 = frame.audioManager;
    GameObject* audioObject = audioManager04->gameObject();
    audioManager04->audioG1_04Vittoria->gameObject()->name = "audioG1_04Vittoria";
    for (int i = 0; i < 4; ++i)
        audioManager04->audioG1_01Coin.push_back(
            MakeSound(scene, "audioG1_01Coin", audioObject, "Audio/Games/G04/audioG1_01Coin"));
    audioManager04->audioG1_03Diamante =
        MakeSound(scene, "audioG1_03Diamante", audioObject, "Audio/Games/G04/audioG1_03Diamante");
    audioManager04->audioG1_03PallinaInBuca =
        MakeSound(scene, "audioG1_03PallinaInBuca", audioObject, "Audio/Games/G04/audioG1_03PallinaInBuca");

    // The points in a pill of the game's own, between the logo and the exit button.
    Image* pointsPill = MakeImage(scene, "pnlPunti", canvas, {150, 850}, {360, 120}, std::string(kArt) + "PannelloPunti");
    pointsPill->raycastTarget = false;
    canvasManager04->txtPoints = MakeText(scene, "txtPoints", pointsPill->gameObject(), {0, 0}, {330, 110}, 60, "0", true);

    // The three mazes, their start points and the spawn point.
    const Materials materials;
    for (int i = 0; i < 3; ++i) {
        Transform* start = nullptr;
        gameManager04->tipoLabirinto.push_back(BuildMaze(scene, i, Mazes04()[i], materials, gameManager04, start));
        gameManager04->tipoBallPosition.push_back(start);
    }
    gameManager04->ballPosition = &scene.CreateObject("ballPosition")->transform();
    gameManager04->ballPrefab = BallTemplate();
    gameManager04->effectDiamondPrefab = EffectDiamondTemplate();

    // Under the board, a catch for a ball that left it: it counts as a fall into a hole.
    GameObject* catcher = scene.CreateObject("BucaFuori");
    catcher->transform().SetPosition(Vector3(0, kCatchY, 0));
    auto* catchTrigger = catcher->AddComponent<BoxCollider>();
    catchTrigger->isTrigger = true;
    catchTrigger->size = Vector3(60, 1, 60);
    catcher->AddComponent<ColliderGameOver04Script>()->gameManager04 = gameManager04;

    canvasManager04->PnlImgStartGame = BuildStartPicture(scene, canvas);
    canvasManager04->PnlImgStartGame->SetActive(false);

    frame.imgAdvertising->logoNull = ResourceSprite("Sprites/Games/Frame/LogoNeutro");
    FinishFrame(scene, frame, look);
}
