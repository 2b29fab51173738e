#include "games/g07/Timer07Script.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "games/g07/BubbleRules07.h"
#include "games/g07/GameManager07Script.h"

void Timer07Script::LogExtraPoints() const {
    Log("ExtraPoints-Time: " + std::to_string(static_cast<int>(TimeToAddExtraPoints())));
}

void Timer07Script::OnTimeChanged() {
    if (isOnlyOne || timeToStart > kHelpSecondsLeft07) return;
    isOnlyOne = true;
    GIOSTRA_ASSERT(gameManager07, "the timer has no play manager");
    gameManager07->ActiveHelpGame();
}

void Timer07Script::OnTimeOut() {
    // The clock only stops: the play goes on until the last positive bubble.
    GameOver();
    LogExtraPoints();
}
