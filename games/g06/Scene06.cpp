/*
 * Builds the coin drop game's scene in code: camera, frame interface, board, coin spots,
 * obstacles, multiplier slots, handle, ball template, point-text pool and per-ball panel. Small
 * helpers make one kind of object each, and Game06::BuildScene calls them and joins the results
 * through plain pointers on the scripts. The order matters: BuildFrame comes first because its
 * canvas and managers are handed to later parts, and the dividers exist before the slots that
 * refer to them. Coins, balls and point texts are also described as templates, functions that
 * build a fresh object whenever one is needed during play.
 */
#include "games/g06/Scene06.h"

#include "games/g06/Game06.h"

#include <string>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "gameframe/ButtonSpriteAnimationScript.h"
#include "gameframe/FrameScene.h"
#include "gameframe/FrameSceneKit.h"
#include "games/g06/AudioManager06Script.h"
#include "games/g06/Ball06Script.h"
#include "games/g06/Bonus06Script.h"
#include "games/g06/CanvasManager06Script.h"
#include "games/g06/CoinDropRules06.h"
#include "games/g06/CoinsAndDiamonds06Script.h"
#include "games/g06/GameManager06Script.h"
#include "games/g06/ImgAdvertising06Script.h"
#include "games/g06/Obstacle06Script.h"
#include "games/g06/PnlPunteggioFinale06Script.h"
#include "games/g06/PnlPunteggioIndividuale06Script.h"
#include "games/g06/PoolerManager06Script.h"
#include "games/g06/Timer06Script.h"
#include "games/g06/TouchScreen06Script.h"
#include "games/g06/TxtPunteggioOttenuto06Script.h"

using namespace framekit;
using namespace board06;

namespace {

constexpr const char* kArt = "Sprites/Games/G06/";
/// Diameters (world units) of a coin, the ball and a peg.
constexpr float kCoinSize = 0.21f, kBallSize = 0.18f, kPegSize = 0.09f;
/// The board's inner walls and floor.
constexpr float kWallX = 1.8f, kFloorY = -2.3f, kBoardTop = 2.2f;
/// The slot dividers' top and bottom.
constexpr float kDividerTop = -1.6f, kDividerBottom = -2.25f;

const Color kBoardColour = Color::FromBytes(0x1d, 0x2b, 0x53);
const Color kWallColour = Color::FromBytes(0x3a, 0x4e, 0x8c);
const Color kGlow = Color::FromBytes(0xff, 0xe0, 0x66);

// Every call creates a separate material, so callers that want several objects to look alike make
// one and pass it around. Being unlit, it shows its colour without depending on any light in the
// scene.
std::shared_ptr<Material> Flat(Color colour, std::string name) {
    auto material = Material::Create(colour, std::move(name));
    material->unlit = true;
    return material;
}

// The order decides what covers what on the board: coins use 2, slot labels 3, the ball 4, the
// handle 5 and the finger 6, with higher numbers drawn over lower ones. A new sprite has to fit
// into this ladder.
GameObject* SpriteObject(Scene& scene, std::string name, GameObject* parent, const std::string& sprite, int order) {
    GameObject* object = scene.CreateObject(std::move(name), parent);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = ResourceSprite(sprite);
    renderer->sortingOrder = order;
    return object;
}

/// A box of the board (wall, floor, divider, bar): drawn flat, solid for the ball.
GameObject* Block(Scene& scene, std::string name, GameObject* parent, Vector3 at, Vector3 size,
                  const std::shared_ptr<Material>& material) {
    // The cube has unit size, so the local scale is also the block's size as long as the parent is
    // unscaled. The collider added below takes that scale too, which keeps the drawn box and the
    // solid box together.
    GameObject* block = CreatePrimitive(scene, PrimitiveType::Cube, std::move(name), parent);
    block->transform().localPosition = at;
    block->transform().localScale = size;
    block->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    block->AddComponent<BoxCollider>();
    return block;
}

/// A coin: its art, and a trigger the ball's collider meets. The object's name says its kind.
GameObject* MakeCoin(Scene& scene, GameObject* parent, CoinKind06 kind) {
    // The kind's numeric value is the index into this list, so the list must follow the order of
    // CoinKind06 and grow with it. A kind without an entry would read past the end.
    static const char* const sprites[] = {"MonetaVerde", "MonetaBlu", "MonetaGialla", "MonetaRossa", "Diamante"};
    GameObject* coin = SpriteObject(scene, CoinRuleOf06(kind).name, parent,
                                    std::string(kArt) + sprites[static_cast<int>(kind)], 2);
    // Dividing by 0.96 turns the wanted diameter into a scale, taking the art as 0.96 units wide
    // at scale 1: 0.21 / 0.96 is about 0.219. The ball does the same with 0.18, giving 0.1875.
    coin->transform().localScale = Vector3(kCoinSize / 0.96f);
    auto* trigger = coin->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    return coin;
}

Template CoinTemplate(CoinKind06 kind) {
    // The kind is captured by value, since the template is stored and run long after this call has
    // returned.
    return [kind](Scene& scene, GameObject* parent) { return MakeCoin(scene, parent, kind); };
}

// The ball: a body kept on the board's plane, kinematic until it is released.
Template BallTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* ball = SpriteObject(scene, "Ball", parent, std::string(kArt) + "Pallina", 4);
        ball->tag = "Ball";
        ball->transform().localScale = Vector3(kBallSize / 0.96f);
        auto* body = ball->AddComponent<Rigidbody>();
        // With no gravity and a kinematic body the ball stays where it is put, so the handle can
        // carry it sideways before the drop.
        body->useGravity = false;
        body->isKinematic = true;
        // Position along z and rotation about x and y are locked, so collisions cannot push the
        // ball out of the plane of the coins and pegs. It can still move in x and y and spin about
        // z.
        body->constraints = kFreezePositionZ | kFreezeRotationX | kFreezeRotationY;
        body->angularDrag = 0.5f;
        auto* collider = ball->AddComponent<SphereCollider>();
        collider->material.bounciness = 0.35f;
        collider->material.dynamicFriction = 0.2f;
        collider->material.staticFriction = 0.2f;
        ball->AddComponent<Ball06Script>();
        return ball;
    };
}

