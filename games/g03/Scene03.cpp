#include "games/g03/Scene03.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameframe/FrameSceneKit.h"
#include "games/g03/Answer03Script.h"
#include "games/g03/AudioManager03Script.h"
#include "games/g03/CanvasManager03Script.h"
#include "games/g03/GameManager03Script.h"
#include "games/g03/ImgAdvertising03Script.h"
#include "games/g03/PnlGame03Script.h"
#include "games/g03/PnlPunteggioFinale03Script.h"
#include "games/g03/QuizManager03Script.h"
#include "games/g03/Timer03Script.h"

using namespace framekit;

void BuildGame03Scene(Scene& scene) {
    SceneBuild build(scene);
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    MakeImage(scene, "imgSfondo", canvas, {0, 0}, {1080, 1920}, "Textures/bg_traccia03")->raycastTarget =
        false;

    // Managers (objects named after the fields that reference them).
    auto* gameManager03 = scene.CreateObject("gameManager03")->AddComponent<GameManager03Script>();
    auto* quizManager03 = scene.CreateObject("quizManager03")->AddComponent<QuizManager03Script>();
    auto* canvasManager03 = scene.CreateObject("canvasManager03")->AddComponent<CanvasManager03Script>();
    GameObject* audioObject = scene.CreateObject("audioManager03");
    auto* audioManager03 = audioObject->AddComponent<AudioManager03Script>();
    audioManager03->audioG1_00Sottofondo =
        MakeSound(scene, "audioG1_00Sottofondo", audioObject, "Audio/Games/G03/audioG1_00Sottofondo", true);
    audioManager03->audioG1_00Sottofondo->gameObject()->SetActive(true);
    audioManager03->audioG1_02RispostaCorretta = MakeSound(scene, "audioG1_02RispostaCorretta", audioObject,
                                                           "Audio/Games/G03/audioG1_02RispostaCorretta");
    audioManager03->audioG1_03RispostaErrata =
        MakeSound(scene, "audioG1_03RispostaErrata", audioObject, "Audio/Games/G03/audioG1_03RispostaErrata");
    gameManager03->quizManager03 = quizManager03;
    gameManager03->audioManager03 = audioManager03;

    // Sponsor logo, timer, big picture.
    // The white cards are drawn sliced: their rounded corners keep their shape at any width.
    constexpr float kCardCorner = 60;
    GameObject* pnlLogo03 =
        MakeSlicedImage(scene, "pnlLogo03", canvas, {0, 790}, {520, 200}, "Sprites/Hub/PannelloBianco", kCardCorner)
            ->gameObject();
    Image* imgAdvertising = MakeImage(scene, "imgAdvertising", pnlLogo03, {0, 0}, {480, 170});
    imgAdvertising->preserveAspect = true;
    Image* timerPanel =
        MakeImage(scene, "timer03", canvas, {0, 590}, {280, 110}, "Sprites/Games/Frame/PannelloTimer");
    canvasManager03->txtTimer =
        MakeText(scene, "txtTimer", timerPanel->gameObject(), {0, 0}, {260, 100}, 56, "01:00.00", true);
    auto* timer03 = timerPanel->gameObject()->AddComponent<Timer03Script>();
    timer03->gameManager03 = gameManager03;
    timer03->canvasManager03 = canvasManager03;
    gameManager03->timer03 = timer03;
    Image* imgBig = MakeImage(scene, "imgBig", canvas, {0, 520}, {760, 420});
    imgBig->preserveAspect = true;
    imgBig->gameObject()->SetActive(false);

    // Question and answers.
    GameObject* pnlQuestion =
        MakeImage(scene, "pnlQuestion", canvas, {0, 120}, {940, 520}, "Sprites/Games/G03/PannelloDomanda")
            ->gameObject();
    quizManager03->txtQuestion =
        MakeText(scene, "txtQuestion", pnlQuestion, {0, -40}, {860, 380}, 56, "", true);
    quizManager03->txtQuestion->color = Color::FromBytes(0x33, 0x33, 0x33);
    const char* buttonNames[] = {"btnAnswer01_03", "btnAnswer02_03", "btnAnswer03_03"};
    for (int i = 0; i < 3; ++i) {
        Image* card = MakeSlicedImage(scene, buttonNames[i], canvas, {0, -300.0f - 210.0f * i}, {860, 170},
                                      "Sprites/Hub/PannelloBianco", kCardCorner);
        Button* button = card->gameObject()->AddComponent<Button>();
        // A tapped answer is locked and shows its colour: the locked tint would wash that colour out.
        button->colors.disabledColor = Color::White();
        Text* label = MakeText(scene, "txtAnswer", button->gameObject(), {0, 0}, {800, 150}, 52);
        label->color = Color::FromBytes(0x33, 0x33, 0x33);
        auto* answer = button->gameObject()->AddComponent<Answer03Script>();
        answer->quizManager03 = quizManager03;
        answer->gameManager03 = gameManager03;
        button->onClick.AddListener([answer] { answer->Answer(); });
        quizManager03->optionsBtnAnswer[i] = button->gameObject();
        gameManager03->btnsAnswers.push_back(button);
    }

    // Results panel of a question series (scene events only).
    GameObject* pnlGameOver =
        MakeSlicedImage(scene, "pnlGameOver", canvas, {0, 0}, {800, 500}, "Sprites/Hub/PannelloBianco", kCardCorner)
            ->gameObject();
    quizManager03->pnlGameOver = pnlGameOver;
    quizManager03->txtScore = MakeText(scene, "txtScore", pnlGameOver, {0, 0}, {700, 200}, 96, "0/1", true);

    auto* sponsor = scene.CreateObject("imgAdvertising03")->AddComponent<ImgAdvertising03Script>();
    sponsor->imgAdvertising = imgAdvertising;
    sponsor->logoNull = ResourceSprite("Sprites/Games/Frame/LogoNeutro");
    sponsor->imgBig = imgBig;
    sponsor->pnlLogo03 = dynamic_cast<RectTransform*>(&pnlLogo03->transform());
    sponsor->timer03 = dynamic_cast<RectTransform*>(&timerPanel->gameObject()->transform());

    auto* start = scene.CreateObject("pnlGame03")->AddComponent<PnlGame03Script>();
    start->pnlLogo03 = pnlLogo03;
    start->timer03 = timerPanel->gameObject();
    start->pnlQuestion = pnlQuestion;
    start->btnAnswer01_03 = quizManager03->optionsBtnAnswer[0];
    start->btnAnswer02_03 = quizManager03->optionsBtnAnswer[1];
    start->btnAnswer03_03 = quizManager03->optionsBtnAnswer[2];
    start->gameManager03 = gameManager03;

    // Final score panel, then the exit button and its panel over everything.
    GameObject* panelHolder = MakeFullScreen(scene, "pnlPunteggioFinale03", canvas);
    auto* pnlPunteggioFinale03 = panelHolder->AddComponent<PnlPunteggioFinale03Script>();
    Wire(*pnlPunteggioFinale03, BuildFinalPanel(scene, panelHolder));
    pnlPunteggioFinale03->gameManager03 = gameManager03;
    pnlPunteggioFinale03->timer03 = timer03;
    gameManager03->pnlPunteggioFinale03 = pnlPunteggioFinale03;

    BuildExitPanel(scene, canvas);
}
