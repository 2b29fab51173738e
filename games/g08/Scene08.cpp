#include "games/g08/Game08.h"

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
#include "games/g08/AudioManager08Script.h"
#include "games/g08/Base08Script.h"
#include "games/g08/CanvasManager08Script.h"
#include "games/g08/CloudsMovemnt08Script.h"
#include "games/g08/CreateBoard08Script.h"
#include "games/g08/GameManager08Script.h"
#include "games/g08/HorizontalLayout08Script.h"
#include "games/g08/ImgAdvertising08Script.h"
#include "games/g08/Letter08Script.h"
#include "games/g08/PnlPunteggioFinale08Script.h"
#include "games/g08/PoolerManager08Script.h"
#include "games/g08/Target08Script.h"
#include "games/g08/Timer08Script.h"
#include "games/g08/TouchPlayerController08Script.h"
#include "games/g08/TxtPunteggio08Script.h"

using namespace framekit;

namespace {

// The board's plane is z = 0. The camera sees y −8 … 16 on it (the drag target's rectangle) and
// x −6.75 … 6.75, centred on y = 4, through a 60° field of view.
constexpr float kViewCentreY = 4;
constexpr float kCameraDistance = 20.7846f;  // 12 ÷ tan 30°
constexpr float kSlotRowY = 9.5f;
constexpr float kRow01Y = 5.0f;
constexpr float kRow02Y = 2.8f;
// A slot is 1.8 units wide; a tile 1.6, so that a placed tile shows the slot's rim.
constexpr float kSlotSize = 1.8f;
constexpr float kTileSize = 1.6f;
constexpr float kTileDepth = 0.4f;

const Color kTileYellow = Color::FromBytes(0xff, 0xcf, 0x3f);
const Color kSlotColour = Color::FromBytes(0xf4, 0xf1, 0xe8);
const Color kGlowColour = Color::FromBytes(0xff, 0xe0, 0x8a);
const Color kSky = Color::FromBytes(0x8f, 0xd3, 0xf4);

GameObject* MakeCube(Scene& scene, std::string name, GameObject* parent, Color colour) {
    GameObject* cube = CreatePrimitive(scene, PrimitiveType::Cube, std::move(name), parent);
    cube->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(colour));
    return cube;
}

// A slot: a trigger (tag "Base") a little deeper than a tile, a pale plate behind the tile it
// holds, its glow behind the plate, and the enlarged collider in front of the tile, which keeps
// the pointer's ray off a solved slot's tile.
Template SlotTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("Slot", parent);
        root->tag = "Base";
        root->transform().localScale = Vector3(kSlotSize, kSlotSize, 1);
        auto* trigger = root->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = Vector3(0.8f, 0.8f, 1.2f);
        auto* base = root->AddComponent<Base08Script>();
        GameObject* plate = MakeCube(scene, "imgSlotLetter", root, kSlotColour);
        plate->transform().localPosition = Vector3(0, 0, 0.3f);
        plate->transform().localScale = Vector3(1, 1, 0.1f);
        base->imgSlotLetter_Bagliore = MakeCube(scene, "imgSlotLetter_Bagliore", root, kGlowColour);
        base->imgSlotLetter_Bagliore->transform().localPosition = Vector3(0, 0, 0.4f);
        base->imgSlotLetter_Bagliore->transform().localScale = Vector3(1.12f, 1.12f, 0.05f);
        base->imgSlotLetter_Bagliore->SetActive(false);
        base->colliderBig = scene.CreateObject("colliderBig", root);
        base->colliderBig->transform().localPosition = Vector3(0, 0, -0.6f);
        base->colliderBig->AddComponent<BoxCollider>()->size = Vector3(1.15f, 1.15f, 0.1f);
        base->colliderBig->SetActive(false);
        return root;
    };
}

// A tile: a blue block (tag "Player") with a kinematic body, so that the slots' triggers feel it
// while it is dragged by its transform.
Template TileTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root =
            MakeCube(scene, "Letter", parent, ParseHexColor08("#00ACFF").value_or(Color::White()));
        root->tag = "Player";
        root->transform().localScale = Vector3(kTileSize, kTileSize, kTileDepth);
        root->AddComponent<BoxCollider>();
        auto* body = root->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* letter = root->AddComponent<Letter08Script>();
        letter->yellowColor = kTileYellow;
        return root;
    };
}

