/*
 * Keeps a clip's events in time order on insertion, so that the length can be read from the last
 * event and the last key of each track.
 */
#include "engine/anim/AnimationClip.h"

AnimationEvent& AnimationClip::AddEvent(float time, std::string eventName) {
    AnimationEvent e;
    e.time = std::max(0.f, time);
    e.name = std::move(eventName);
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& other) { return t < other.time; });
    return *events_.insert(at, std::move(e));
}

float AnimationClip::Length() const {
    // An explicit length wins even when keys or events lie beyond it.
    if (length_ > 0) return length_;
    float end = 0;
    for (const auto& t : tracks_) end = std::max(end, t->EndTime());
    if (!events_.empty()) end = std::max(end, events_.back().time);
    return end;
}
