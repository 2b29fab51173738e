/*
 * Builds the snake scene in code: the world objects, the screen controls and panels, and the
 * templates that fruits, bombs, gift boxes, popups and tail segments are made from during the
 * play. The helpers at the top return templates, functions that build one object each time they
 * are called, while BuildScene creates the standing objects at once. It takes the frame's canvas
 * and managers first, because much of what follows hangs from them or is stored in their fields.
 * Components are wired by raw pointer, so an object has to exist before the line that hands it
 * over. The final panel is changed last, after FinishFrame.
 */
#include "games/g11/Game11.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "gameframe/ButtonSpriteAnimationScript.h"
#include "gameframe/FrameScene.h"
#include "games/g11/Bonus11Script.h"
#include "games/g11/DeactivatePickUp11Script.h"
#include "games/g11/FitPlaneToCamera11Script.h"
#include "games/g11/FixedJoystick11Script.h"
#include "games/g11/GameManager11Script.h"
#include "games/g11/ImgAdvertising11Script.h"
#include "games/g11/PlayerController11Script.h"
#include "games/g11/PlayerInput11Script.h"
#include "games/g11/PnlPunteggioFinale11Script.h"
#include "games/g11/PnlTutorial11Script.h"
#include "games/g11/SetPositionWalls11Script.h"
#include "games/g11/SnakeTeleport11Script.h"
#include "games/g11/Tags11Script.h"
#include "games/g11/Timer11Script.h"
#include "games/g11/TxtPunteggioOttenuto11Script.h"

using namespace framekit;

namespace {

constexpr const char* kArt = "Sprites/Games/G11/";

std::string Art(const char* name) {
    return std::string(kArt) + name;
}

// The products of the two templates, one per FruitType (Obj00 … Obj03).
const char* kBrivoProducts[] = {"Mela", "Ciliegie", "Pera", "Arancia"};
// BuildScene reads four names from each list and casts the index to FruitType, so both lists need
// four entries in the enum's order.
const char* kTorvanoProducts[] = {"Fragola", "Banana", "Uva", "Limone"};

// A sprite standing in the world, `size` world units across whatever its pixels.
SpriteRenderer* MakeWorldSprite(Scene& scene, std::string name, GameObject* parent, const std::string& sprite,
                                float size, int order) {
    GameObject* object = scene.CreateObject(std::move(name), parent);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = ResourceSprite(sprite);
    renderer->sortingOrder = order;
    // The width alone sets the scale and the height follows in proportion: a sprite 2 units wide,
    // asked for at 0.3, gets 0.15. Without a sprite, or with one of no width, the scale is left
    // alone, which avoids a division by zero; the renderer is returned either way.
    if (renderer->sprite) {
        const Vector2 natural = renderer->size();
        if (natural.x > 0) object->transform().localScale = Vector3(size / natural.x);
    }
    return renderer;
}

// A fruit of one product, tagged "Coin".
Template FruitTemplate(const std::string& sprite, FruitType type) {
    // The sprite and type are captured by value because the template is called long after
    // FruitTemplate has returned; references would dangle.
    return [sprite, type](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("Coin" + std::to_string(static_cast<int>(type)), parent);
        root->tag = Tags11Script::coin;
        auto* pickUp = root->AddComponent<DeactivatePickUp11Script>();
        // Fruits and bombs carry the same script, and this flag is what tells them apart:
        // BombTemplate sets it to false.
        pickUp->isCoin = true;
        pickUp->fruitType = type;
        // Sorting orders in the world run from the background at -10 through bricks 5, tail 10 and
        // 11, and head 12 to pick-ups at 20 and 21. At 0.3 a fruit is wider than its 0.2 cell, so
        // it overlaps its neighbours and the order matters.
        MakeWorldSprite(scene, "product", root, sprite, 0.3f, 20);
        return root;
    };
}

// A tail segment showing a product, tagged "Tail".
Template TailTemplate(const std::string& sprite, int index) {
    return [sprite, index](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("Tail" + std::to_string(index), parent);
        root->tag = Tags11Script::tail;
        // The ring is wider than the product and one order below it, so a rim of 0.035 units shows
        // on each side: (0.26 - 0.19) ÷ 2.
        MakeWorldSprite(scene, "ring", root, Art("CorpoSerpente"), 0.26f, 10);
        MakeWorldSprite(scene, "product", root, sprite, 0.19f, 11);
        return root;
    };
}

Template BombTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("Bomb", parent);
        root->tag = Tags11Script::obstacle;
        // The fruit type is left unset, as it has no meaning for a bomb.
        root->AddComponent<DeactivatePickUp11Script>()->isCoin = false;
        MakeWorldSprite(scene, "bomb", root, Art("Bomba"), 0.3f, 20);
        return root;
    };
}

