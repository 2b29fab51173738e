/*
 * Starts the tuna's run animation after a random wait on every enable, so fish sharing one clip
 * need not wiggle in step.
 */
#include "games/g09/PesceTonno09Script.h"

#include "engine/core/Assert.h"
#include "engine/core/Random.h"

void PesceTonno09Script::OnEnable() {
    GIOSTRA_ASSERT(animator, "PesceTonno09Script: no animator");
    StartTask(StartRun());
}

FrameTask PesceTonno09Script::StartRun() {
    co_await WaitSeconds(Random::Range(minDelay, maxDelay));
    animator->SetBool("Idle", false);
    animator->SetBool("Run", true);
}
