#include "engine/platform/HeadlessLoop.h"

#include <cmath>

#include "engine/core/Engine.h"

void HeadlessLoop::RunFrames(long long count) {
    for (long long i = 0; i < count; ++i) {
        if (beforeFrame) beforeFrame();
        Engine::Tick(static_cast<float>(frameStep));
    }
}

long long HeadlessLoop::RunFor(double seconds) {
    if (seconds <= 0) return 0;
    // A hair of slack so 1.0 s at 60 fps is 60 frames, not 61, despite the float step.
    const long long frames = static_cast<long long>(std::ceil(seconds / frameStep - 1e-9));
    RunFrames(frames);
    return frames;
}
