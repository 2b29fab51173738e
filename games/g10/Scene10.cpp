#include "games/g10/Scene10.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/format/Format.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/LineRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "gameframe/FrameScene.h"
#include "gameframe/FrameSceneKit.h"
#include "games/g10/AudioManager10Script.h"
#include "games/g10/CanvasManager10Script.h"
#include "games/g10/ClearablePiece10Script.h"
#include "games/g10/Effects10.h"
#include "games/g10/GameManager10Script.h"
#include "games/g10/GamePiece10Script.h"
#include "games/g10/Grid10Script.h"
#include "games/g10/HUD10Script.h"
#include "games/g10/ImgAdvertising10Script.h"
#include "games/g10/InputManager10Script.h"
#include "games/g10/Level10Script.h"
#include "games/g10/PnlPunteggioFinale10Script.h"
#include "games/g10/PnlTutorial10Script.h"
#include "games/g10/PoolerManager10Script.h"
#include "games/g10/Timer10Script.h"

using namespace framekit;

namespace {

constexpr float kPieceScale = 0.17f;
constexpr float kTileScale = 0.19f;
constexpr const char* kTileSprite = "Sprites/Games/G10/Casella";
const char* kColorSprites[] = {"Arancione", "Giallo", "Viola", "Rosso", "Blu", "Verde"};  // ColorType order

std::string PieceSprite(const char* prefix, int color) {
    return std::string("Sprites/Games/G10/") + prefix + kColorSprites[color];
}

// A piece's clear: the image shrinks to nothing over 0.3 s.
std::shared_ptr<const AnimatorController> PieceController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto clear = std::make_shared<AnimationClip>("Clear");
        clear->AddTrack<Vector3>("piece", animprop::kLocalScale, {{0, Vector3(1)}, {0.3f, Vector3(0)}});
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Idle", nullptr, true);
        c->AddState("Clear", clear);
        return c;
    }();
    return controller;
}

GameObject* MakeSpriteObject(Scene& scene, std::string name, GameObject* parent, const std::string& sprite,
                             int order) {
    GameObject* object = scene.CreateObject(std::move(name), parent);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    if (!sprite.empty()) renderer->sprite = ResourceSprite(sprite);
    renderer->sortingOrder = order;
    return object;
}

// The navy pill of the level display; its rounded ends are 60 pixels of the 320 × 120 image.
constexpr const char* kPill = "Sprites/Games/G10/PannelloLivello";
const Vector4 kPillBorder{64, 58, 64, 58};
const Color kSubTextColour = Color::FromBytes(0xc9, 0xd1, 0xdc);
const Color kInk = Color::FromBytes(0x2b, 0x2d, 0x42), kInkSoft = Color::FromBytes(0x5c, 0x5f, 0x78);
/// Height of the star bar's centre on the canvas (reference units).
constexpr float kStarBarY = 455;

// The final card: the game's panel art (720 × 880, its card 77 … 643 across and 64 … 790 down,
// the title band 96 high) drawn 1.4 times as large, placed so that its title band ends just
// above the star bar; under the bar, the frame's texts in dark ink, closer together, then the
// coins and the button, all inside the card.
void LayOutFinalCard(GameObject* card, const char* sprite) {
    constexpr float kScale = 1.4f;
    constexpr float kCardTop = 650;  // where the drawn card (not the image's margin) starts
    const float centreY = kCardTop + 64 * kScale - 880 * kScale / 2;
    auto* image = card->GetComponent<Image>();
    image->sprite = ResourceSprite(sprite);
    auto* rect = RectTransform::Of(card);
    rect->SetSizeDelta(Vector2(720, 880) * kScale);
    rect->SetAnchoredPosition({0, centreY});
    struct Place {
        const char* name;
        float y;  // on the canvas
        Vector2 size;
        float fontSize;  // 0: not a text
        bool title;
    };
    for (const Place& place :
         {Place{"txtTitoloPunti", 360, {800, 60}, 44, true}, Place{"txtScore", 295, {800, 90}, 72, false},
          Place{"txtTitoloTempo", 222, {800, 60}, 44, true},
          Place{"txtTimerCountDown", 158, {800, 90}, 72, false},
          Place{"txtTitoloTotale", 85, {800, 60}, 44, true},
          Place{"txtTotalPoints", 5, {800, 120}, 100, false}, Place{"animMonete", -125, {130, 130}, 0, false},
          Place{"btnPunteggioFinale", -265, {380, 118}, 0, false}}) {
        GameObject* object = card->Find(place.name);
        if (!object) continue;
        RectTransform::Of(object)->SetSizeDelta(place.size);
        RectTransform::Of(object)->SetAnchoredPosition({0, place.y - centreY});
        if (auto* text = object->GetComponent<Text>(); text && place.fontSize > 0) {
            text->SetFontSize(place.fontSize);
            text->color = place.title ? kInkSoft : kInk;
        }
    }
}

