#pragma once
// The word game's points and help offer as plain code: what a check or the help changes, and
// when the help button shows. The play manager (GameManager08Script) applies the changes to the
// frame's points (which never go below 0) and the display.
#include <algorithm>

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

/// Whether some play hands back `total`, for the server's check of a claim: 0 (a play left
/// through the exit panel hands back nothing), or the right word, which ends the play, over what
/// the wrong checks and the one help left of the start (never below 0), plus 0 … `extraMax`
/// extra points for the clock left.
inline bool WordTotalReachable08(long long total, const WordPoints08& p = {}, int extraMax = 60 * 50) {
    if (total == 0) return true;
    const long long afterWord = total - p.pointsGuessedWord;
    if (afterWord < 0) return false;
    const int wrongCost = p.pointsWrongWord < 0 ? -p.pointsWrongWord : 0;
    const int helpCost = p.pointsHelp < 0 ? -p.pointsHelp : 0;
    // Each wrong check takes its cost off the start until nothing is left: a bounded count.
    const int mostChecks = wrongCost > 0 ? p.pointsStart / wrongCost + 1 : 0;
    for (int helps = 0; helps <= 1; ++helps)
        for (int checks = 0; checks <= mostChecks; ++checks) {
            const long long left =
                std::max(0LL, static_cast<long long>(p.pointsStart) - checks * wrongCost - helps * helpCost);
            if (left <= afterWord && afterWord <= left + extraMax) return true;
        }
    return false;
}

class WordPlay08 {
public:
    /// Checks since the last right word or help.
    int attemptCounter = 0;

    /// A check was counted: the third check in a row offers the help, once per play. True when
    /// the help button appears now (with its sound).
    bool CheckAttemptCounter() {
        const bool offer = !isBtnHelpActive && attemptCounter == 2;
        if (offer) {
            isBtnHelpActive = true;
            helpShown_ = true;
        }
        ++attemptCounter;
        return offer;
    }
    /// The verdict's points change; a right word hides the help button and starts a new count.
    int Verdict(bool right, const WordPoints08& points) {
        if (!right) return points.pointsWrongWord;
        helpShown_ = false;
        attemptCounter = 0;
        return points.pointsGuessedWord;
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