Template BonusTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("Bonus", parent);
        root->tag = Tags11Script::bonus;
        root->AddComponent<Bonus11Script>();
        // One order above fruits and bombs, so the gift box stays visible in the moment it shares
        // a cell with one, before the field moves both.
        MakeWorldSprite(scene, "gift", root, Art("PaccoRegalo"), 0.36f, 21);
        return root;
    };
}

// The score popup: the root stands in the world where the contact was; its number is drawn on a
// screen canvas of its own, under the game's canvas (the display stays on top), at the screen
// point of the root.
Template PopupTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("TxtPunteggioOttenuto", parent);
        auto* popup = root->AddComponent<TxtPunteggioOttenuto11Script>();
        GameObject* canvasObject = scene.CreateObject("canvas", root);
        canvasObject->AddComponent<Canvas>()->sortingOrder = -1;
        Text* text = MakeText(scene, "txtPunteggioOttenuto", canvasObject, {0, 0}, {240, 90}, 60, "", true);
        // Neither the text nor its group takes pointer hits, so a popup that comes up over an
        // arrow or the joystick doesn't swallow the press.
        text->raycastTarget = false;
        auto* group = text->gameObject()->AddComponent<CanvasGroup>();
        group->blocksRaycasts = false;
        group->interactable = false;
        popup->txtPunteggioOttenuto = text;
        return root;
    };
}

}  // namespace

