#pragma once
// The word game's points and help offer as plain code: what a check or the help changes, and
// when the help button shows. The play manager (GameManager08Script) applies the changes to the
// frame's points (which never go below 0) and the display.

/// The points of a play (scene configuration of the play manager).
struct WordPoints08 {
    /// Points shown at the start of the play.
    int pointsStart = 10000;
    /// A right word.
    int pointsGuessedWord = 12000;
    /// A check that is not the right word.
    int pointsWrongWord = -250;
    /// Using the help.
    int pointsHelp = -500;
};

/// The points a change leaves from a total: never below 0.
inline int AddPoints08(int total, int change) {
    const int sum = total + change;
    return sum < 0 ? 0 : sum;
}

class WordPlay08 {
public:
    /// Checks since the last right word or help.
    int attemptCounter = 0;

    /// What one check changes.
    struct Check {
        /// The points change of the verdict.
        int points = 0;
        /// The help button appears now (with its sound).
        bool offerHelp = false;
    };

    /// A check's verdict: the third check in a row offers the help once per play; a right word
    /// hides it again and starts a new count.
    Check OnCheck(bool right, const WordPoints08& points) {
        Check check;
        if (!isBtnHelpActive && attemptCounter == 2) {
            check.offerHelp = true;
            isBtnHelpActive = true;
            helpShown_ = true;
        }
        ++attemptCounter;
        if (right) {
            helpShown_ = false;
            attemptCounter = 0;
            check.points = points.pointsGuessedWord;
        } else {
            check.points = points.pointsWrongWord;
        }
        return check;
    }
    /// The help was used: its cost; the button goes and is never offered again.
    int OnHelp(const WordPoints08& points) {
        helpShown_ = false;
        isBtnHelpActive = true;
        attemptCounter = 0;
        return points.pointsHelp;
    }
    /// A new word hides the button.
    void OnNewWord() { helpShown_ = false; }
    /// The help button is shown.
    bool HelpShown() const { return helpShown_; }
    /// The help has been offered in this play.
    bool HelpOffered() const { return isBtnHelpActive; }

private:
    bool isBtnHelpActive = false;
    bool helpShown_ = false;
};
