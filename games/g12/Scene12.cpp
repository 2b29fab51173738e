#include "games/g12/Scene12.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "gameframe/ButtonSpriteAnimationScript.h"
#include "gameframe/FrameScene.h"
#include "gameframe/FrameSceneKit.h"
#include "games/g12/ImgAdvertising12Script.h"
#include "games/g12/Obstacle12Script.h"
#include "games/g12/PnlTutorial12Script.h"
#include "games/g12/PoolerManager12Script.h"
#include "games/g12/SpawnerManager12Script.h"
#include "games/g12/TouchController12Script.h"
#include "games/g12/TxtPunteggioOttenuto12Script.h"

using namespace framekit;

namespace {

constexpr const char* kSprites = "Sprites/Games/G12/";

std::string Art(const char* name) {
    return std::string(kSprites) + name;
}

GameObject* MakeSpriteObject(Scene& scene, std::string name, GameObject* parent, const std::string& sprite,
                             int order, float scale = 1) {
    GameObject* object = scene.CreateObject(std::move(name), parent);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = ResourceSprite(sprite);
    renderer->sortingOrder = order;
    object->transform().localScale = Vector3(scale, scale, 1);
    return object;
}

// A fruit or a stone: the root carries the rules and the collider (tag "Obstacle"); its first
// child shows it, so the spawner can set that sprite's order by the row.
Template ObstacleTemplate(std::string name, std::string sprite, int points, bool isTarget, float size,
                          Color tint = Color::White()) {
    return [=](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject(name, parent);
        root->tag = "Obstacle";
        root->AddComponent<CircleCollider2D>()->radius = 0.55f * size;
        auto* obstacle = root->AddComponent<Obstacle12Script>();
        obstacle->points = points;
        obstacle->isTarget = isTarget;
        GameObject* image = MakeSpriteObject(scene, "sprite", root, sprite, 3, 0.8f * size);
        image->GetComponent<SpriteRenderer>()->color = tint;
        return root;
    };
}

// The floating points: the root stands in the world; its text is drawn on a canvas of its own,
// under the game's canvas (the display stays on top).
Template PointsTextTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("TxtPunteggioOttenuto", parent);
        auto* floating = root->AddComponent<TxtPunteggioOttenuto12Script>();
        GameObject* canvasObject = scene.CreateObject("canvas", root);
        canvasObject->AddComponent<Canvas>()->sortingOrder = -1;
        floating->txtPunteggioOttenuto =
            MakeText(scene, "txtPunteggioOttenuto", canvasObject, {0, 0}, {320, 110}, 72, "", true);
        return root;
    };
}

// The hand closes on what it grabs and opens again, on each "OpenClose".
std::shared_ptr<const AnimatorController> HandController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto grab = std::make_shared<AnimationClip>("Grab");
        grab->AddTrack<Vector3>("", animprop::kLocalScale,
                                {{0, Vector3(1)}, {0.1f, Vector3(0.8f, 0.8f, 1)}, {0.2f, Vector3(1)}});
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger("OpenClose");
        c->AddState("Idle", nullptr, true);
        c->AddState("Grab", grab);
        c->AddTransition("Idle", "Grab").OnTrigger("OpenClose");
        c->AddTransition("Grab", "Idle").ExitTime(1);
        return c;
    }();
    return controller;
}

// The holes: three rows (front, middle, back), three across. Their world y picks the drawing
// order; the terrain stands a little off the origin, so their world y carries float error.
struct Hole {
    float x, y;
};
constexpr Hole kHoles[] = {{-1.75f, -1.83f}, {0, -1.83f},      {1.75f, -1.83f}, {-1.75f, -1.07f}, {0, -1.07f},
                           {1.75f, -1.07f},  {-1.75f, -0.48f}, {0, -0.48f},     {1.75f, -0.48f}};

}  // namespace

void Game12::BuildScene(Scene& scene) {
    BuildGame12Scene(scene);
}

