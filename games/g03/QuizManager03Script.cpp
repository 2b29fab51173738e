/*
 * Takes the question from the session store or the built-in text, copies it into the first list
 * entry, and shows an entry picked at random. Showing it also marks the button of the right
 * answer, which the answer scripts and the play manager rely on. For a series, Correct and Wrong
 * drop the shown question and pick another until the list is empty, when the results panel
 * appears.
 */
#include "games/g03/QuizManager03Script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "games/g03/Answer03Script.h"
#include "host/ObjectStorageScript.h"

void QuizManager03Script::Start() {
    // The question's text alone decides the source: if it is empty, the stored answers and number
    // are ignored too.
    if (!ObjectStorageScript::question.empty()) {
        _API_Read_Question = ObjectStorageScript::question;
        _API_Read_Answers = {ObjectStorageScript::answers01, ObjectStorageScript::answers02,
                             ObjectStorageScript::answers03};
        _API_Read_CorrectAnswer = ObjectStorageScript::correctAnswer;
    } else {
        _API_Read_Question = kBuiltInQuestion;
        _API_Read_Answers = {"Gallina", "Cane", "Delfino"};
        // Counted from 1, so 2 means "Cane", the entry at index 1.
        _API_Read_CorrectAnswer = 2;
    }
    // Guarantees an entry for front() even if the scene left the list empty.
    if (questionAndAnswers.empty()) questionAndAnswers.resize(1);
    QuestionAndAnswersScript& first = questionAndAnswers.front();
    first.question = _API_Read_Question;
    for (size_t i = 0; i < first.answers.size(); ++i)
        first.answers[i] = i < _API_Read_Answers.size() ? _API_Read_Answers[i] : std::string();
    first.correctAnswer = _API_Read_CorrectAnswer;
    if (pnlGameOver) pnlGameOver->SetActive(false);
    // Taken before Correct or Wrong can shorten the list, so the results show the full number of
    // questions.
    totalQuestions = static_cast<int>(questionAndAnswers.size());
    GenerateQuestion();
}

void QuizManager03Script::GenerateQuestion() {
    if (questionAndAnswers.empty()) {
        StartTask(SeriesEnd());
        return;
    }
    // The index must stay below the list's size; with one question it is 0.
    currentQuestion = Random::Range(0, static_cast<int>(questionAndAnswers.size()));
    if (txtQuestion) txtQuestion->SetText(questionAndAnswers[currentQuestion].question);
    SetAnswers();
}

void QuizManager03Script::SetAnswers() {
    const QuestionAndAnswersScript& q = questionAndAnswers[currentQuestion];
    bool marked = false;
    for (int i = 0; i < static_cast<int>(optionsBtnAnswer.size()); ++i) {
        GameObject* button = optionsBtnAnswer[i];
        if (!button) continue;
        auto* answer = button->GetComponent<Answer03Script>();
        // Clears the mark of the previous question before the new one is set.
        if (answer) answer->isCorrect = false;
        if (GameObject* label = button->GetChild(0))
            if (auto* text = label->GetComponent<Text>()) text->SetText(q.answers[i]);
        // The number counts from 1 and the buttons from 0: 3 marks the last button, while 0 or 4
        // marks none.
        if (answer && i == q.correctAnswer - 1) {
            answer->isCorrect = true;
            marked = true;
        }
    }
    hasCorrectAnswer_ = marked;
    // Without a right answer no tap could end the play; the play manager ends it once every
    // answer has been tried (as a play with every answer wrong).
    if (!marked) LogWarning("Risposta corretta non valida: " + std::to_string(q.correctAnswer));
}

void QuizManager03Script::Correct() {
    ++score;
    // Removes the shown question so that it is not drawn again; currentQuestion must still be its
    // index here.
    if (!questionAndAnswers.empty()) questionAndAnswers.erase(questionAndAnswers.begin() + currentQuestion);
    GenerateQuestion();
}

void QuizManager03Script::Wrong() {
    if (!questionAndAnswers.empty()) questionAndAnswers.erase(questionAndAnswers.begin() + currentQuestion);
    GenerateQuestion();
}

void QuizManager03Script::GameOver() {
    StartTask(SeriesEnd());
}

void QuizManager03Script::Retry() {
    // Starting over means loading the active scene again, which rebuilds the question list.
    if (Scene* scene = SceneManager::GetActiveScene()) SceneManager::LoadScene(scene->buildIndex());
}

FrameTask QuizManager03Script::SeriesEnd() {
    co_await WaitSeconds(1.5f);
    if (pnlGameOver) pnlGameOver->SetActive(true);
    if (txtScore) txtScore->SetText(std::to_string(score) + "/" + std::to_string(totalQuestions));
}
