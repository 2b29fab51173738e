/*
 * Runs the loading bar as a task spread over frames and, separately, copies a rolled play into the
 * static fields of ObjectStorageScript, where it replaces the values of the play before.
 */
#include "hub/LaunchSequence.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "games/GameIds.h"
#include "host/ObjectStorageScript.h"

namespace launch_sequence {

// Both parameters are taken by value because the task outlives the call that starts it; references
// could dangle after the first co_await.
FrameTask FillLoadingBar(LoadingBar bar, std::function<std::string()> text) {
    if (bar.button) bar.button->SetInteractable(false);
    co_await WaitSeconds(kBarDelay);
    // The label is read now: the roll's answer may have been processed during the wait.
    const std::string label = text();
    for (Text* t : bar.labels)
        if (t) t->SetText(label);
    float progress = 0;
    while (true) {
        progress += Time::deltaTime * (1.0f / kBarFillSeconds);
        const float fill = std::clamp(progress, 0.0f, 1.0f);
        for (Image* image : bar.bars)
            if (image) image->SetFillAmount(fill);
        // Tested after the fill is written, so the bar is drawn full before the button unlocks. A
        // frame of 0.5 s adds 0.1, and an overshoot such as 1.04 is shown as 1.
        if (progress >= 1) break;
        co_await NextFrame();
    }
    if (bar.button) bar.button->SetInteractable(true);
    if (bar.lockedLabel) bar.lockedLabel->SetActive(false);
}

void HandPlayToTheGame(const GameRollApiResponse& roll) {
    ObjectStorageScript::idGiocata = roll.userPlayed.id;
    ObjectStorageScript::playSeed = roll.userPlayed.seed;
    // Emptied with each new play, so that its log does not begin with entries of the previous one.
    ObjectStorageScript::playLog.clear();
    ObjectStorageScript::moltiplicatorePunti = roll.game.points;
    ObjectStorageScript::percentPoints = roll.game.percentPoints;
}

bool SkipsTutorial(int gameId) {
    return gameId == kQuizGameId;
}

}  // namespace launch_sequence