void BuildGame12Scene(Scene& scene) {
    SceneBuild build(scene);

    // The world: an orthographic view 10 units high, the terrain in its lower half.
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition(Vector3(0, 0, -10));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::FromBytes(0x6c, 0xc6, 0xf0);
    MakeSpriteObject(scene, "sfondo", nullptr, Art("Sfondo"), -20, 1.1f);
    GameObject* meadow = MakeSpriteObject(scene, "prato", nullptr, Art("Prato"), -10, 1.1f);
    meadow->transform().SetPosition(Vector3(0, -2.6f, 0));

    // The points stand left of the exit button, clear of it up to the cap's five digits.
    const FrameLook look{.number = "12",
                         .music = "Audio/Games/G12/audioG1_00Sottofondo",
                         .victory = "Audio/Games/G12/audioG1_01Vittoria",
                         .pointsAt = {200, 850}};
    auto frame = BuildFrame<Frame12>(scene, look);
    GameObject* canvas = frame.canvas;
    auto* gameManager12 = frame.gameManager;
    auto* canvasManager12 = frame.canvasManager;

    // Sounds.
    auto* audio = frame.audioManager;
    GameObject* audioObject = audio->gameObject();
    auto list = [&](std::vector<AudioSource*>& sources, const char* name, int count) {
        for (int i = 0; i < count; ++i)
            sources.push_back(MakeSound(scene, name, audioObject, std::string("Audio/Games/G12/") + name));
    };
    list(audio->audioG1_02Errore_pietra, "audioG1_02Errore_pietra", 3);
    list(audio->audioG1_03Prendere_frutti, "audioG1_03Prendere_frutti", 3);
    list(audio->audioG1_04Uscita_oggetti, "audioG1_04Uscita_oggetti", 4);
    list(audio->audioG1_06Movimento_mano, "audioG1_06Movimento_mano", 3);
    audio->audioG1_05CountdownIniziale = MakeSound(scene, "audioG1_05CountdownIniziale", audioObject,
                                                   "Audio/Games/G12/audioG1_05CountdownIniziale");

    // The terrain and its holes (the spawn points).
    GameObject* terrains = scene.CreateObject("terrains");
    terrains->transform().SetPosition(Vector3(0, kTerrainY12, 0));
    int hole = 0;
    for (const Hole& h : kHoles) {
        GameObject* point = scene.CreateObject("spawnPoint" + std::to_string(hole), terrains);
        point->transform().localPosition = Vector3(h.x, h.y - kTerrainY12, 0);
        GameObject* mound =
            MakeSpriteObject(scene, "buca" + std::to_string(hole++), nullptr, Art("Cumulo"), 1, 0.75f);
        mound->transform().SetPosition(Vector3(h.x, h.y - 0.45f, 0));
    }

    // The pools: eight fruits, two stones (a small and a big one, in turn), the floating texts.
    auto* pooler = scene.CreateObject("poolerManager12")->AddComponent<PoolerManager12Script>();
    pooler->gameManager12 = gameManager12;
    for (const char* fruit : {"Mela", "Pera", "Arancia", "Fragola", "Banana", "Uva", "Limone", "Anguria"})
        pooler->prefabObjectsTypeTarget.push_back(
            ObstacleTemplate(fruit, Art(fruit), kFruitPoints12, true, 1));
    pooler->prefabObjectsTypeObstacle = {ObstacleTemplate("Sasso", Art("Sasso"), kStonePoints12, false, 0.9f),
                                         ObstacleTemplate("SassoGrande", Art("Sasso"), kStonePoints12, false,
                                                          1.1f, Color::FromBytes(0xc9, 0xc3, 0xbb))};
    pooler->prefabTxtPunteggioOttenuto = PointsTextTemplate();
    gameManager12->poolerManager12 = pooler;
    gameManager12->txtPunteggioOttenutoPrefab = pooler->prefabTxtPunteggioOttenuto;

    auto* spawner = scene.CreateObject("spawnerManager12")->AddComponent<SpawnerManager12Script>();
    spawner->terrains = terrains;
    spawner->gameManager12 = gameManager12;
    gameManager12->spawnerManager12 = spawner;

    // The hand, resting at the bottom of the view.
    GameObject* handObject = MakeSpriteObject(scene, "hand", nullptr, "Sprites/Games/Frame/Mano", 10, 1.2f);
    handObject->transform().SetPosition(Vector3(0, -4, 0));
    auto* hand = handObject->AddComponent<Animator>();
    hand->SetController(HandController());
    auto* touch = scene.CreateObject("touchController12")->AddComponent<TouchController12Script>();
    touch->gameManager12 = gameManager12;
    touch->hand = hand;

    // The display: the fruits still to grab beside the timer, the countdown picture.
    Image* fruitsIcon = MakeImage(scene, "imgElementiRimanti", canvas, {250, 700}, {96, 96}, Art("Mela"));
    fruitsIcon->preserveAspect = true;
    fruitsIcon->raycastTarget = false;
    canvasManager12->txtElementiRimanti =
        MakeText(scene, "txtElementiRimanti", canvas, {370, 700}, {140, 100}, 64, "20", true);
    Image* countdown =
        MakeImage(scene, "imgCountDown", canvas, {0, 0}, {420, 420}, "Sprites/Games/Frame/Conto3");
    countdown->preserveAspect = true;
    countdown->raycastTarget = false;
    auto* steps = countdown->gameObject()->AddComponent<ButtonSpriteAnimationScript>();
    // With the countdown sound's four beeps, 0.8 s apart: 3, 2, 1, VIA!
    steps->frameRate = 0.8f;
    for (const char* step : {"Conto2", "Conto1", "Via"})
        steps->buttonSprites.push_back(ResourceSprite(std::string("Sprites/Games/Frame/") + step));
    countdown->gameObject()->SetActive(false);
    canvasManager12->imgCountDown = countdown;

    // The tutorial that starts the play.
    GameObject* tutorialObject = MakeFullScreen(scene, "pnlTutorial12", canvas);
    tutorialObject->AddComponent<Image>()->color = Color(0, 0, 0, 0.45f);
    auto* tutorial = tutorialObject->AddComponent<PnlTutorial12Script>();
    tutorial->gameManager12 = gameManager12;
    tutorial->SetAnimators(
        MakeTutorialElement(scene, "animFrutti", tutorialObject, {0, -80}, {320, 320}, Art("Mela"), true),
        MakeTutorialElement(scene, "animTestoFrutti", tutorialObject, {0, 300}, {900, 225},
                            Art("TutorialFrutti"), true),
        MakeTutorialElement(scene, "animOstacoli", tutorialObject, {0, -80}, {320, 320}, Art("Sasso"), true),
        MakeTutorialElement(scene, "animTestoOstacoli", tutorialObject, {0, 300}, {900, 225},
                            Art("TutorialOstacoli"), true));
    Button* forward =
        MakeButton(scene, "BtnAvanti", tutorialObject, {250, -850}, {112, 112}, "Sprites/Hub/BtnAvanti");
    forward->onClick.AddListener([tutorial] { tutorial->BtnAvanti(); });
    Button* close = MakeButton(scene, "BtnAvanti_ChiudiPnlTutorial", tutorialObject, {430, -850}, {112, 112},
                               "Sprites/Games/Frame/BtnEsci");
    close->onClick.AddListener([tutorial] { tutorial->BtnAvanti_ChiudiPnlTutorial(); });

    FinishFrame(scene, frame, look);
}
