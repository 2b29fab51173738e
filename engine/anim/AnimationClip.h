#pragma once
// AnimationClip: keyframed tracks and named events on a time line, shared by every animator that
// plays it. A track drives one property of one object, found by a path relative to the animator's
// object ("" is that object itself, "Icon/Glow" a grandchild); the property is either a registered
// name (see AnimatedProperty.h) or a setter given with the track.
//
// Sampling: before the first key the first value, after the last key the last value; between two
// keys a linear blend for float, Vector2, Vector3 and Color, unless the earlier key is Constant
// (then it holds until the next key). Other value types (bool, sprites) always hold.
#include <algorithm>
#include <concepts>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Interpolate.h"

class GameObject;

enum class KeyMode {
    Linear,    ///< blends toward the next key
    Constant,  ///< holds this value until the next key (a step)
};

/// One key of a track.
template <typename T>
struct Keyframe {
    float time = 0;
    T value{};
    KeyMode mode = KeyMode::Linear;
};

/// A named event on a clip's time line; the animator calls the handlers registered under `name`.
struct AnimationEvent {
    float time = 0;
    std::string name;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

/// A track of any value type, as the animator sees it.
class ClipTrack {
public:
    virtual ~ClipTrack() = default;
    /// Target object, relative to the animator's object ("" = that object).
    std::string path;
    /// Registered property name; empty when the track carries its own setter.
    std::string propertyName;
    /// The track's own setter, or null when it uses a registered property.
    std::shared_ptr<const AnimatedProperty> ownProperty;

    virtual std::type_index valueType() const = 0;
    /// Time of the last key (0 without keys).
    virtual float EndTime() const = 0;
    /// Writes the value at `time` to `target`.
    virtual void Write(GameObject& target, const AnimatedProperty& property, float time) const = 0;
    /// Writes the blend, by `weight` 0…1, from `from` (a track of the same property) at `fromTime` to this at
    /// `time`.
    virtual void WriteBlend(GameObject& target, const AnimatedProperty& property, const ClipTrack& from,
                            float fromTime, float time, float weight) const = 0;
    /// True when both tracks drive the same property of the same object (so a cross-fade blends them).
    bool SameTargetAs(const ClipTrack& other) const {
        return !propertyName.empty() && propertyName == other.propertyName && path == other.path &&
               valueType() == other.valueType();
    }
};

/// Keys of one value type.
template <typename T>
class KeyframeTrack : public ClipTrack {
public:
    std::vector<Keyframe<T>> keys;  // sorted by time

    /// The track's value at `time`.
    T Sample(float time) const {
        if (keys.empty()) return T{};
        // The last key at or before `time`: of keys sharing a time, the one declared last wins.
        auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const Keyframe<T>& k) { return t < k.time; });
        if (after == keys.begin()) return keys.front().value;
        const Keyframe<T>& a = *(after - 1);
        if (after == keys.end()) return a.value;
        if constexpr (anim::kContinuous<T>) {
            if (a.mode == KeyMode::Linear) {
                const Keyframe<T>& b = *after;
                return anim::Blend(a.value, b.value, (time - a.time) / (b.time - a.time));
            }
        }
        return a.value;
    }

    std::type_index valueType() const override { return typeid(T); }
    float EndTime() const override { return keys.empty() ? 0.f : keys.back().time; }
    void Write(GameObject& target, const AnimatedProperty& property, float time) const override {
        if (keys.empty()) return;
        const T value = Sample(time);
        property.set(target, &value);
    }
    void WriteBlend(GameObject& target, const AnimatedProperty& property, const ClipTrack& from,
                    float fromTime, float time, float weight) const override {
        const auto* other = dynamic_cast<const KeyframeTrack<T>*>(&from);
        if (keys.empty() || !other || other->keys.empty()) return Write(target, property, time);
        T value;
        if constexpr (anim::kContinuous<T>)
            value = anim::Blend(other->Sample(fromTime), Sample(time), weight);
        else
            value = weight < 0.5f ? other->Sample(fromTime) : Sample(time);  // steps half way through
        property.set(target, &value);
    }
};

class AnimationClip {
public:
    explicit AnimationClip(std::string clipName = {}) : name(std::move(clipName)) {}

    std::string name;

    /// Adds a track driving the registered property `property` of the object at `path`.
    template <typename T>
    KeyframeTrack<T>& AddTrack(std::string path, std::string property, std::vector<Keyframe<T>> keys) {
        auto track = std::make_unique<KeyframeTrack<T>>();
        track->path = std::move(path);
        track->propertyName = std::move(property);
        track->keys = std::move(keys);
        return Insert(std::move(track));
    }
    /// Adds a track writing through its own `setter(GameObject&, const T&)`.
    template <typename T, typename Setter>
    requires std::invocable<Setter&, GameObject&, const T&> KeyframeTrack<T>
    &AddTrack(std::string path, Setter setter, std::vector<Keyframe<T>> keys) {
        auto track = std::make_unique<KeyframeTrack<T>>();
        track->path = std::move(path);
        track->ownProperty = AnimatedProperty::Make<T>("", std::move(setter));
        track->keys = std::move(keys);
        return Insert(std::move(track));
    }
    /// Adds an event calling the handlers named `eventName` when play crosses `time` (the reference is for
    /// setting its parameters at once: a later AddEvent may move it).
    AnimationEvent& AddEvent(float time, std::string eventName);

    /// Sets the length in seconds; without it the clip lasts until its last key or event.
    void SetLength(float seconds) { length_ = std::max(0.f, seconds); }
    /// Length in seconds.
    float Length() const;

    const std::vector<std::unique_ptr<ClipTrack>>& tracks() const { return tracks_; }
    /// Events sorted by time (events at the same time in the order added).
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    template <typename T>
    KeyframeTrack<T>& Insert(std::unique_ptr<KeyframeTrack<T>> track) {
        std::stable_sort(track->keys.begin(), track->keys.end(),
                         [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
        KeyframeTrack<T>& ref = *track;
        tracks_.push_back(std::move(track));
        return ref;
    }

    float length_ = 0;
    std::vector<std::unique_ptr<ClipTrack>> tracks_;
    std::vector<AnimationEvent> events_;
};
