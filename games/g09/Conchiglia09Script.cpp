/*
 * Plays the shell's opening as one frame task started by Start: a wait, the turn of the upper
 * half, the pearl's rise, then the swap of the two pearl objects. The phases run strictly one
 * after another, and each eases its elapsed share through its own replaceable curve.
 */
#include "games/g09/Conchiglia09Script.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

float EaseInOut09(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Smoothstep: a quarter of the time gives about 0.16 of the way, half gives 0.5.
    return t * t * (3 - 2 * t);
}

void Conchiglia09Script::Start() {
    GIOSTRA_ASSERT(imgPerlaTemp && imgPerla && conchigliaSuperiore, "Conchiglia09Script: not wired");
    StartTask(Open());
}

FrameTask Conchiglia09Script::Open() {
    co_await WaitSeconds(2.0f);
    const Vector3 closed(-12, 0, 0), open(85, 0, 0);
    constexpr float kTurn = 2.5f, kRise = 2.0f;
    // Summed frame deltas fall a hair short of whole durations; that must not add a frame.
    constexpr float kSlack = 1e-4f;
    for (float elapsed = 0; elapsed + kSlack < kTurn; elapsed += Time::deltaTime) {
        const float t = std::clamp(easingCurveRotation(elapsed / kTurn), 0.0f, 1.0f);
        conchigliaSuperiore->transform().localRotation = math::Euler(closed + (open - closed) * t);
        co_await NextFrame();
    }
    // The loop ends before it draws the full turn, so the end angle is set here exactly.
    conchigliaSuperiore->transform().localRotation = math::Euler(open);
    for (float elapsed = 0; elapsed + kSlack < kRise; elapsed += Time::deltaTime) {
        const float t = std::clamp(easingCurvePosition(elapsed / kRise), 0.0f, 1.0f);
        imgPerlaTemp->transform().SetPosition(startPoint + (endPoint - startPoint) * t);
        co_await NextFrame();
    }
    imgPerlaTemp->transform().SetPosition(endPoint);
    imgPerlaTemp->SetActive(false);
    imgPerla->SetActive(true);
}
