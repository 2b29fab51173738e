/*
 * Builds the quiz scene in code: the shared frame first, then the sponsor parts, the question with
 * its answer buttons, and the scripts that run them. The managers, buttons and panels are
 * connected by plain pointers set here, so an object has to exist before a later step refers to
 * it. At run time the quiz manager fills the texts, the start script reveals the parts, and each
 * button's click goes through its answer script to the play manager.
 */
#include "games/g03/Scene03.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameframe/FrameScene.h"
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

void Game03::BuildScene(Scene& scene) { BuildGame03Scene(scene); }

void BuildGame03Scene(Scene& scene) {
    SceneBuild build(scene);
    // The frame's own logo, points, lives, countdown and confetti are switched off; the quiz adds
    // its own logo panel below.
    const FrameLook look{.number = "03",
                         .music = "Audio/Games/G03/audioG1_00Sottofondo",
                         .background = "Textures/bg_traccia03",
                         .logo = false,
                         .points = false,
                         .timerAt = {0, 590},
                         .timerSize = {280, 110},
                         .lives = false,
                         .countdown = false,
                         .confetti = false};
    // Supplies the canvas, the managers and the timer that the following steps extend; FinishFrame
    // later needs the same frame and look.
    auto frame = BuildFrame<Frame03>(scene, look);
    GameObject* canvas = frame.canvas;

    // Managers (objects named after the fields that reference them).
    auto* gameManager03 = frame.gameManager;
    auto* quizManager03 = scene.CreateObject("quizManager03")->AddComponent<QuizManager03Script>();
    auto* audioManager03 = frame.audioManager;
    GameObject* audioObject = audioManager03->gameObject();
    audioManager03->audioG1_02RispostaCorretta = MakeSound(scene, "audioG1_02RispostaCorretta", audioObject,
                                                           "Audio/Games/G03/audioG1_02RispostaCorretta");
    audioManager03->audioG1_03RispostaErrata =
        MakeSound(scene, "audioG1_03RispostaErrata", audioObject, "Audio/Games/G03/audioG1_03RispostaErrata");
    // Result uses this link to learn that a question has no right answer; without it such a play
    // would not end.
    gameManager03->quizManager03 = quizManager03;

    // Sponsor logo, timer, big picture.
    // The white cards are drawn sliced: their rounded corners keep their shape at any width.
    constexpr float kCardCorner = 60;
    GameObject* pnlLogo03 =
        MakeSlicedImage(scene, "pnlLogo03", canvas, {0, 790}, {520, 200}, "Sprites/Hub/PannelloBianco", kCardCorner)
            ->gameObject();
    Image* imgAdvertising = MakeImage(scene, "imgAdvertising", pnlLogo03, {0, 0}, {480, 170});
    // Sponsor images come in any proportions and must not be stretched to the panel.
    imgAdvertising->preserveAspect = true;
    auto* timer03 = frame.timer;
    // The timer's object is shared: the sponsor script moves it down for a big picture and the
    // start script hides and reveals it.
    GameObject* timerPanel = timer03->gameObject();
    Image* imgBig = MakeImage(scene, "imgBig", canvas, {0, 520}, {760, 420});
    imgBig->preserveAspect = true;
    // Stays hidden unless the sponsor script chooses the big picture and shows it after its delay.
    imgBig->gameObject()->SetActive(false);

    // Question and answers.
    GameObject* pnlQuestion =
        MakeImage(scene, "pnlQuestion", canvas, {0, 120}, {940, 520}, "Sprites/Games/G03/PannelloDomanda")
            ->gameObject();
    // Empty until the quiz manager writes the question at its start.
    quizManager03->txtQuestion =
        MakeText(scene, "txtQuestion", pnlQuestion, {0, -40}, {860, 380}, 56, "", true);
    quizManager03->txtQuestion->color = Color::FromBytes(0x33, 0x33, 0x33);
    const char* buttonNames[] = {"btnAnswer01_03", "btnAnswer02_03", "btnAnswer03_03"};
    for (int i = 0; i < 3; ++i) {
        // The cards are centred at y -300, -510 and -720; at a height of 170 this leaves gaps of
        // 40.
        Image* card = MakeSlicedImage(scene, buttonNames[i], canvas, {0, -300.0f - 210.0f * i}, {860, 170},
                                      "Sprites/Hub/PannelloBianco", kCardCorner);
        Button* button = card->gameObject()->AddComponent<Button>();
        // A tapped answer is locked and shows its colour: the locked tint would wash that colour out.
        button->colors.disabledColor = Color::White();
        // Must remain the button's first child, because SetAnswers writes the answer into child 0.
        Text* label = MakeText(scene, "txtAnswer", button->gameObject(), {0, 0}, {800, 150}, 52);
        label->color = Color::FromBytes(0x33, 0x33, 0x33);
        auto* answer = button->gameObject()->AddComponent<Answer03Script>();
        answer->quizManager03 = quizManager03;
        answer->gameManager03 = gameManager03;
        // The captured script sits on the same object as its button, so both share one lifetime.
        button->onClick.AddListener([answer] { answer->Answer(); });
        // The slot fixes the answer's number: slot 0 is answer 1, the numbering used by the
        // question's data.
        quizManager03->optionsBtnAnswer[i] = button->gameObject();
        // The size of this list is also the number of taps after which a question without a right
        // answer ends.
        gameManager03->btnsAnswers.push_back(button);
    }

    // Results panel of a question series (scene events only).
    GameObject* pnlGameOver =
        MakeSlicedImage(scene, "pnlGameOver", canvas, {0, 0}, {800, 500}, "Sprites/Hub/PannelloBianco", kCardCorner)
            ->gameObject();
    // Built visible; the quiz manager hides it at its start and shows it at the end of a series.
    quizManager03->pnlGameOver = pnlGameOver;
    // The text is a placeholder until SeriesEnd writes the score and the number of questions.
    quizManager03->txtScore = MakeText(scene, "txtScore", pnlGameOver, {0, 0}, {700, 200}, 96, "0/1", true);

    auto* sponsor = scene.CreateObject("imgAdvertising03")->AddComponent<ImgAdvertising03Script>();
    sponsor->imgAdvertising = imgAdvertising;
    // Stands in for both the logo and the big picture when the session has no image.
    sponsor->logoNull = ResourceSprite("Sprites/Games/Frame/LogoNeutro");
    sponsor->imgBig = imgBig;
    // The cast gives null for an object without a RectTransform, and the sponsor script then skips
    // the move.
    sponsor->pnlLogo03 = dynamic_cast<RectTransform*>(&pnlLogo03->transform());
    sponsor->timer03 = dynamic_cast<RectTransform*>(&timerPanel->transform());

    // The start script gets an object of its own, apart from those it hides, so that hiding them
    // does not deactivate the script running the reveal.
    auto* start = scene.CreateObject("pnlGame03")->AddComponent<PnlGame03Script>();
    start->pnlLogo03 = pnlLogo03;
    start->timer03 = timerPanel;
    start->pnlQuestion = pnlQuestion;
    // The buttons are revealed in this order. The slots are filled by the loop above, so these
    // lines must come after it.
    start->btnAnswer01_03 = quizManager03->optionsBtnAnswer[0];
    start->btnAnswer02_03 = quizManager03->optionsBtnAnswer[1];
    start->btnAnswer03_03 = quizManager03->optionsBtnAnswer[2];
    start->gameManager03 = gameManager03;

    // Final score panel, then the exit button and its panel over everything.
    FinishFrame(scene, frame, look);
}
