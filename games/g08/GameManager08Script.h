#pragma once
// The word game's play manager: the frame's play manager with the differences of Frame08, the
// word of the play, the words started, the running check, the points of a check and the help.
#include <string>
#include <vector>

#include "gameframe/GameManagerXXScript.h"
#include "games/g08/AudioManager08Script.h"
#include "games/g08/CanvasManager08Script.h"
#include "games/g08/Frame08.h"
#include "games/g08/Word08.h"
#include "games/g08/WordPlay08.h"

class HorizontalLayout08Script;
class CreateBoard08Script;
class PoolerManager08Script;

class GameManager08Script : public GameManagerXXScript<Frame08> {
public:
    /// The words of the play (one); entry 0 becomes the session store's word when created.
    std::vector<std::string> wordsAPI{kBuiltInWord08};
    /// A check is scheduled or running: no drag, no new check, no help, no reset.
    bool isCheckActive = false;
    int pointsStart = 10000;
    int pointsGuessedWord = 12000;
    int pointsWrongWord = -250;
    int pointsHelp = -500;
    /// Where the floating points texts appear.
    Transform* positionSpawnerTxtPunteggioPrefab = nullptr;
    AudioManager08Script*& audioManager08 = audioManagerXX;
    HorizontalLayout08Script* horizontalLayout08 = nullptr;
    CreateBoard08Script* createBoard08 = nullptr;
    PoolerManager08Script* poolerManager08 = nullptr;
    Timer08Script*& timer08 = timerXX;
    PnlPunteggioFinale08Script*& pnlPunteggioFinale08 = pnlPunteggioFinaleXX;
    CanvasManager08Script*& canvasManager08 = canvasManagerXX;

    /// Checks since the last right word or help.
    int attemptCounter() const { return play_.attemptCounter; }
    /// The help has been offered in this play.
    bool isBtnHelpActive() const { return play_.HelpOffered(); }
    /// The last word was guessed: the game-over sequence runs and the board takes no more input.
    bool IsPlayOver() const { return playOver_; }
    /// Drags, checks, help and reset are taken now.
    bool AcceptsInput() const { return state == GameState::play && !isCheckActive && !playOver_; }

    /// The word at creation: the session store's, or "oceano" when it has none or it cannot be
    /// spelt with tiles (logged).
    void Awake() override;

    /// The next word's board, or the game-over sequence after the last word.
    void NewGame();
    /// Destroys every slot, master tile and placed copy.
    void ClearAll();
    /// The display's reset button: the attempt starts over (not during a check nor after the end).
    void ResetLevel();
    /// A check was counted: the third one offers the help (once per play).
    void CheckAttemptCounter();
    /// The verdict of a check: the next word or the game-over sequence for the right word, the
    /// points of either.
    void Verdict(bool right);
    /// One right letter on the first free slot for 500 points; false when refused (a check runs,
    /// the play is over, no slot is free).
    bool HelpGame();
    /// A floating points text: red for a wrong word or the help (`isCorrect`), white otherwise.
    void InstantiateTxtPunteggioPrefab(int points, bool isCorrect);

    WordPoints08 Points() const { return {pointsStart, pointsGuessedWord, pointsWrongWord, pointsHelp}; }

protected:
    FrameTask StartSequence() override;

private:
    void ShowHelpButton(bool shown);
    int guessedWordcounter = 0;
    WordPlay08 play_;
    bool playOver_ = false;
};
