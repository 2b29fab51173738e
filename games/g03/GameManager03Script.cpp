#include "games/g03/GameManager03Script.h"

#include <cmath>
#include <cstdint>

#include "games/g03/PnlPunteggioFinale03Script.h"
#include "games/g03/QuizRules03.h"
#include "games/g03/QuizManager03Script.h"
#include "games/g03/Timer03Script.h"
#include "host/ObjectStorageScript.h"

void GameManager03Script::Result(bool isCorrectAnswer) {
    int base = totalPoints;
    if (index >= 1 && index <= kQuizAnswers03) base = kQuizBasePoints03[index - 1];
    totalPoints = PercentPoints(base);
    if (isCorrectAnswer) {
        GameOver();
        return;
    }
    // A question whose right answer marks no button: once every answer has been tried the play
    // ends as one where every answer was wrong, with no points and no extra points.
    const bool noRightAnswer = quizManager03 && !quizManager03->HasCorrectAnswer();
    if (noRightAnswer && index >= static_cast<int>(btnsAnswers.size())) {
        totalPoints = 0;
        if (timer03) timer03->SetTimeToAddExtraPoints(0);
        GameOver();
    }
}

int GameManager03Script::PercentPoints(int amount) const {
    return QuizPercentPoints03(amount, ObjectStorageScript::percentPoints);
}

FrameTask GameManager03Script::StartSequence() {
    state = GameState::play;
    co_return;
}

void GameManager03Script::BtnInteractable(bool isState) {
    for (Button* button : btnsAnswers)
        if (button) button->SetInteractable(isState);
}

FrameTask GameManager03Script::GameOverSequence() {
    if (timer03) timer03->isGameOver = true;
    BtnInteractable(false);
    co_await WaitSeconds(0.5f);
    if (pnlPunteggioFinale03) pnlPunteggioFinale03->ActivePnlPunteggioFinale();
}
