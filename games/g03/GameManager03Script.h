#pragma once
// The quiz's play manager: scores the taps needed to find the right answer, scaled by the play's
// percentage, and ends the play 0.5 s after the right answer.
#include <vector>

#include "engine/ui/Selectable.h"
#include "gameframe/GameManagerXXScript.h"
#include "games/g03/AudioManager03Script.h"
#include "games/g03/CanvasManager03Script.h"
#include "games/g03/Frame03.h"

class QuizManager03Script;

class GameManager03Script : public GameManagerXXScript<Frame03> {
public:
    Timer03Script*& timer03 = timerXX;
    PnlPunteggioFinale03Script*& pnlPunteggioFinale03 = pnlPunteggioFinaleXX;
    QuizManager03Script* quizManager03 = nullptr;
    AudioManager03Script*& audioManager03 = audioManagerXX;
    std::vector<Button*> btnsAnswers;
    /// Answers tapped so far.
    int index = 0;

    /// Scores the tap just made; a right answer ends the play.
    void Result(bool isCorrectAnswer);
    /// `amount` scaled by the session store's percentage (unchanged for 0).
    int PercentPoints(int amount) const;
    /// Every answer button interactable or not.
    void BtnInteractable(bool isState);


protected:
    /// `state` is `play` from the start to the end: the clock is gated by the timer's own flags,
    /// which the question panel releases.
    FrameTask StartSequence() override;
    /// The end of the play: clock stopped, answers locked, final panel 0.5 s later.
    FrameTask GameOverSequence() override;
};