// Runs once per scene, in an order that follows the pointers: frame, camera, walls, snake,
// controls, tutorial, sponsor template, final panel. Several components get their fields only
// after AddComponent, so their Awake must not run before those fields are filled.
void Game11::BuildScene(Scene& scene) {
    SceneBuild build(scene);
    // The frame's display: the logo, the timer and the confetti; the points sit on the sponsor
    // template's badge (below), and the play has no lives and no text countdown.
    const FrameLook look{.number = "11",
                         .music = "Audio/Games/G11/audioG1_00Sottofondo",
                         .points = false,
                         .lives = false,
                         .countdown = false};
    // The struct holds pointers to objects the frame has made. FinishFrame takes the same struct
    // and the same look at the end, so both are kept until then.
    auto frame = BuildFrame<Frame11>(scene, look);
    GameObject* canvas = frame.canvas;
    GameManager11Script* gameManager11 = frame.gameManager;
    CanvasManager11Script* canvasManager11 = frame.canvasManager;
    AudioManager11Script* audioManager11 = frame.audioManager;
    ImgAdvertising11Script* sponsor = frame.imgAdvertising;

    // The world: the camera 10 units before the field, the background filling its view.
    GameObject* cameraObject = scene.CreateObject("mainCamera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->backgroundColor = Color::FromBytes(0x3d, 0x8b, 0x4a);
    // WallsForView counts on a distance of exactly 10, so a camera moved from z = -10 would no
    // longer have the walls at the edge of its view. With 60° the half height is 10 × tan 30° ≈
    // 5.77 units, which is 28 whole cells.
    cameraObject->transform().SetPosition({0, 0, -10});

    SpriteRenderer* plane = MakeWorldSprite(scene, "backgroundPlane", nullptr, Art("Sfondo"), 1, -10);
    auto* fit = plane->gameObject()->AddComponent<FitPlaneToCamera11Script>();
    fit->mainCamera = camera;
    fit->distanceFromCamera = 10;
    // Undoes the scale MakeWorldSprite has just set for a width of 1, so the plane is back at the
    // sprite's natural size when the fit script takes over.
    plane->gameObject()->transform().localScale = Vector3(1);

    // The walls, tagged "Wall", on the view's last whole cells.
    GameObject* walls = scene.CreateObject("walls");
    auto* wallSetter = walls->AddComponent<SetPositionWalls11Script>();
    wallSetter->mainCamera = camera;
    // Makes one wall at the origin with its bricks as children. Awake of the wall setter later
    // moves just the wall object, and the bricks go with it.
    auto wall = [&](const char* name, bool vertical) {
        GameObject* w = scene.CreateObject(name, walls);
        w->tag = Tags11Script::wall;
        // A row of bricks along the whole side, drawn around the wall's line.
        for (int i = -30; i <= 30; ++i) {
            // The 61 bricks reach 30 cells to each side of the middle. At 60° the half height is
            // 28 cells, and on a 9:16 screen the half width is 16, so a row runs past the corners.
            // A half side of more than 30 cells would need a longer row.
            SpriteRenderer* brick = MakeWorldSprite(scene, "brick", w, Art("Muro"), Metrics::node, 5);
            brick->gameObject()->transform().localPosition =
                vertical ? Vector3(0, i * Metrics::node, 0) : Vector3(i * Metrics::node, 0, 0);
        }
        return w;
    };
    // SetPositionWalls11Script::Awake asserts the camera and all four walls, so none of these may
    // be left out.
    wallSetter->leftWall = wall("leftWall", true);
    wallSetter->rightWall = wall("rightWall", true);
    wallSetter->topWall = wall("topWall", false);
    wallSetter->bottomWall = wall("bottomWall", false);

    // These parents keep run-time objects in groups: the snake goes under the first below, and the
    // play manager gets the other two for its fruits and bombs.
    GameObject* trListTails = scene.CreateObject("trListTails");
    GameObject* trListCoins = scene.CreateObject("trListCoins");
    GameObject* trListBombs = scene.CreateObject("trListBombs");

    // The game's sounds.
    GameObject* audioObject = audioManager11->gameObject();
    // A fruit or a hit can follow another within a step or two, and these two sounds have three
    // sources each. The index only keeps the object names distinct.
    for (int i = 0; i < 3; ++i) {
        audioManager11->audioG1_02Errore_bomba.push_back(
            MakeSound(scene, "audioG1_02Errore_bomba" + std::to_string(i), audioObject,
                      "Audio/Games/G11/audioG1_02Errore_bomba"));
        audioManager11->audioG1_04Raccolta_frutto.push_back(
            MakeSound(scene, "audioG1_04Raccolta_frutto" + std::to_string(i), audioObject,
                      "Audio/Games/G11/audioG1_04Raccolta_frutto"));
    }
    audioManager11->audioG1_03Pacco_regalo =
        MakeSound(scene, "audioG1_03Pacco_regalo", audioObject, "Audio/Games/G11/audioG1_03Pacco_regalo");
    audioManager11->audioG1_05CountdownIniziale = MakeSound(scene, "audioG1_05CountdownIniziale", audioObject,
                                                            "Audio/Games/G11/audioG1_05CountdownIniziale");

    // The points on the sponsor template's badge, top right; the fruits still to eat and the
    // multiplier's sign beside the timer.
    Image* imgScore = MakeImage(scene, "imgScore", canvas, {170, 850}, {280, 110});
    // No sprite is given here: the sponsor template gets this image further down, together with
    // the two badge sprites to choose from. Keeping the aspect lets badges of different shapes fit
    // the same box.
    imgScore->preserveAspect = true;
    canvasManager11->txtPoints =
        MakeText(scene, "txtPoints", imgScore->gameObject(), {0, 0}, {260, 96}, 60, "0", true);
    Image* fruitsLeft =
        MakeImage(scene, "pnlElementiRimanti", canvas, {-330, 700}, {220, 110}, Art("PannelloFrutti"));
    MakeImage(scene, "imgFrutto", fruitsLeft->gameObject(), {-55, 0}, {80, 80}, Art("Mela"))->raycastTarget =
        false;
    canvasManager11->txtElementiRimanti =
        MakeText(scene, "txtElementiRimanti", fruitsLeft->gameObject(), {40, 0}, {120, 100}, 56, "", true);
    canvasManager11->imgX2 =
        MakeImage(scene, "imgX2", canvas, {330, 700}, {160, 110}, Art("ImgX5"))->gameObject();
    // Hidden at the start, since the total is multiplied only once the gift box has been taken.
    canvasManager11->imgX2->SetActive(false);

    // The image countdown: 3, 2, 1, via, a second each.
    Image* countDown =
        MakeImage(scene, "imgCountDown", canvas, {0, 200}, {384, 256}, "Sprites/Games/Frame/Conto3");
    countDown->preserveAspect = true;
    countDown->raycastTarget = false;
    auto* flip = countDown->gameObject()->AddComponent<ButtonSpriteAnimationScript>();
    // One sprite a second, so the four sprites below take 4 s from the first to the last. Another
    // rate or another number of sprites changes the length of the start.
    flip->frameRate = 1.0f;
    // The list order is the display order. The image was made with Conto3, the first of them, so
    // the right digit is there even before the first flip.
    for (const char* frame : {"Conto3", "Conto2", "Conto1", "Via"})
        flip->buttonSprites.push_back(ResourceSprite(std::string("Sprites/Games/Frame/") + frame));
    canvasManager11->imgCountDown = countDown->gameObject();
    canvasManager11->imgCountDown->SetActive(false);

    // The gift-box pause's panel.
    Image* bonus = MakeImage(scene, "pnlBonus", canvas, {0, 150}, {864, 504}, Art("PannelloBonus"));
    // The panel covers the middle of the screen, so it and its picture let pointer hits through.
    bonus->raycastTarget = false;
    MakeImage(scene, "imgPacco", bonus->gameObject(), {0, -20}, {180, 180}, Art("PaccoRegalo"))
        ->raycastTarget = false;
    // The 5 is written out here and drawn into ImgX5 and BonusX5, apart from kGiftBoxMultiplier11.
    // A new multiplier needs the text and both pictures changed as well.
    Text* bonusText =
        MakeText(scene, "txtBonus", bonus->gameObject(), {0, -135}, {760, 100}, 56, "Punti finali x5!", true);
    bonusText->color = Color::FromBytes(0x2b, 0x2d, 0x42);
    canvasManager11->pnlBonus = bonus->gameObject();
    canvasManager11->pnlBonus->SetActive(false);

    // The snake: its object under the tails' parent, the head its first child.
    GameObject* snake = scene.CreateObject("snake", trListTails);
    GameObject* head = scene.CreateObject("headBody", snake);
    head->tag = "Player";
    MakeWorldSprite(scene, "face", head, Art("TestaSerpente"), 0.3f, 12);
    auto* teleport = head->AddComponent<SnakeTeleport11Script>();
    // The teleport script gets the wall setter itself rather than numbers, because the walls only
    // get their places in Awake, after this build step.
    teleport->setPositionWalls11 = wallSetter;
    auto* player = snake->AddComponent<PlayerController11Script>();
    player->trListTails = trListTails;
    player->matSnakeGreen = Material::Create(Color::White(), "matSnakeGreen");
    player->matSnake = Material::Create(Color::White(), "matSnake");
    // The input sits on the snake's object beside the controller. It is kept in a local because
    // the arrows' listeners and glows below need it.
    auto* input = snake->AddComponent<PlayerInput11Script>();
    input->playerController11 = player;
    input->gameManager11 = gameManager11;

    // The four arrows bottom left, the joystick bottom right.
    GameObject* arrows = MakeUi(scene, "arrows", canvas, {-300, -700}, {420, 420});
    // A row holds a pointer to a member function, so one loop can build all four buttons although
    // each calls a different method.
    struct Arrow {
        const char* name;
        Vector2 at;
        const char* glyph;
        void (PlayerInput11Script::*press)();
    } arrowList[] = {
        {"BtnArrowUp", {0, 140}, "Sprites/Games/G11/Freccia", &PlayerInput11Script::BtnArrowUp},
        {"BtnArrowRight", {140, 0}, "Sprites/Games/G11/Freccia", &PlayerInput11Script::BtnArrowRight},
        {"BtnArrowBottom", {0, -140}, "Sprites/Games/G11/Freccia", &PlayerInput11Script::BtnArrowBottom},
        {"BtnArrowLeft", {-140, 0}, "Sprites/Games/G11/Freccia", &PlayerInput11Script::BtnArrowLeft}};
    // These match arrowList row by row. All four buttons share one glyph, which points right at 0
    // degrees, so up is a quarter turn, 90, and left a half turn, 180.
    const float arrowAngles[] = {90, 0, -90, 180};
    for (int i = 0; i < 4; ++i) {
        const Arrow& a = arrowList[i];
        Button* button = MakeButton(scene, a.name, arrows, a.at, {130, 130}, a.glyph);
        button->gameObject()->transform().SetLocalEulerAngles({0, 0, arrowAngles[i]});
        // The listener outlives arrowList, which is a local of this function, so the member
        // pointer is copied out and captured by value; capturing `a` would leave a dangling
        // reference.
        auto press = a.press;
        button->onClick.AddListener([input, press] { (input->*press)(); });
        // As a child of the button, the glow turns with it and needs no angle of its own.
        Image* glow = MakeImage(scene, std::string("imgArrow") + std::to_string(i), button->gameObject(),
                                {0, 0}, {130, 130}, Art("FrecciaLuce"));
        glow->raycastTarget = false;
        glow->gameObject()->SetActive(false);
        // The glows are stored in the order up, right, down, left. PlayerDirection counts Left 0,
        // Up 1, Right 2, Down 3, so a direction can't be used as an index here without a mapping.
        input->imgsArrows.push_back(glow->gameObject());
    }
    GameObject* joystickObject = MakeUi(scene, "FixedJoystick", canvas, {300, -700}, {360, 360});
    Image* joystickBase =
        MakeImage(scene, "background", joystickObject, {0, 0}, {360, 360}, Art("JoystickBase"));
    Image* knob =
        MakeImage(scene, "handle", joystickBase->gameObject(), {0, 0}, {150, 150}, Art("JoystickManopola"));
    // A press on the knob has to fall through to the base, or the drag would begin on the wrong
    // object.
    knob->raycastTarget = false;
    auto* joystick = joystickObject->AddComponent<FixedJoystick11Script>();
    joystick->background = RectTransform::Of(joystickBase->gameObject());
    joystick->handle = RectTransform::Of(knob->gameObject());
    // Hits on the base reach the joystick through its parent.
    joystickObject->AddComponent<Image>()->color = Color(1, 1, 1, 0);

    // The play manager's pick-ups.
    gameManager11->bombPrefab = BombTemplate();
    gameManager11->bonusPrefab = BonusTemplate();
    gameManager11->txtPunteggioOttenutoPrefab = PopupTemplate();
    gameManager11->trListBombs = trListBombs;
    gameManager11->trListCoins = trListCoins;
    // The same constant is the default in SnakeRules11. A different value set only here would make
    // the scene's points differ from those a replay counts.
    gameManager11->pointsDamage = kPointsDamage11;

    // The tutorial that starts the play.
    GameObject* tutorialObject = MakeFullScreen(scene, "pnlTutorial11", canvas);
    tutorialObject->AddComponent<Image>()->color = Color(0, 0, 0, 0.45f);
    auto* tutorial = tutorialObject->AddComponent<PnlTutorial11Script>();
    tutorial->gameManager11 = gameManager11;
    // The three texts share one place and the three pictures another, so the stages (fruit, bomb,
    // gift box) can only be shown one at a time.
    tutorial->animTestoMela = MakeTutorialElement(scene, "animTestoMela", tutorialObject, {0, -420},
                                                  {900, 260}, Art("TutorialMela"));
    tutorial->animSerpenteMela =
        MakeTutorialElement(scene, "animSerpenteMela", tutorialObject, {0, 120}, {300, 300}, Art("Mela"));
    tutorial->animTestoBomba = MakeTutorialElement(scene, "animTestoBomba", tutorialObject, {0, -420},
                                                   {900, 260}, Art("TutorialBomba"));
    tutorial->animSerpenteBomba =
        MakeTutorialElement(scene, "animSerpenteBomba", tutorialObject, {0, 120}, {300, 300}, Art("Bomba"));
    tutorial->animTestoBonus = MakeTutorialElement(scene, "animTestoBonus", tutorialObject, {0, -420},
                                                   {900, 260}, Art("TutorialBonus"));
    tutorial->animSerpenteBonus = MakeTutorialElement(scene, "animSerpenteBonus", tutorialObject, {0, 120},
                                                      {300, 300}, Art("PaccoRegalo"));
    Button* forward =
        MakeButton(scene, "BtnAvanti", tutorialObject, {250, -850}, {112, 112}, "Sprites/Hub/BtnAvanti");
    forward->onClick.AddListener([tutorial] { tutorial->BtnAvanti(); });
    Button* close = MakeButton(scene, "BtnAvanti_ChiudiPnlTutorial", tutorialObject, {430, -850}, {112, 112},
                               "Sprites/Games/Frame/BtnEsci");
    close->onClick.AddListener([tutorial] { tutorial->BtnAvanti_ChiudiPnlTutorial(); });

    // The sponsor template: the chain's products, or sponsor 21's.
    sponsor->imgScore = imgScore;
    sponsor->gameManager11 = gameManager11;
    sponsor->playerController11 = player;
    // The index is the FruitType in all four lists, so a fruit and the segment it grows show the
    // same product. Both sponsors' sets are filled here, and which one is used is not decided in
    // this function.
    for (int k = 0; k < 4; ++k) {
        sponsor->listObjs_Brivo.push_back(FruitTemplate(Art(kBrivoProducts[k]), static_cast<FruitType>(k)));
        sponsor->listTails_Brivo.push_back(TailTemplate(Art(kBrivoProducts[k]), k));
        sponsor->listObjs_Torvano.push_back(
            FruitTemplate(Art(kTorvanoProducts[k]), static_cast<FruitType>(k)));
        sponsor->listTails_Torvano.push_back(TailTemplate(Art(kTorvanoProducts[k]), k));
    }
    sponsor->imgPoints_Brivo = ResourceSprite(Art("PuntiCatena"));
    sponsor->imgLogo_Brivo = ResourceSprite(Art("LogoCatena"));
    sponsor->imgPoints_Torvano = ResourceSprite(Art("PuntiSponsor"));
    sponsor->imgLogo_Torvano = ResourceSprite(Art("LogoSponsor"));

    FinishFrame(scene, frame, look);

    // The final panel's multiplier stage: the extra points' label and clock it hides, the ×5 it shows.
    PnlPunteggioFinale11Script* pnlPunteggioFinale11 = frame.pnlPunteggioFinale;
    GameObject* card = pnlPunteggioFinale11->pnlPunteggioFinale->Find("imgPannello");
    GIOSTRA_ASSERT(card, "the frame's final panel has its card");
    // The rename has to come before the lookup of the new name on the next line, which would
    // otherwise miss the label. A card without txtTitoloTempo is accepted, unlike a missing card,
    // which trips the assert.
    if (GameObject* label = card->Find("txtTitoloTempo")) label->name = "lblPuntiExtra";
    pnlPunteggioFinale11->lblPuntiExtra = card->Find("lblPuntiExtra");
    pnlPunteggioFinale11->imgTimer =
        MakeImage(scene, "imgTimer", card, {-250, 70}, {70, 70}, Art("Orologio"))->gameObject();
    Image* x5 = MakeImage(scene, "backgroundBonusX5", card, {0, 140}, {560, 220}, Art("BonusX5"));
    x5->preserveAspect = true;
    x5->raycastTarget = false;
    pnlPunteggioFinale11->backgroundBonusX5 = x5->gameObject();
    // The picture stays hidden until the multiplier stage, and a play without the gift box has no
    // use for it.
    pnlPunteggioFinale11->backgroundBonusX5->SetActive(false);
}
