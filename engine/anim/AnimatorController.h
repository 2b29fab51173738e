#pragma once
// AnimatorController: the shared definition of a state machine — named parameters with their
// defaults, states that each play a clip, and the transitions between them. Animators read it and
// keep their own parameter values and play position; a controller is built once by a scene builder
// and shared (std::shared_ptr<const AnimatorController>) by every animator that uses it.
//
// Transitions are checked once per animator step, when no cross-fade is running: first every
// any-state transition, then the current state's own, each list in declaration order; the first
// whose conditions all hold (and whose exit time, if any, has been reached) is taken, and the
// triggers among its conditions are consumed. An any-state transition does not lead back into the
// state already playing unless `canTransitionToSelf` is set (it would restart that state on every
// step while its condition holds).
//
// A button that unfolds when "BtnOpen" is set and folds away on "BtnClose":
//   auto open = std::make_shared<AnimationClip>("Open");
//   open->AddTrack<Vector3>("", animprop::kLocalScale, {{0, Vector3(0)}, {0.25f, Vector3(1)}});
//   open->AddEvent(0.25f, "AnimationEnd");
//   auto close = std::make_shared<AnimationClip>("Close");
//   close->AddTrack<Vector3>("", animprop::kLocalScale, {{0, Vector3(1)}, {0.2f, Vector3(0)}});
//   auto c = std::make_shared<AnimatorController>();
//   c->AddBool("BtnOpen").AddBool("BtnClose");
//   c->AddState("Closed", nullptr);
//   c->AddState("Open", open);
//   c->AddState("Close", close);
//   c->AddAnyStateTransition("Open").If("BtnOpen").IfNot("BtnClose");
//   c->AddAnyStateTransition("Close").If("BtnClose").IfNot("BtnOpen");
//   button->AddComponent<Animator>()->SetController(c);
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A parameter declaration and its default value.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,        ///< bool is true
    IfNot,     ///< bool is false
    Trigger,   ///< trigger is set (and gets consumed)
    Greater,   ///< float or int > threshold
    Less,      ///< float or int < threshold
    Equals,    ///< int == threshold
    NotEqual,  ///< int != threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

/// A state: a clip played once (holding its last frame) or looped, at a speed.
struct AnimatorState {
    std::string name;
    /// May be null: an empty state writes nothing and counts as one second long.
    std::shared_ptr<const AnimationClip> clip;
    bool loop = false;
    float speed = 1;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    /// When set, the transition waits until the source state's normalised time reaches `exitTime`
    /// (for looping states and an exit time below 1: that point of every loop).
    bool hasExitTime = false;
    float exitTime = 1;
    /// Seconds of cross-fade (0: an immediate switch).
    float duration = 0;
    /// Any-state transitions only: may restart the state that is already playing.
    bool canTransitionToSelf = false;

    /// Requires the bool `parameter` to be true.
    AnimatorTransition& If(std::string parameter) {
        return Add(AnimatorConditionMode::If, std::move(parameter), 0);
    }
    /// Requires the bool `parameter` to be false.
    AnimatorTransition& IfNot(std::string parameter) {
        return Add(AnimatorConditionMode::IfNot, std::move(parameter), 0);
    }
    /// Requires the trigger `parameter`; taking the transition resets it.
    AnimatorTransition& OnTrigger(std::string parameter) {
        return Add(AnimatorConditionMode::Trigger, std::move(parameter), 0);
    }
    /// Requires the float or int `parameter` to be above `value`.
    AnimatorTransition& Greater(std::string parameter, float value) {
        return Add(AnimatorConditionMode::Greater, std::move(parameter), value);
    }
    /// Requires the float or int `parameter` to be below `value`.
    AnimatorTransition& Less(std::string parameter, float value) {
        return Add(AnimatorConditionMode::Less, std::move(parameter), value);
    }
    /// Requires the int `parameter` to equal `value`.
    AnimatorTransition& Equals(std::string parameter, int value) {
        return Add(AnimatorConditionMode::Equals, std::move(parameter), static_cast<float>(value));
    }
    /// Requires the int `parameter` to differ from `value`.
    AnimatorTransition& NotEqual(std::string parameter, int value) {
        return Add(AnimatorConditionMode::NotEqual, std::move(parameter), static_cast<float>(value));
    }
    /// Waits for the source state's normalised time `normalizedTime`.
    AnimatorTransition& ExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    /// Cross-fades over `seconds`.
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
    /// Lets an any-state transition restart the state that is playing.
    AnimatorTransition& ToSelf(bool allowed = true) {
        canTransitionToSelf = allowed;
        return *this;
    }

private:
    AnimatorTransition& Add(AnimatorConditionMode mode, std::string parameter, float threshold) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
};

class AnimatorController {
public:
    /// Declares a bool parameter.
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    /// Declares a trigger: set by SetTrigger, cleared by the transition that uses it or ResetTrigger.
    AnimatorController& AddTrigger(std::string name);
    /// Declares an int parameter.
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    /// Declares a float parameter.
    AnimatorController& AddFloat(std::string name, float defaultValue = 0);

    /// Adds a state; the first state added is the entry state unless SetEntryState says otherwise.
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, bool loop = false,
                            float speed = 1);
    /// Adds a transition between two states (by name); chain conditions on the result.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    /// Adds a transition from whatever state is playing.
    AnimatorTransition& AddAnyStateTransition(std::string_view to);
    /// The state an animator plays when it starts or is reset.
    void SetEntryState(std::string_view name);

    /// Index of a state, or -1.
    int FindState(std::string_view name) const;
    /// Index of a parameter, or -1.
    int FindParameter(std::string_view name) const;
    int entryState() const { return entryState_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

    /// Declaration mistakes (unknown or mistyped condition parameters, transitions that could never
    /// wait for anything), one line each; empty when the controller is sound.
    std::vector<std::string> Problems() const;

private:
    AnimatorController& AddParameter(AnimatorParameter p);

    std::vector<AnimatorParameter> parameters_;
    // Deques: builders hold references to states and transitions while they add more.
    std::deque<AnimatorState> states_;
    std::deque<AnimatorTransition> transitions_;
    int entryState_ = 0;
};
