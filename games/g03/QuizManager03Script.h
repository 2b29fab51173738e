#pragma once
// The quiz's question: read from the session store at start (a built-in question when there is
// none), shown with its three answers, the right one marked on its button.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "games/g03/QuestionAndAnswersScript.h"

class QuizManager03Script : public Component {
public:
    /// One entry in the scene; the first is overwritten at start.
    std::vector<QuestionAndAnswersScript> questionAndAnswers{1};
    /// The answer buttons; each has an Answer03Script and, as its first child, the answer's text.
    std::array<GameObject*, 3> optionsBtnAnswer{};
    int currentQuestion = 0;
    Text* txtQuestion = nullptr;
    /// Results panel of a series of several questions (not used by a single-question play).
    GameObject* pnlGameOver = nullptr;
    int score = 0;
    Text* txtScore = nullptr;
    std::string _API_Read_Question;
    std::vector<std::string> _API_Read_Answers = std::vector<std::string>(3);
    int _API_Read_CorrectAnswer = 0;

    /// The question used when the store has none.
    static constexpr const char* kBuiltInQuestion = "Quale di questi animali ha 4 zampe";

    void Start() override;
    /// Shows a question of the list (the series end when none is left).
    void GenerateQuestion();
    /// Writes the answers on the buttons and marks the right one.
    void SetAnswers();
    /// Scene events of a series: a right answer, a wrong one, the series end, a new try.
    void Correct();
    void Wrong();
    void GameOver();
    void Retry();

    /// False when the right answer's number marks no button (a fault of the question's data).
    bool HasCorrectAnswer() const { return hasCorrectAnswer_; }

private:
    FrameTask SeriesEnd();
    int totalQuestions = 0;
    bool hasCorrectAnswer_ = true;
};
