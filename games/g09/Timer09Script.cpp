/*
 * Calls GameOver before logging, so the logged points are those left afterwards.
 */
#include "games/g09/Timer09Script.h"

#include <string>

#include "engine/core/Log.h"

void Timer09Script::OnTimeOut() {
    GameOver();
    Log("ExtraPoints-Time: " + std::to_string(static_cast<int>(TimeToAddExtraPoints())));
}