// A floating points text: a world object whose number is drawn on a screen canvas of its own,
// under the display.
Template PointsTextTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("TxtPunteggioOttenuto", parent);
        auto* popup = root->AddComponent<TxtPunteggio08Script>();
        GameObject* canvasObject = scene.CreateObject("canvas", root);
        canvasObject->AddComponent<Canvas>()->sortingOrder = 1;
        popup->txtPunteggio = MakeText(scene, "txtPunteggio", canvasObject, {0, 0}, {600, 140}, 96, "", true);
        popup->txtPunteggio->raycastTarget = false;
        return root;
    };
}

}  // namespace

void Game08::BuildScene(Scene& scene) {
    SceneBuild build(scene);
    // The frame's points and the logo are the game's own: the points on a pill, the logo a sprite
    // on the board's plane.
    const FrameLook look{.number = "08",
                         .music = "Audio/Games/G08/audioG1_00Sottofondo",
                         .victory = "Audio/Games/G08/audioG1_03Vittoria",
                         .logo = false,
                         .points = false,
                         .timerAt = {120, 725},
                         .timerSize = {300, 110},
                         .timerTextSize = {280, 100},
                         .timerFontSize = 50,
                         .livesAt = {-420, 725},
                         .livesStep = 100,
                         .countdown = false};
    auto frame = BuildFrame<Frame08>(scene, look);
    GameObject* canvas = frame.canvas;
    GameManager08Script* gameManager08 = frame.gameManager;
    CanvasManager08Script* canvasManager08 = frame.canvasManager;
    AudioManager08Script* audio = frame.audioManager;
    canvasManager08->gameManager08 = gameManager08;
    for (Image* life : canvasManager08->imgLives)
        RectTransform::Of(life->gameObject())->SetSizeDelta({88, 88});

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition(Vector3(0, kViewCentreY, -kCameraDistance));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->backgroundColor = kSky;
    GameObject* sun = scene.CreateObject("Directional Light");
    sun->transform().SetEulerAngles(Vector3(25, 15, 0));
    sun->AddComponent<Light>()->intensity = 0.8f;
    // The tiles' letters draw under the display.
    GameObject* canvasLetters = scene.CreateObject("canvasLetters");
    canvasLetters->AddComponent<Canvas>()->sortingOrder = -1;

    GameObject* audioObject = audio->gameObject();
    audio->audioG1_01LetteraNellaCasella = MakeSound(scene, "audioG1_01LetteraNellaCasella", audioObject,
                                                     "Audio/Games/G08/audioG1_01LetteraNellaCasella");
    audio->audioG1_02CheckParola =
        MakeSound(scene, "audioG1_02CheckParola", audioObject, "Audio/Games/G08/audioG1_02CheckParola");
    audio->audioG1_04ComparsaSuggerimento = MakeSound(scene, "audioG1_04ComparsaSuggerimento", audioObject,
                                                      "Audio/Games/G08/audioG1_04ComparsaSuggerimento");
    audio->audioG1_05UtilizzoSuggerimento = MakeSound(scene, "audioG1_05UtilizzoSuggerimento", audioObject,
                                                      "Audio/Games/G08/audioG1_05UtilizzoSuggerimento");
    // The board.
    GameObject* slotLetterParent = scene.CreateObject("slotLetterParent");
    slotLetterParent->transform().SetPosition(Vector3(0, kSlotRowY, 0));
    GameObject* letterParent01 = scene.CreateObject("letterParent01");
    letterParent01->transform().SetPosition(Vector3(0, kRow01Y, 0));
    GameObject* letterParent02 = scene.CreateObject("letterParent02");
    letterParent02->transform().SetPosition(Vector3(0, kRow02Y, 0));
    GameObject* kept = scene.CreateObject("transformListListLettersInSlots");
    auto* layout = scene.CreateObject("horizontalLayout08")->AddComponent<HorizontalLayout08Script>();
    layout->slotLetterParent = &slotLetterParent->transform();
    layout->slotLetterPrefab = SlotTemplate();
    layout->letterParent01 = &letterParent01->transform();
    layout->letterParent02 = &letterParent02->transform();
    layout->letterPrefab = TileTemplate();
    layout->transformListListLettersInSlots = &kept->transform();
    layout->canvasLetters = canvasLetters;
    layout->gameManager08 = gameManager08;
    auto* createBoard = scene.CreateObject("createBoard08")->AddComponent<CreateBoard08Script>();
    createBoard->gameManager08 = gameManager08;
    createBoard->horizontalLayout08 = layout;
    layout->createBoard08 = createBoard;
    gameManager08->horizontalLayout08 = layout;
    gameManager08->createBoard08 = createBoard;

    // Input: the drag target on the board's plane and the controller.
    GameObject* target = scene.CreateObject("target");
    target->AddComponent<Target08Script>();
    auto* input =
        scene.CreateObject("touchPlayerController08")->AddComponent<TouchPlayerController08Script>();
    input->target = &target->transform();
    input->slotsLetterParent = &slotLetterParent->transform();
    input->gameManager08 = gameManager08;

    // Floating points texts, between the slots and the tiles.
    GameObject* spawner = scene.CreateObject("positionSpawnerTxtPunteggioPrefab");
    spawner->transform().SetPosition(Vector3(0, 7.2f, -1));
    gameManager08->positionSpawnerTxtPunteggioPrefab = &spawner->transform();
    auto* pooler = scene.CreateObject("poolerManager08")->AddComponent<PoolerManager08Script>();
    pooler->poolerTxtPunteggioOttenuto = scene.CreateObject("poolerTxtPunteggioOttenuto");
    pooler->txtPunteggioOttenutoPrefab = {PointsTextTemplate(), PointsTextTemplate()};
    gameManager08->poolerManager08 = pooler;

    // Clouds far behind the board.
    for (int i = 0; i < 3; ++i) {
        GameObject* cloud = scene.CreateObject("Nuvola" + std::to_string(i + 1));
        cloud->AddComponent<SpriteRenderer>()->sprite = ResourceSprite("Sprites/Games/G01/Nuvola");
        cloud->transform().SetPosition(Vector3(-70.0f + 72 * i, 60.0f + 22 * (i % 2), 280));
        cloud->transform().localScale = Vector3(14 + 4 * (i % 2));
        cloud->AddComponent<CloudsMovemnt08Script>()->velocity = 1.0f + 0.5f * i;
    }

    // The sponsor logo, top left on the board's plane.
    GameObject* logo = scene.CreateObject("imgAdvertising");
    logo->transform().SetPosition(Vector3(-3.9f, 14.7f, 0));
    auto* logoRenderer = logo->AddComponent<SpriteRenderer>();
    logoRenderer->sortingOrder = 5;
    auto* sponsor = scene.CreateObject("imgAdvertising08")->AddComponent<ImgAdvertising08Script>();
    sponsor->imgAdvertising = logoRenderer;
    sponsor->logoNull = ResourceSprite("Sprites/Games/Frame/LogoNeutro");

    // The display: the points on a pill at the top, the timer under them beside the lives (the
    // frame's), the help and reset buttons under the tiles.
    Image* points =
        MakeImage(scene, "imgPoints", canvas, {120, 850}, {300, 110}, "Sprites/Games/Frame/PannelloTimer");
    canvasManager08->txtPoints =
        MakeText(scene, "txtPoints", points->gameObject(), {0, 0}, {280, 100}, 56, "0", true);
    Text* title = MakeText(scene, "txtTitolo", canvas, {0, 600}, {900, 90}, 54, "Trova la parola!", true);
    title->color = Color::FromBytes(0x2b, 0x2d, 0x42);
    title->raycastTarget = false;

    Button* help =
        MakeButton(scene, "btnIconHelp", canvas, {-230, -470}, {150, 150}, "Sprites/Games/G08/BtnAiuto");
    MakeText(scene, "txtAiuto", help->gameObject(), {0, -110}, {300, 60}, 40, "Aiuto", true)->raycastTarget =
        false;
    help->onClick.AddListener([canvasManager08] { canvasManager08->BtnHelpGame(); });
    canvasManager08->btnIconHelp = help->gameObject();
    Button* reset = MakeButton(scene, "BtnResetLevelGame", canvas, {230, -470}, {150, 150},
                               "Sprites/Games/G08/BtnRicomincia");
    MakeText(scene, "txtRicomincia", reset->gameObject(), {0, -110}, {300, 60}, 40, "Ricomincia", true)
        ->raycastTarget = false;
    reset->onClick.AddListener([canvasManager08] { canvasManager08->BtnResetLevelGame(); });

    FinishFrame(scene, frame, look);
}
