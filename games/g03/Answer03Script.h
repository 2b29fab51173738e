#pragma once
// An answer button of the quiz: a tap colours it right or wrong, sounds, locks it and scores.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class QuizManager03Script;
class GameManager03Script;

class Answer03Script : public Component {
public:
    bool isCorrect = false;
    QuizManager03Script* quizManager03 = nullptr;
    GameManager03Script* gameManager03 = nullptr;
    Color colorCorrect = Color::FromBytes(0x2e, 0xb8, 0x5c);
    Color colorWrong = Color::FromBytes(0xe0, 0x3a, 0x3a);

    /// The button's click handler.
    void Answer();
};
