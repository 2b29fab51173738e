#pragma once
// What a game's copy of the play frame changes: one constant record per game, read by the
// frame's templates (GameManagerXXScript, TimerXXScript, PnlPunteggioFinaleXXScript).
// The defaults are the template game's values.

struct FrameRules {
    /// Extra points per hundredth of a second left: 0.1 is ten points for each second left.
    float extraPointsFactor = 0.1f;
    /// Highest final total; 0 means no cap. The total is never below 0 either way: the backend
    /// refuses a negative result.
    int maximumTotal = 50000;
    /// Extra points (the timer's setter and the panel's count-down) are also capped at maximumTotal.
    bool capExtraPoints = false;
    /// The play's points (SetPoints) are also capped at maximumTotal.
    bool capPoints = false;

    // Start sequence of the play manager.
    /// The start countdown ("3", "2", "1", "Vai !") runs beside the start sequence.
    bool runsCountdown = true;
    /// Seconds from the scene start to state play and the released clock.
    float startWait = 0.5f;

    // Game-over sequence of the play manager.
    /// After the background fade-out starts, before the victory sound.
    float fadeOutWait = 0.5f;
    /// After the victory sound, before the confetti.
    float victoryWait = 0.5f;
    /// After the confetti, before the final score panel.
    float confettiWait = 1.0f;

    // Final score panel.
    /// From the panel showing to the first count.
    float panelWait = 2.0f;
    /// After the points count starts (when there are points).
    float pointsWait = 1.2f;
    /// After the extra-points count starts, before the counting sound stops.
    float extraWait = 1.0f;
    /// After the extra-points count-down ends, before the total is stored.
    float storeWait = 1.0f;
    /// After the total is stored, before the hub is loaded.
    float loadWait = 0.5f;
};