// A point text: the root stands in the world where the coin was; its number is drawn on a
// screen canvas of its own at the root's screen point, under the game's canvas.
Template PointTextTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("TxtPunteggioOttenuto", parent);
        // The root carries the script and moves in world space, while the text hangs on a child
        // canvas. The script's OnEnable asserts that its text field is set, so a template without
        // the assignment below would fail as soon as a copy was shown.
        auto* shown = root->AddComponent<TxtPunteggioOttenuto06Script>();
        GameObject* canvasObject = scene.CreateObject("canvas", root);
        canvasObject->AddComponent<Canvas>()->sortingOrder = -1;
        auto* group = canvasObject->AddComponent<CanvasGroup>();
        // The number floats over the playing area, so the group and the text itself are both kept
        // out of pointer hits; otherwise a point text could swallow a press meant for something
        // beneath it.
        group->blocksRaycasts = false;
        group->interactable = false;
        shown->txtPunteggioOttenuto =
            MakeText(scene, "txtPunteggioOttenuto", canvasObject, {0, 0}, {240, 80}, 54, "", true);
        shown->txtPunteggioOttenuto->raycastTarget = false;
        return root;
    };
}

// The next-ball button grows in when shown and folds away on "BtnClose".
std::shared_ptr<const AnimatorController> NextBallButtonController() {
    // Built on the first call and then shared: the static keeps a single controller alive, and its
    // const type stops users from altering it for each other.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto open = std::make_shared<AnimationClip>("Open");
        // The empty path aims the track at the animated object itself rather than a child. Opening
        // scales from 0 to 1 in 0.25 s, and closing goes back to 0 in 0.2 s.
        open->AddTrack<Vector3>("", animprop::kLocalScale, {{0, Vector3(0)}, {0.25f, Vector3(1)}});
        auto close = std::make_shared<AnimationClip>("Close");
        close->AddTrack<Vector3>("", animprop::kLocalScale, {{0, Vector3(1)}, {0.2f, Vector3(0)}});
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("BtnClose");
        c->AddState("Open", open);
        c->AddState("Close", close);
        // This is the sole transition: setting BtnClose leads from Open to Close, and clearing it
        // again does not lead back.
        c->AddTransition("Open", "Close").If("BtnClose");
        return c;
    }();
    return controller;
}

