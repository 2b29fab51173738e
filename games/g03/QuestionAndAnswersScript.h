#pragma once
// One quiz question with its three answers and the 1-based number of the right one.
#include <array>
#include <string>

struct QuestionAndAnswersScript {
    std::string question;
    std::array<std::string, 3> answers;
    int correctAnswer = 0;
};