// A piece template: the root carries the piece and what its type can do; the child "piece" shows it.
struct PieceLook {
    PieceType type;
    bool movable, colored;
    enum { None, Plain, Line, Rainbow } clear;
    bool isRow = false;
    int score = 50;
    const char* spritePrefix = "Pezzo";  // coloured pieces: one image per colour
    const char* sprite = nullptr;        // uncoloured pieces
    const char* tag = "Untagged";
    /// A tile in this colour under the piece's image (the pale, see-through bubble would hardly
    /// show on the board's cream tiles); none when transparent.
    Color backing = Color(0, 0, 0, 0);
};

Template PieceTemplate(PieceLook look) {
    return [look](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("Piece", parent);
        root->tag = look.tag;
        root->transform().localScale = Vector3(kPieceScale);
        GameObject* child = MakeSpriteObject(scene, "piece", root, look.sprite ? look.sprite : "", 2);
        if (look.backing.a > 0) {
            // Under the image and shown with it: a child of "piece", the size of a board tile.
            GameObject* backing = MakeSpriteObject(scene, "backing", child, kTileSprite, 1);
            backing->transform().localScale = Vector3(kTileScale / kPieceScale);
            backing->GetComponent<SpriteRenderer>()->color = look.backing;
        }
        if (look.type == PieceType::ColumnClear) child->transform().SetLocalEulerAngles(Vector3(0, 0, 90));
        auto* piece = root->AddComponent<GamePiece10Script>();
        piece->score = look.score;
        if (look.type == PieceType::Empty) return root;
        root->AddComponent<BoxCollider2D>()->size = Vector2(1.28f);
        if (look.movable) root->AddComponent<MovablePiece10Script>();
        if (look.colored) {
            auto* color = root->AddComponent<ColorPiece10Script>();
            for (int c = 0; c < 6; ++c)
                color->colorSprites.push_back(
                    {static_cast<ColorType>(c), ResourceSprite(PieceSprite(look.spritePrefix, c))});
            color->SetColor(ColorType::Orange);
        }
        switch (look.clear) {
            case PieceLook::Plain:
                root->AddComponent<ClearablePiece10Script>();
                break;
            case PieceLook::Line:
                root->AddComponent<ClearLine10Script>()->isRow = look.isRow;
                break;
            case PieceLook::Rainbow:
                root->AddComponent<ClearColorPiece10Script>();
                break;
            case PieceLook::None:
                break;
        }
        // Coloured pieces shrink away when cleared; the bubble has no clear animation of its own.
        if (look.colored || look.type == PieceType::Rainbow)
            root->AddComponent<Animator>()->SetController(PieceController());
        return root;
    };
}

Template EffectTemplate(std::string name, std::string sprite, float scale,
                        std::function<void(GameObject*)> add) {
    return [=](Scene& scene, GameObject* parent) {
        GameObject* root = MakeSpriteObject(scene, name, parent, sprite, 5);
        root->transform().localScale = Vector3(scale);
        add(root);
        return root;
    };
}