const Color kInk = Color::FromBytes(0x2b, 0x2d, 0x42);
const Color kInkSoft = Color::FromBytes(0x5c, 0x5f, 0x78);

PnlPunteggioIndividuale06Script* BuildBallPanel(Scene& scene, GameObject* canvas, GameManager06Script* manager) {
    // The script sits on the holder, which is left active, and what the player sees is a child
    // that is switched on and off. Hiding the panel therefore does not deactivate the object its
    // own script lives on.
    GameObject* holder = MakeFullScreen(scene, "pnlPunteggioIndividuale06", canvas);
    auto* panel = holder->AddComponent<PnlPunteggioIndividuale06Script>();
    panel->gameManager06 = manager;
    panel->pnlPunteggioIndivuiduale = MakeFullScreen(scene, "pnlPunteggioIndivuiduale", holder);
    panel->pnlPunteggioIndivuiduale->AddComponent<Image>()->color = Color(0, 0, 0, 0.55f);
    GameObject* card = MakeImage(scene, "imgPannello", panel->pnlPunteggioIndivuiduale, {0, 60}, {860, 1050},
                                 std::string(kArt) + "PunteggioPallina")
                           ->gameObject();
    // Places one line on the card; y is measured from the card's centre. The last argument marks a
    // value, drawn in the darker ink, as opposed to a caption in the softer one. The three values
    // are kept in panel fields so that they can be changed later, while the captions stay fixed.
    auto text = [&](const char* name, float y, float height, float size, const char* value, bool number) {
        Text* t = MakeText(scene, name, card, {0, y}, {680, height}, size, value, number);
        t->color = number ? kInk : kInkSoft;
        return t;
    };
    text("txtTitoloPallina", 280, 60, 44, "Punti pallina", false);
    panel->txtScore = text("txtScore", 205, 90, 76, "0", true);
    text("txtTitoloMoltiplicatore", 125, 60, 44, "Moltiplicatore", false);
    panel->txtMoltiplicatore = text("txtMoltiplicatore", 55, 90, 76, "x1", true);
    text("txtTitoloTotale", -25, 60, 44, "Totale", false);
    panel->txtTotalPoints = text("txtTotalPoints", -115, 110, 100, "0", true);
    panel->animMonete = MakeImage(scene, "animMonete", card, {0, -245}, {120, 120}, "Sprites/Hub/MonetaGira_00")
                            ->gameObject();
    auto* spin = panel->animMonete->AddComponent<ButtonSpriteAnimationScript>();
    spin->isLoop = true;
    spin->frameRate = 0.08f;
    for (int i = 0; i < 8; ++i)
        spin->buttonSprites.push_back(ResourceSprite("Sprites/Hub/MonetaGira_0" + std::to_string(i)));
    // The spinning coin starts hidden, as do the button and the whole inner panel below. Each has
    // its own active flag, so showing the inner panel alone does not reveal the coin or the
    // button.
    panel->animMonete->SetActive(false);
    panel->audio_ConteggioRisultato = MakeSound(scene, "audio_ConteggioRisultato", panel->pnlPunteggioIndivuiduale,
                                                "Audio/Games/Frame/audio_ConteggioRisultato");
    panel->btnPunteggioIndividuale =
        MakeButton(scene, "btnPunteggioIndividuale", panel->pnlPunteggioIndivuiduale, {0, -560}, {380, 118},
                   "Sprites/Hub/BtnContinua");
    panel->btnPunteggioIndividuale->gameObject()->AddComponent<Animator>()->SetController(
        NextBallButtonController());
    // The listener holds a bare pointer to the manager, so the manager has to live as long as this
    // button.
    panel->btnPunteggioIndividuale->onClick.AddListener([manager] { manager->BtnProssimoLancio(); });
    panel->btnPunteggioIndividuale->gameObject()->SetActive(false);
    panel->pnlPunteggioIndivuiduale->SetActive(false);
    return panel;
}

}  // namespace

