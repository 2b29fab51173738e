#pragma once
// Animator: plays an AnimatorController's states on its object and the objects below it.
//
// Each frame, in the component's LateUpdate (after Update, timed calls and FrameTasks, so
// parameters set anywhere earlier in the frame count in the same frame, and before drawing):
//   1. play advances by the frame delta × `speed` × the state's speed — the scaled delta, or the
//      unscaled one in UnscaledTime mode (UI that must move while the time scale is 0);
//   2. events whose time was crossed fire, each once per crossing: also when one frame jumps over
//      several, and again on every loop; a state's events at its start time fire when it begins;
//      then the handlers of states that reached the end of their clip (OnStateEnd);
//   3. when no cross-fade is running, transitions are checked (see AnimatorController.h);
//   4. the pose is written: every track of the playing state at its time.
// A cross-fade plays both states for its duration: tracks of the same property and object blend
// linearly from the old state's value to the new one's (steps — bools, sprites — switch half way),
// tracks only one state has are written from that state; then the new state alone goes on. Values
// a state does not animate keep whatever was last written to them. Because the pose is written on
// every frame, after FrameTasks, a tween of a property the animator also drives is overridden:
// animate another property or a child object instead.
//
// Parameters: an unknown name (or a parameter of another type) logs one warning per name and
// changes nothing; getters then answer false / 0. Parameters may be set while the object is
// inactive and take effect when it is shown.
// Deactivating the object (or disabling the animator) puts it back to the entry state with the
// default parameter values, so showing it again plays from the start — unless `keepStateOnDisable`
// is set, in which case it resumes where it was. When enabled it writes its pose at once, so the
// first drawn frame already shows the animation.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

enum class AnimatorUpdateMode {
    Normal,        ///< scaled time: frozen while the time scale is 0
    UnscaledTime,  ///< real time: keeps playing at time scale 0
};

class Animator : public Component {
public:
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Multiplies every state's speed (negative counts as 0).
    float speed = 1;
    /// Keep state and parameters while the object is inactive.
    bool keepStateOnDisable = false;

    /// Uses `controller` from its entry state with default parameters; asserts that it is sound.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    /// Sets a trigger: it stays set until a transition that needs it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// True while the trigger is set and not yet consumed.
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Jumps to a state at a normalised time, ending any cross-fade; an unknown name logs a warning.
    void Play(std::string_view stateName, float normalizedTime = 0);
    /// Name of the state playing (the source while a cross-fade runs); empty without a controller.
    std::string_view currentStateName() const;
    /// Seconds played in the current state ÷ its clip length (keeps growing past 1, also for once-clips).
    float currentNormalizedTime() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    bool IsInTransition() const { return inTransition_; }
    /// The state being faded in, or empty.
    std::string_view nextStateName() const;

    using EventHandler = std::function<void(const AnimationEvent&)>;
    /// Calls `handler` for every event named `eventName`; with an `owner`, only while the owner lives.
    /// Returns an id for RemoveEventHandler.
    int OnEvent(std::string eventName, EventHandler handler, const Component* owner = nullptr);
    /// Same, for a handler that does not need the event's parameters.
    int OnEvent(std::string eventName, std::function<void()> handler, const Component* owner = nullptr);
    /// Calls `handler` each time the state named `stateName` plays to the end of its clip: once for a
    /// state played once, at the end of every loop for a looping one (an empty state lasts one second).
    /// A state left before its end does not count. With an `owner`, only while the owner lives.
    /// Returns an id for RemoveEventHandler.
    int OnStateEnd(std::string stateName, std::function<void()> handler, const Component* owner = nullptr);
    void RemoveEventHandler(int id);

    /// Advances play by `dt` seconds as one frame would (LateUpdate calls it with the frame delta).
    void Advance(float dt);
    /// Forgets the objects and properties the tracks were bound to (after the tree below changed).
    void Rebind() { bindings_.clear(); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        double time = 0;      // seconds of clip time played (grows past the length)
        double prevTime = 0;  // time before the last step
        bool fresh = true;    // the next step's window includes its start (events at the start time)
    };
    struct Binding {
        WeakRef<GameObject> target;
        std::shared_ptr<const AnimatedProperty> property;
        bool warnedTarget = false;
        bool warnedProperty = false;
    };
    struct Handler {
        int id = 0;
        std::string name;
        EventHandler fn;
        bool stateEnd = false;  // `name` is a state: called at the end of its clip, not by a clip event
        bool hasOwner = false;
        std::weak_ptr<const void> owner;
        bool removed = false;
    };

    int Parameter(std::string_view name, AnimatorParameterType type) const;
    void WarnOnce(std::string_view key, const std::string& text) const;
    void ResetToEntry();
    double StateLength(int state) const;
    double SampleTime(const Playing& p) const;
    bool Step(Playing& p, double delta);
    bool FireEvents(const AnimatorState& state, double from, double to, bool inclusive);
    bool FireEvent(const AnimationEvent& e);
    bool FireStateEnds(int stateIndex, double from, double to);
    bool CallHandlers(const AnimationEvent& e, bool stateEnd, bool& handled);
    bool ExitTimeReached(const AnimatorTransition& t) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void EvaluateTransitions();
    void StartTransition(const AnimatorTransition& t);
    void WritePose();
    void WriteTrack(const ClipTrack& track, double time);
    GameObject* Target(const ClipTrack& track, const AnimatedProperty** property);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    Playing current_;
    Playing next_;
    bool inTransition_ = false;
    double transitionElapsed_ = 0;
    double transitionDuration_ = 0;
    unsigned generation_ = 0;  // bumped by every jump, so a step notices an event handler's Play or reset
    std::unordered_map<const ClipTrack*, Binding> bindings_;
    std::vector<Handler> handlers_;
    int nextHandlerId_ = 1;
    int firing_ = 0;
    mutable std::unordered_set<std::string> warned_;
};