// A score popup: the root stands in the world where the piece was; its number is drawn on a
// screen canvas of its own, under the game's canvas (the level display stays on top), at the
// screen point of the root.
Template PopupTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("TxtPunteggioOttenuto", parent);
        auto* popup = root->AddComponent<TxtPunteggioOttenuto10Script>();
        GameObject* canvasObject = scene.CreateObject("canvas", root);
        auto* canvas = canvasObject->AddComponent<Canvas>();
        canvas->sortingOrder = -1;
        popup->canvasGroup = canvasObject->AddComponent<CanvasGroup>();
        popup->canvasGroup->blocksRaycasts = false;
        popup->canvasGroup->interactable = false;
        popup->txtOmbra = MakeText(scene, "txtOmbra", canvasObject, {0, 0}, {240, 90}, 60, "", true);
        popup->txtOmbra->color = Color(0, 0, 0, 0.6f);
        popup->txtOmbra->raycastTarget = false;
        popup->txtPunteggioOttenuto =
            MakeText(scene, "txtPunteggioOttenuto", canvasObject, {0, 0}, {240, 90}, 60, "", true);
        popup->txtPunteggioOttenuto->raycastTarget = false;
        return root;
    };
}

// A bullet of a line piece: the root flies along its own forward axis, drawing a fading trail
// behind it; its image, a child, keeps facing the camera.
Template BulletTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("Bullet", parent);
        auto* trail = root->AddComponent<LineRenderer>();
        trail->useWorldSpace = false;
        trail->positions = {Vector3(0), Vector3(0)};
        trail->startWidth = 0.02f;
        trail->endWidth = 0.09f;
        trail->startColor = Color::FromBytes(0xff, 0xc8, 0x3d, 0);
        trail->endColor = Color::FromBytes(0xff, 0xe0, 0x8a, 230);
        trail->sortingOrder = 6;
        root->AddComponent<Bullet10Script>();
        GameObject* image = MakeSpriteObject(scene, "sprite", root, "Sprites/Games/G10/Proiettile", 6);
        image->transform().localScale = Vector3(0.3f);
        return root;
    };
}

struct LevelSetup {
    LevelType type;
};

}  // namespace

void BuildGame10Scene(Scene& scene) {
    BuildGame10Scene(scene, LevelType::Moves);
}

void Game10::BuildScene(Scene& scene) {
    BuildGame10Scene(scene);
}