// Fills an empty scene from back to front. Positions on the board come from the constants in the
// header, which are shared with other code, so moving a row or a slot means changing them there
// and not here.
void Game06::BuildScene(Scene& scene) {
    SceneBuild build(scene);

    // The board stands on the plane z = 0, seen face on from 10 units in front.
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition(Vector3(0, 0, -10));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3.3f;
    camera->backgroundColor = Color::FromBytes(0x10, 0x1a, 0x36);

    // The frame: display, play manager, clock, sounds, logo. No countdown and no confetti here;
    // the ball indicators are the game's own.
    const FrameLook look{.number = "06",
                         .music = "Audio/Games/G06/audioG1_00Sottofondo",
                         .pointsAt = {160, 850},
                         .timerAt = {-250, 705},
                         .lives = false,
                         .countdown = false,
                         .confetti = false};
    // The three managers and the canvas come from here, and nearly every step below stores one of
    // these pointers or parents something to the canvas, so nothing that needs them can be moved
    // above this call.
    auto frame = BuildFrame<Frame06>(scene, look);
    GameObject* canvas = frame.canvas;
    GameManager06Script* gameManager06 = frame.gameManager;
    CanvasManager06Script* canvasManager06 = frame.canvasManager;
    AudioManager06Script* audioManager06 = frame.audioManager;
    GameObject* audioObject = audioManager06->gameObject();
    // These three effects get four sources each, twelve in all, kept in lists, whereas the two
    // sounds after the loop have a single source each.
    for (int i = 0; i < 4; ++i) {
        audioManager06->audioG1_01Collisioni.push_back(
            MakeSound(scene, "audioG1_01Collisioni", audioObject, "Audio/Games/G06/audioG1_01Collisioni"));
        audioManager06->audioG1_03Diamante.push_back(
            MakeSound(scene, "audioG1_03Diamante", audioObject, "Audio/Games/G06/audioG1_03Diamante"));
        audioManager06->audioG1_04CoinRosso.push_back(
            MakeSound(scene, "audioG1_04CoinRosso", audioObject, "Audio/Games/G06/audioG1_04CoinRosso"));
    }
    audioManager06->audioG1_02ArrivoPallina =
        MakeSound(scene, "audioG1_02ArrivoPallina", audioObject, "Audio/Games/G06/audioG1_02ArrivoPallina");
    audioManager06->audioG1_05ChiusuraTasto =
        MakeSound(scene, "audioG1_05ChiusuraTasto", audioObject, "Audio/Games/G06/audioG1_05ChiusuraTasto");
    // The three ball indicators stand in a row at x = 170, 280 and 390. The frame's own lives are
    // switched off in the look above, so these do not double them.
    for (int i = 0; i < 3; ++i)
        canvasManager06->imgLives.push_back(MakeImage(scene, "imgLives" + std::to_string(i), canvas,
                                                      {170.0f + 110 * i, 705}, {90, 90},
                                                      std::string(kArt) + "PallinaDaGiocare"));
    // Position matters in this pair: index 0 is the ball still to be played, index 1 the ball
    // already played.
    canvasManager06->imgTypeLives = {ResourceSprite(std::string(kArt) + "PallinaDaGiocare"),
                                     ResourceSprite(std::string(kArt) + "PallinaGiocata")};

    // The board.
    GameObject* board = scene.CreateObject("Board");
    const auto wallMaterial = Flat(kWallColour, "Parete");
    GameObject* back = CreatePrimitive(scene, PrimitiveType::Cube, "Fondo", board);
    // The backdrop is centred at y = -0.05 and is 3.7 wide and 4.6 high, slightly more than the
    // space inside the walls, so no gap shows at the edges. At z = 0.6 its front face is at 0.55,
    // behind the walls and blocks, which reach no further than 0.3.
    back->transform().localPosition = Vector3(0, (kBoardTop + kFloorY) / 2, 0.6f);
    back->transform().localScale = Vector3(2 * kWallX + 0.1f, kBoardTop - kFloorY + 0.1f, 0.1f);
    back->GetComponent<MeshRenderer>()->SetSharedMaterial(Flat(kBoardColour, "Fondo"));
    // Each wall is 0.1 thick and its centre is moved out by half of that, to x = -1.85 here, so
    // the inner face lies exactly on kWallX. The floor is lowered in the same way, and its top is
    // at kFloorY.
    Block(scene, "PareteSinistra", board, {-kWallX - 0.05f, (kBoardTop + kFloorY) / 2, 0},
          {0.1f, kBoardTop - kFloorY, 0.6f}, wallMaterial);
    Block(scene, "PareteDestra", board, {kWallX + 0.05f, (kBoardTop + kFloorY) / 2, 0},
          {0.1f, kBoardTop - kFloorY, 0.6f}, wallMaterial);
    // The extra 0.2 in width carries the floor under both walls, out to x = -1.9 and 1.9, which
    // closes the bottom corners.
    Block(scene, "Pavimento", board, {0, kFloorY - 0.05f, 0}, {2 * kWallX + 0.2f, 0.1f, 0.6f}, wallMaterial);

    // The coin spots, each holding a green coin until the layout replaces it.
    GameObject* spots = scene.CreateObject("Monete", board);
    // Even rows hold seven spots from -1.5 to 1.5 and odd rows six from -1.25 to 1.25, so each row
    // sits over the gaps of the next. Ten rows give 5 * 7 + 5 * 6 = 65 coins, which must agree
    // with kSpots. The last row is at 1.15 - 9 * 0.265 = -1.235, above the dividers' tops at -1.6.
    for (int row = 0; row < kRows; ++row) {
        const bool even = row % 2 == 0;
        const int count = even ? 7 : 6;
        const float x0 = even ? -1.5f : -1.25f;
        for (int i = 0; i < count; ++i)
            MakeCoin(scene, spots, CoinKind06::Green)->transform().localPosition =
                Vector3(x0 + 0.5f * i, kFirstRowY - kRowStep * row, 0);
    }
    // There is a template for each kind except green, because the green coins already stand under
    // the parent given here.
    auto* coins = scene.CreateObject("coinsAndDiamonds06")->AddComponent<CoinsAndDiamonds06Script>();
    coins->parent = spots;
    coins->prefabDiamond = CoinTemplate(CoinKind06::Diamond);
    coins->prefabCoinRed = CoinTemplate(CoinKind06::Red);
    coins->prefabCoinBlue = CoinTemplate(CoinKind06::Blue);
    coins->prefabCoinYellow = CoinTemplate(CoinKind06::Yellow);

    // Pegs between the rows of coins and bars that turn (or stand) among them; both glow while
    // the ball touches them.
    const auto pegMaterial = Flat(Color::FromBytes(0xc9, 0xd1, 0xdc), "Piolo");
    const auto barMaterial = Flat(Color::FromBytes(0xff, 0x7a, 0x59), "Ostacolo");
    const auto fixedBarMaterial = Flat(Color::FromBytes(0x8f, 0x9b, 0xb3), "OstacoloFermo");
    const auto glow = Flat(kGlow, "OstacoloAcceso");
    GameObject* obstacles = scene.CreateObject("Ostacoli", board);
    // The height midway between a row and the one below it: for row 2 this is 1.15 - 0.53 - 0.1325
    // = 0.4875.
    auto between = [](int row) { return kFirstRowY - kRowStep * row - kRowStep / 2; };
    // Three lines of six pegs, below rows 2, 5 and 8, at the same x positions as the coins of an
    // odd row. The bars take the gaps below rows 1, 4 and 7, so pegs and bars never share a line.
    for (int row : {2, 5, 8})
        for (int i = 0; i < 6; ++i) {
            GameObject* peg = CreatePrimitive(scene, PrimitiveType::Sphere, "Piolo", obstacles);
            peg->transform().localPosition = Vector3(-1.25f + 0.5f * i, between(row), 0);
            peg->transform().localScale = Vector3(kPegSize);
            peg->GetComponent<MeshRenderer>()->SetSharedMaterial(pegMaterial);
            peg->AddComponent<SphereCollider>()->material.bounciness = 0.3f;
            auto* obstacle = peg->AddComponent<Obstacle06Script>();
            obstacle->emissionMat = glow;
            obstacle->gameManager06 = gameManager06;
        }
    // One bar: its x, the coin row it hangs below, and whether it turns. Of the eight bars, the
    // two outer ones below row 4 stand still.
    struct Bar {
        float x;
        int row;
        bool turns;
    };
    for (const Bar& b : {Bar{-1, 1, true}, Bar{1, 1, true}, Bar{-1, 4, false}, Bar{0, 4, true}, Bar{1, 4, false},
                         Bar{-1, 7, true}, Bar{0, 7, true}, Bar{1, 7, true}}) {
        // The body stands in the ball's plane; its art a little behind the coins' plane, so that a
        // coin the bar sweeps past draws over it.
        GameObject* bar = scene.CreateObject("Ostacolo", obstacles);
        bar->transform().localPosition = Vector3(b.x, between(b.row), 0);
        // The bar is shaped by scaling this object, so everything under it is scaled as well,
        // including the art's offset.
        bar->transform().localScale = Vector3(0.44f, 0.06f, 0.3f);
        bar->AddComponent<BoxCollider>();
        GameObject* art = CreatePrimitive(scene, PrimitiveType::Cube, "mesh", bar);
        // One local unit is multiplied by the parent's z scale of 0.3, so the art ends up 0.3
        // world units behind the plane of play, away from the camera. The collider stays on the
        // parent, in the plane.
        art->transform().localPosition = Vector3(0, 0, 1);
        art->transform().localScale = Vector3(1, 1, 0.05f);
        art->GetComponent<MeshRenderer>()->SetSharedMaterial(b.turns ? barMaterial : fixedBarMaterial);
        // Turned by its transform: a kinematic body pushes the ball as it turns.
        auto* body = bar->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        // Standing bars are tilted by the same angle in opposite directions, so the left and right
        // ones mirror each other. Turning bars start level.
        if (!b.turns) bar->transform().SetLocalEulerAngles(Vector3(0, 0, b.x < 0 ? 25 : -25));
        auto* obstacle = bar->AddComponent<Obstacle06Script>();
        obstacle->isrotateObstacle = b.turns;
        obstacle->emissionMat = glow;
        obstacle->gameManager06 = gameManager06;
    }

    // The slots: dividers between them, a trigger in each, the multiplier under each.
    const auto dividerMaterial = Flat(Color::FromBytes(0x6c, 0xc6, 0xf0), "Divisorio");
    const auto dividerGlow = Flat(kGlow, "DivisorioAcceso");
    GameObject* slotRoot = scene.CreateObject("Fessure", board);
    std::vector<MeshRenderer*> dividers;
    // The loop runs one step past the last slot, because seven slots need eight dividers. Each
    // stands half a slot left of its index's centre, from x = -1.75 for the first to 1.75 for the
    // last.
    for (int i = 0; i <= static_cast<int>(kSlotValues.size()); ++i) {
        const float x = SlotX(i) - kSlotWidth / 2;
        GameObject* divider = Block(scene, "Divisorio", slotRoot,
                                    {x, (kDividerTop + kDividerBottom) / 2, 0},
                                    {0.06f, kDividerTop - kDividerBottom, 0.5f}, dividerMaterial);
        dividers.push_back(divider->GetComponent<MeshRenderer>());
    }
    for (int i = 0; i < static_cast<int>(kSlotValues.size()); ++i) {
        GameObject* slot = scene.CreateObject("Bonus" + std::to_string(kSlotValues[i]), slotRoot);
        // The trigger is 0.4 wide and reaches from y = -2.25 up to -1.7, which is 0.1 below the
        // dividers' tops. A ball rolling across the tops has to sink between two dividers before
        // its centre can reach it.
        slot->transform().localPosition = Vector3(SlotX(i), (kDividerBottom + kDividerTop - 0.1f) / 2, 0);
        auto* trigger = slot->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = Vector3(kSlotWidth - 0.1f, kDividerTop - 0.1f - kDividerBottom, 0.5f);
        auto* bonus = slot->AddComponent<Bonus06Script>();
        bonus->valueBonus = kSlotValues[i];
        // Neighbouring slots share a divider: the right one of slot 2 is the left one of slot 3.
        // Whatever a slot does to its meshes is therefore also visible at the edge of the next
        // slot.
        bonus->meshLeft = dividers[i];
        bonus->meshRight = dividers[i + 1];
        bonus->originalMat = dividerMaterial;
        bonus->emissionMat = dividerGlow;
        bonus->gameManager06 = gameManager06;
        // Slots are added from left to right, so an index in the manager's list matches the same
        // index in kSlotValues.
        gameManager06->slots.push_back(bonus);
        GameObject* label = SpriteObject(scene, "Fessura", slotRoot,
                                         std::string(kArt) + "FessuraX" + std::to_string(kSlotValues[i]), 3);
        label->transform().localPosition = Vector3(SlotX(i), kFloorY - 0.25f, 0);
        label->transform().localScale = Vector3(0.28f);
    }

    // The handle and where each ball is made.
    GameObject* handle = SpriteObject(scene, "touchScreen06Script", nullptr, std::string(kArt) + "Maniglia", 5);
    handle->transform().SetPosition(Vector3(0, kHandleY, 0));
    auto* touch = handle->AddComponent<TouchScreen06Script>();
    touch->spriteRenderer = handle->GetComponent<SpriteRenderer>();
    // While dragging, a finger on the handle.
    GameObject* finger = SpriteObject(scene, "spriteRendererChild", handle, "Sprites/Games/Frame/Mano", 6);
    finger->transform().localPosition = Vector3(0.9f, -0.7f, 0);
    finger->transform().localScale = Vector3(0.7f);
    touch->spriteRendererChild = finger->GetComponent<SpriteRenderer>();
    // The handle scales itself. The finger and the grip below belong to it, so they shrink and
    // grow along with it.
    touch->pnl = &handle->transform();
    touch->gameManager06 = gameManager06;
    // Pointer events: a round trigger about the handle's art (scaled with it).
    auto* grip = handle->AddComponent<SphereCollider>();
    grip->isTrigger = true;
    // The radius is in the handle's local units. At its full scale of 0.257 it comes to about 0.49
    // world units, and while the handle is scaled to zero there is practically nothing to grab.
    grip->radius = 1.9f;
    gameManager06->touchScreen06Script = touch;
    // An empty marker 0.33 below the handle gives the manager the place where a new ball appears.
    GameObject* spawn = scene.CreateObject("positionInstantiateBall");
    spawn->transform().SetPosition(Vector3(0, kBallStartY, 0));
    gameManager06->positionInstantiateBall = &spawn->transform();
    gameManager06->ballPrefab = BallTemplate();

    auto* pooler = scene.CreateObject("poolerManager06")->AddComponent<PoolerManager06Script>();
    // The template has to be in place before the pool's Start runs, since the pool makes its first
    // copies from it.
    pooler->prefabTxtPunteggioOttenuto = PointTextTemplate();
    pooler->gameManager06 = gameManager06;
    gameManager06->poolerManager06 = pooler;

    // The per-ball panel; the frame's final panel, the exit button and its panel over everything.
    gameManager06->pnlPunteggioIndividuale06 = BuildBallPanel(scene, canvas, gameManager06);
    FinishFrame(scene, frame, look);
}