void BuildGame10Scene(Scene& scene, LevelType levelType) {
    SceneBuild build(scene);

    // The board's view: the pieces stand on the world plane z = 0, 10 units in front of it. The
    // view is a little above the board's centre, so that the board sits under the level display
    // and its star bar with the timer, lives and moves below it.
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition(Vector3(0, 0.12f, -10));
    auto* boardCamera = cameraObject->AddComponent<Camera>();
    boardCamera->orthographic = true;
    boardCamera->orthographicSize = 2.2f;
    boardCamera->backgroundColor = Color::FromBytes(0x16, 0x4e, 0x5c);

    const FrameLook look{.number = "10",
                         .music = "Audio/Games/G10/audioG1_00Sottofondo",
                         .points = false,
                         .timerAt = {-300, -560},
                         .timerFontSize = 52,
                         .timerSprite = kPill,
                         .livesAt = {160, -560},
                         .finalPanel = false};
    // The frame's timer badge has a time drawn into it; the game's plain pill keeps the running time alone.
    auto frame = BuildFrame<Frame10>(scene, look);
    GameObject* canvas = frame.canvas;

    // Managers.
    auto* gameManager10 = frame.gameManager;
    gameManager10->color_TxtPunteggioPrefab = {Color::FromBytes(0xff, 0x95, 0x41),
                                               Color::FromBytes(0xff, 0xd2, 0x3f),
                                               Color::FromBytes(0x9b, 0x59, 0xd0),
                                               Color::FromBytes(0xe8, 0x4a, 0x4a),
                                               Color::FromBytes(0x3d, 0x8b, 0xe8),
                                               Color::FromBytes(0x3f, 0xbf, 0x6f),
                                               Color::White()};
    auto* canvasManager10 = frame.canvasManager;
    auto* audioManager10 = frame.audioManager;
    GameObject* audioObject = audioManager10->gameObject();
    for (int i = 0; i < 4; ++i)
        audioManager10->audioG1_02ScoppioElemento.push_back(MakeSound(
            scene, "audioG1_02ScoppioElemento", audioObject, "Audio/Games/G10/audioG1_02ScoppioElemento"));
    audioManager10->audioG1_03ComparsaElementoInizio =
        MakeSound(scene, "audioG1_03ComparsaElementoInizio", audioObject,
                  "Audio/Games/G10/audioG1_03ComparsaElementoInizio");

    // Effects and their pools.
    auto* poolerManager10 = scene.CreateObject("poolerManager10")->AddComponent<PoolerManager10Script>();
    poolerManager10->gameManager10 = gameManager10;
    poolerManager10->prefabExplosionEffect =
        EffectTemplate("PS_ExplosionEffectPiece", "Sprites/Games/G10/Scoppio", 0.2f,
                       [](GameObject* o) { o->AddComponent<PS_ExplosionEffectPiece10Script>(); });
    poolerManager10->prefabBullet = BulletTemplate();
    poolerManager10->prefabTxtPunteggio = PopupTemplate();
    poolerManager10->prefabBubbleEffectExplosion =
        EffectTemplate("BubbleEffectExplosion", "Sprites/Games/G10/Scoppio", 0.45f,
                       [](GameObject* o) { o->AddComponent<DisableGO10Script>(); });
    gameManager10->poolerManager10 = poolerManager10;
    for (auto [field, sprite] : {std::pair{&gameManager10->imgFantasticoPrefab, "Fantastico"},
                                 {&gameManager10->imgWowPrefab, "Wow"}}) {
        GameObject* image =
            MakeSpriteObject(scene, sprite == std::string("Wow") ? "imgWowPrefab" : "imgFantasticoPrefab",
                             nullptr, std::string("Sprites/Games/G10/") + sprite, 8);
        image->transform().localScale = Vector3(0.3f);
        image->AddComponent<Img10Script>();
        image->SetActive(false);
        *field = image;
    }

    // The board and its levels.
    GameObject* gridObject = scene.CreateObject("grid10");
    auto* grid10 = gridObject->AddComponent<Grid10Script>();
    grid10->gameManager10 = gameManager10;
    gameManager10->grid10 = grid10;
    // The points of each piece's clear are the game's rules (Level10Rules), which a replay uses too.
    const std::array<PieceKind, 6> kinds = GamePieceKinds10();
    auto scoreOf = [&kinds](PieceType type) { return kinds[static_cast<int>(type)].score; };
    const PieceLook empty{PieceType::Empty, false, false, PieceLook::None};
    const PieceLook sponsorNormal{PieceType::Normal, true,    true,     PieceLook::Plain, false, scoreOf(PieceType::Normal),
                                  "Pezzo",           nullptr, "Sponsor"};
    PieceLook chainNormal = sponsorNormal;
    chainNormal.tag = "Catena";
    PieceLook bubble{PieceType::Bubble,        false, false, PieceLook::Plain, false, scoreOf(PieceType::Bubble), "",
                     "Sprites/Games/G10/Bolla"};
    bubble.backing = Color::FromBytes(0x6c, 0xc6, 0xf0);
    const PieceLook row{PieceType::RowClear, true, true, PieceLook::Line, true, scoreOf(PieceType::RowClear),
                        "PezzoRiga"};
    const PieceLook column{PieceType::ColumnClear, true, true, PieceLook::Line, false,
                           scoreOf(PieceType::ColumnClear), "PezzoRiga"};
    const PieceLook rainbow{PieceType::Rainbow,
                            true,
                            false,
                            PieceLook::Rainbow,
                            false,
                            scoreOf(PieceType::Rainbow),
                            "",
                            "Sprites/Games/G10/PezzoArcobaleno"};
    grid10->piecePrefabs = {
        {PieceType::Empty, PieceTemplate(empty)},        {PieceType::Normal, PieceTemplate(sponsorNormal)},
        {PieceType::Bubble, PieceTemplate(bubble)},      {PieceType::RowClear, PieceTemplate(row)},
        {PieceType::ColumnClear, PieceTemplate(column)}, {PieceType::Rainbow, PieceTemplate(rainbow)}};
    grid10->newPiecePrefab = {PieceType::Normal, PieceTemplate(chainNormal)};
    grid10->backgroundPrefab = [](Scene& s, GameObject* parent) {
        GameObject* tile = MakeSpriteObject(s, "Grid", parent, kTileSprite, 0);
        tile->transform().localScale = Vector3(kTileScale);
        return tile;
    };
    // The obstacle level's layout; the other levels start from an empty board (AwakeGrid).
    grid10->initialPieces = Level10SetupOf(LevelType::Obstacle).initialPieces;
    grid10->isLevelMove = levelType == LevelType::Moves;
    grid10->isLevelObstacle = levelType == LevelType::Obstacle;
    grid10->isLevelTimer = levelType == LevelType::Timer;

    // The level display.
    GameObject* hudObject =
        MakeSlicedImage(scene, "hud", canvas, {0, 640}, {1000, 220}, kPill, kPillBorder)->gameObject();
    auto* hud = hudObject->AddComponent<HUD10Script>();
    hud->grid10 = grid10;
    hud->txtRemainingText =
        MakeText(scene, "txtRemainingText", hudObject, {-330, 20}, {300, 100}, 64, "", true);
    hud->txtRemainingSubText = MakeText(scene, "txtRemainingSubText", hudObject, {-330, -60}, {300, 60}, 30);
    hud->txtRemainingSubText->color = kSubTextColour;
    hud->txtTargetText = MakeText(scene, "txtTargetText", hudObject, {330, 20}, {300, 100}, 64, "", true);
    hud->txtTargetSubText = MakeText(scene, "txtTargetSubText", hudObject, {330, -60}, {300, 60}, 30);
    hud->txtTargetSubText->color = kSubTextColour;
    hud->txtScoreText = MakeText(scene, "txtScoreText", hudObject, {0, 20}, {300, 100}, 72, "0", true);
    MakeText(scene, "txtScoreSubText", hudObject, {0, -60}, {300, 60}, 30, "score")->color = kSubTextColour;

    auto configure = [&](Level10Script* level, int one, int two, int three) {
        level->grid = grid10;
        level->hud = hud;
        level->score1Star = one;
        level->score2Star = two;
        level->score3Star = three;
    };
    auto* levelMove = scene.CreateObject("levelMove")->AddComponent<LevelMoves10Script>();
    configure(levelMove, 1500, 3000, 4500);
    const Level10Setup movesLevel = Level10SetupOf(LevelType::Moves);
    levelMove->numMoves = movesLevel.numMoves;
    levelMove->targetScore = movesLevel.targetScore;
    auto* levelObstacle = scene.CreateObject("levelObstacle")->AddComponent<LevelObstacles10Script>();
    configure(levelObstacle, 2000, 6000, 12000);
    levelObstacle->numMoves = Level10SetupOf(LevelType::Obstacle).numMoves;
    levelObstacle->obstacleTypes = {PieceType::Bubble};
    auto* levelTimer = scene.CreateObject("levelTimer")->AddComponent<LevelTimer10Script>();
    configure(levelTimer, 1500, 3000, 4500);
    const Level10Setup timed = Level10SetupOf(LevelType::Timer);
    levelTimer->timeInSeconds = timed.timeInSeconds;
    levelTimer->targetScore = timed.targetScore;
    levelTimer->grid10 = grid10;
    grid10->levelMove = levelMove;
    grid10->levelObstacle = levelObstacle;
    grid10->levelTimer = levelTimer;
    // The display rates the score against the thresholds of the level the board runs.
    hud->level = levelType == LevelType::Obstacle ? static_cast<Level10Script*>(levelObstacle)
                 : levelType == LevelType::Timer  ? static_cast<Level10Script*>(levelTimer)
                                                  : static_cast<Level10Script*>(levelMove);

    auto* input = scene.CreateObject("InputManager10")->AddComponent<InputManager10Script>();
    input->grid10 = grid10;
    input->boardCamera = boardCamera;

    // The top bar, left to right: the sponsor logo, the points badge with the points beside it, the
    // exit button; under the board the timer, the lives and the moves left.
    Image* imgAdvertising = canvas->Find("imgAdvertising")->GetComponent<Image>();
    Image* imgScore = MakeImage(scene, "imgScore", canvas, {-10, 850}, {230, 90});
    imgScore->preserveAspect = true;
    canvasManager10->txtPoints =
        MakeText(scene, "txtPoints", imgScore->gameObject(), {245, 0}, {240, 90}, 56, "0", true);
    auto* timer10 = frame.timer;
    Image* moves = MakeImage(scene, "pnlMosseRestanti", canvas, {0, -720}, {320, 120}, kPill);
    canvasManager10->txtMosseRestanti =
        MakeText(scene, "txtMosseRestanti", moves->gameObject(), {0, 0}, {300, 100}, 56, "", true);
    canvasManager10->pnlStartGame =
        MakeImage(scene, "pnlStartGame", canvas, {0, -850}, {432, 180}, "Sprites/Games/G10/InizioPartita")
            ->gameObject();
    canvasManager10->pnlPunteggioMassimo = MakeImage(scene, "pnlPunteggioMassimo", canvas, {0, 0}, {900, 375},
                                                     "Sprites/Games/G10/PunteggioMassimo")
                                               ->gameObject();
    // The cap itself on the panel's body, under its title band.
    Text* cap = MakeText(scene, "txtPunteggioMassimo", canvasManager10->pnlPunteggioMassimo, {0, -40},
                         {700, 140}, 110, giostra::FormatNumber(kMaximumScoreAllowed10), true);
    cap->color = kInk;
    canvasManager10->pnlPunteggioMassimo->SetActive(false);

    // The two final score panels: the chain's and sponsor 21's.
    auto finalPanel = [&](const char* name, const char* sprite) {
        GameObject* holder = MakeFullScreen(scene, name, canvas);
        auto* panel = holder->AddComponent<PnlPunteggioFinale10Script>();
        const FinalPanelObjects objects = BuildFinalPanel(scene, holder);
        if (GameObject* card = objects.pnlPunteggioFinale->Find("imgPannello")) LayOutFinalCard(card, sprite);
        Wire(*panel, objects);
        panel->gameManager10 = gameManager10;
        panel->timer10 = timer10;
        return panel;
    };
    auto* brivo = finalPanel("pnlPunteggioFinale10_Brivo", "Sprites/Games/G10/PunteggioFinaleCatena");
    auto* torvano = finalPanel("pnlPunteggioFinale10_Torvano", "Sprites/Games/G10/PunteggioFinaleSponsor");

    // The star bar between the level display and the board; it stays in view over the final
    // panel, under the card's title. Image 0, always shown, is the bar with three dim places;
    // images 1 … 3 are the stars earned, each over its place.
    GameObject* stars = MakeUi(scene, "stars", canvas, {0, kStarBarY}, {480, 120});
    Image* bar = MakeSlicedImage(scene, "star0", stars, {0, 0}, {480, 120}, kPill, kPillBorder);
    bar->raycastTarget = false;
    hud->stars.push_back(bar);
    for (int i = 0; i < 3; ++i) {
        Image* place = MakeImage(scene, "place" + std::to_string(i + 1), bar->gameObject(),
                                 {-140.0f + 140 * i, 0}, {100, 100}, "Sprites/Games/G10/Stella");
        place->color = Color(1, 1, 1, 0.22f);
        place->raycastTarget = false;
    }
    for (int i = 0; i < 3; ++i) {
        Image* star = MakeImage(scene, "star" + std::to_string(i + 1), stars, {-140.0f + 140 * i, 0},
                                {100, 100}, "Sprites/Games/G10/Stella");
        star->raycastTarget = false;
        hud->stars.push_back(star);
    }

    // The tutorial that starts the play.
    GameObject* tutorialObject = MakeFullScreen(scene, "pnlTutorial10", canvas);
    auto* tutorial = tutorialObject->AddComponent<PnlTutorial10Script>();
    tutorial->gameManager10 = gameManager10;
    tutorial->animTestoMosse = MakeTutorialElement(scene, "animTestoMosse", tutorialObject, {0, -330},
                                                   {900, 225}, "Sprites/Games/G10/TutorialMosse");
    tutorial->animMosse = MakeTutorialElement(scene, "animMosse", tutorialObject, {0, 40}, {240, 240},
                                              "Sprites/Games/Frame/Mano");
    tutorial->animTestoNumeroMosseDisponibili =
        MakeTutorialElement(scene, "animTestoNumeroMosseDisponibili", tutorialObject, {0, -330}, {900, 225},
                            "Sprites/Games/G10/TutorialNumeroMosse");
    tutorial->animNumeroMosseDisponibili =
        MakeTutorialElement(scene, "animNumeroMosseDisponibili", tutorialObject, {0, 40}, {240, 240},
                            "Sprites/Games/G10/NumeroMosse");
    Button* forward =
        MakeButton(scene, "BtnAvanti", tutorialObject, {250, -850}, {112, 112}, "Sprites/Hub/BtnAvanti");
    forward->onClick.AddListener([tutorial] { tutorial->BtnAvanti(); });
    Button* close = MakeButton(scene, "BtnAvanti_ChiudiPnlTutorial", tutorialObject, {430, -850}, {112, 112},
                               "Sprites/Games/Frame/BtnEsci");
    close->onClick.AddListener([tutorial] { tutorial->BtnAvanti_ChiudiPnlTutorial(); });

    // The sponsor template; it builds the board once the scene's objects exist.
    auto* sponsor = scene.CreateObject("imgAdvertising10")->AddComponent<ImgAdvertising10Script>();
    sponsor->imgAdvertising = imgAdvertising;
    sponsor->logoNull = ResourceSprite("Sprites/Games/Frame/LogoNeutro");
    sponsor->imgScore = imgScore;
    sponsor->imgPoints_Brivo = ResourceSprite("Sprites/Games/G10/PuntiCatena");
    sponsor->imgLogo_Brivo = ResourceSprite("Sprites/Games/G10/LogoCatena");
    sponsor->pnlPunteggioFinale10_Brivo = brivo;
    sponsor->imgPoints_Torvano = ResourceSprite("Sprites/Games/G10/PuntiSponsor");
    sponsor->imgLogo_Torvano = ResourceSprite("Sprites/Games/G10/LogoSponsor");
    sponsor->pnlPunteggioFinale10_Torvano = torvano;
    sponsor->gameManager10 = gameManager10;
    sponsor->grid10 = grid10;
    brivo->imgAdvertising10 = sponsor;
    torvano->imgAdvertising10 = sponsor;

    frame.pnlPunteggioFinale = brivo;
    FinishFrame(scene, frame, look);
}
