/*
 * Runs the state machine behind an Animator. Advance steps the current state, and during a
 * cross-fade the incoming one too, then looks for a transition and writes the pose. Step moves a
 * state's clock and fires what the move crossed; handlers run in the middle of this and may jump,
 * reset or disable the animator, so a false result travels up from CallHandlers to Advance, which
 * drops the rest of the step. Parameter values live in values_, parallel to the controller's
 * parameter list, so one index serves both. Tracks reach their objects and properties through
 * bindings_, a cache filled on first use by Target.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
// Sums of frame deltas carry rounding error: an exit time reached after exactly N frames must count.
constexpr double kEpsilon = 1e-6;
// A looping clip far shorter than a frame must not turn one step into an endless event loop.
constexpr long long kMaxLoopsPerStep = 1000;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enum.
    return "?";
}
}  // namespace

// The order counts: ResetToEntry reads parameters and the entry state from controller_, so the new
// controller must be in place before it runs.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller) {
        const auto problems = controller->Problems();
        GIOSTRA_ASSERT(problems.empty(),
                       problems.empty() ? std::string_view{} : std::string_view(problems.front()));
    }
    controller_ = std::move(controller);
    // Bindings are keyed by track address. Entries of the former controller have to go, since a
    // new track could be given the address of a freed one and inherit its target.
    bindings_.clear();
    ResetToEntry();
    if (isActiveAndEnabled()) WritePose();
}

// Rebuilds values_ in the order of the controller's parameters, which is what makes an index from
// FindParameter valid for it. Values set before are lost along with the play position; event
// handlers and bindings stay.
void Animator::ResetToEntry() {
    values_.clear();
    if (controller_)
        for (const auto& p : controller_->parameters())
            values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    current_ = Playing{};
    current_.state = controller_ && !controller_->states().empty() ? controller_->entryState() : -1;
    next_ = Playing{};
    inTransition_ = false;
    transitionElapsed_ = transitionDuration_ = 0;
    ++generation_;
}

// The key, not the text, decides what counts as a repeat. Callers prefix it with "parameter ",
// "state " or "event ", so a state and a parameter of the same name each get their own warning.
void Animator::WarnOnce(std::string_view key, const std::string& text) const {
    if (!warned_.insert(std::string(key)).second) return;
    const GameObject* o = gameObject();
    LogWarning("Animator on \"" + (o ? o->Path() : std::string("?")) + "\": " + text);
}

// Turns a name into an index for values_, or -1 when the name is unknown, the type differs or no
// controller is set; the setters and getters test for that before indexing. The warning key leaves
// out the type, so asking for one name under two wrong types logs once.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index >= 0 && controller_->parameters()[index].type == type) return index;
    WarnOnce(std::string("parameter ") + std::string(name),
             std::string("no ") + TypeName(type) + " parameter named \"" + std::string(name) + "\"");
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) values_[i].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i].b;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, AnimatorParameterType::Int); i >= 0) values_[i].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[i].i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0) values_[i].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i].f : 0.f;
}
// Triggers share the bool slot of Value. Setting one twice before a transition takes it counts as
// once.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[i].b = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Trigger);
    return i >= 0 && values_[i].b;
}
// Does not go through Parameter, so a parameter of whatever type counts and WarnOnce is not called
// for a missing one.
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// In a 4 second clip a normalizedTime of 0.5 starts at 2 seconds; negative values count as 0. The
// new Playing is fresh, so the next step also fires events lying exactly at the start time.
// Bumping generation_ stops a step that is calling handlers at this moment.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        WarnOnce(std::string("state ") + std::string(stateName),
                 "no state named \"" + std::string(stateName) + "\"");
        return;
    }
    current_ = Playing{};
    current_.state = s;
    current_.time = current_.prevTime = std::max(0.0, static_cast<double>(normalizedTime)) * StateLength(s);
    inTransition_ = false;
    ++generation_;
}

// The view points into the controller's state, so copy the name if it must outlive the controller.
std::string_view Animator::currentStateName() const {
    return current_.state >= 0 ? std::string_view(controller_->states()[current_.state].name)
                               : std::string_view{};
}

std::string_view Animator::nextStateName() const {
    return inTransition_ ? std::string_view(controller_->states()[next_.state].name) : std::string_view{};
}

float Animator::currentNormalizedTime() const {
    return current_.state >= 0 ? static_cast<float>(current_.time / StateLength(current_.state)) : 0.f;
}

// Length for normalised times, exit times and state ends. It is above 0 even without a clip or
// with an empty one (1 second then), so callers may divide by it.
double Animator::StateLength(int state) const {
    const auto& clip = controller_->states()[state].clip;
    const float length = clip ? clip->Length() : 0.f;
    return length > 0 ? length : 1.0;
}

// Folds the ever growing play time into the clip: with a length of 2, time 5 samples at 1 in a
// looping state and at 2, the last pose, otherwise.
double Animator::SampleTime(const Playing& p) const {
    const AnimatorState& s = controller_->states()[p.state];
    const double length = s.clip ? s.clip->Length() : 0.0;
    if (length <= 0) return 0;
    return s.loop ? std::fmod(p.time, length) : std::min(p.time, length);
}

// The owner is held as a weak token, so registering does not keep it alive; CallHandlers skips the
// entry once the token has expired.
int Animator::OnEvent(std::string eventName, EventHandler handler, const Component* owner) {
    Handler h;
    h.id = nextHandlerId_++;
    h.name = std::move(eventName);
    h.fn = std::move(handler);
    if (owner) {
        h.hasOwner = true;
        h.owner = owner->AliveToken();
    }
    handlers_.push_back(std::move(h));
    return handlers_.back().id;
}

int Animator::OnEvent(std::string eventName, std::function<void()> handler, const Component* owner) {
    return OnEvent(std::move(eventName),
                   EventHandler([h = std::move(handler)](const AnimationEvent&) { h(); }), owner);
}

// While CallHandlers is running, erasing would shift the entries under its index loop. The mark
// silences the handler at once, and the outermost CallHandlers erases it when firing_ is back to
// 0.
void Animator::RemoveEventHandler(int id) {
    for (auto& h : handlers_)
        if (h.id == id) h.removed = true;
    if (firing_ == 0) std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
}

int Animator::OnStateEnd(std::string stateName, std::function<void()> handler, const Component* owner) {
    const int id = OnEvent(std::move(stateName), std::move(handler), owner);
    // OnEvent has just appended the entry, so back() is the right one. The flag keeps it from
    // answering a clip event that happens to share the state's name.
    handlers_.back().stateEnd = true;
    return id;
}

// Returns false when a handler made the running step stale. `handled` is only ever raised here, so
// the caller must start it at false; removed handlers and those with a dead owner do not raise it.
bool Animator::CallHandlers(const AnimationEvent& e, bool stateEnd, bool& handled) {
    const unsigned generation = generation_;
    bool goOn = true;
    ++firing_;
    // Handlers added by a handler wait for the next event; the vector may grow, so call a copy.
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
        const Handler& entry = handlers_[i];
        if (entry.removed || entry.stateEnd != stateEnd || entry.name != e.name) continue;
        if (entry.hasOwner && entry.owner.expired()) continue;
        handled = true;
        EventHandler fn = entry.fn;
        fn(e);
        if (generation != generation_ || !isActiveAndEnabled()) {
            goOn = false;  // the handler jumped, reset or switched us off: the rest of this step is stale
            break;
        }
    }
    if (--firing_ == 0) std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
    return goOn;
}

bool Animator::FireEvent(const AnimationEvent& e) {
    bool handled = false;
    const bool goOn = CallHandlers(e, false, handled);
    if (!handled) WarnOnce("event " + e.name, "no handler for the animation event \"" + e.name + "\"");
    return goOn;
}

// Fires for ends within (from, to], shifted by kEpsilon on both sides so that neighbouring steps
// agree on which of them owns an end.
bool Animator::FireStateEnds(int stateIndex, double from, double to) {
    const AnimatorState& state = controller_->states()[stateIndex];
    bool any = false;
    for (const Handler& h : handlers_) any = any || (h.stateEnd && !h.removed && h.name == state.name);
    if (!any) return true;
    const double length = StateLength(stateIndex);
    AnimationEvent end;
    end.time = static_cast<float>(length);
    end.name = state.name;
    bool handled = false;
    // With length 1, a step from 0.98 to 0.9999995 fires. The next step starts within kEpsilon of
    // the end and does not fire again, though the time goes on growing.
    if (!state.loop) {
        // Summed frame deltas fall a hair short of the length: the frame that gets there counts.
        if (from + kEpsilon < length && to + kEpsilon >= length) return CallHandlers(end, true, handled);
        return true;
    }
    // Loop ends are counted from 1: with length 1, a step from 0.9 to 2.1 gives first 1 and last
    // 2, so two calls.
    long long first = static_cast<long long>(std::floor((from + kEpsilon) / length)) + 1;
    const long long last = static_cast<long long>(std::floor((to + kEpsilon) / length));
    // When the cap applies, the latest loops are kept: with last at 5000 the calls begin at 4000.
    first = std::max(first, last - kMaxLoopsPerStep);
    for (long long loop = first; loop <= last; ++loop)
        if (!CallHandlers(end, true, handled)) return false;
    return true;
}

// The window is open at `from`, because the step before already fired what lay there; only a
// state's first step includes it.
bool Animator::FireEvents(const AnimatorState& state, double from, double to, bool inclusive) {
    if (!state.clip || state.clip->events().empty()) return true;
    const auto& events = state.clip->events();
    const double length = state.clip->Length();
    auto crossed = [&](double at) { return (inclusive ? at >= from : at > from) && at <= to; };
    if (!state.loop || length <= 0) {
        for (const auto& e : events) {
            if (e.time > length) break;  // beyond an explicit length: never reached
            if (crossed(e.time) && !FireEvent(e)) return false;
        }
        return true;
    }
    // Every loop the window covers, in time order; the same computation of `at` on both sides of a
    // frame boundary puts each crossing in exactly one step.
    long long first = static_cast<long long>(std::floor(from / length));
    const long long last = static_cast<long long>(std::floor(to / length));
    first = std::max(first, last - kMaxLoopsPerStep);
    // With length 2 and an event at 0.5, a step from 1.8 to 4.6 covers loops 0 to 2. The event
    // falls at 0.5, 2.5 and 4.5, and the last two fire.
    for (long long loop = first; loop <= last; ++loop)
        for (const auto& e : events) {
            if (e.time > length) break;
            if (crossed(static_cast<double>(loop) * length + e.time) && !FireEvent(e)) return false;
        }
    return true;
}

// The clock moves before the handlers run, so they see the new time. `p` may be current_, which a
// handler's Play overwrites; the && then keeps FireStateEnds from reading the state jumped to. A
// negative state speed counts as 0, so time does not run backwards.
bool Animator::Step(Playing& p, double delta) {
    const AnimatorState& s = controller_->states()[p.state];
    const double from = p.time;
    const bool inclusive = p.fresh;
    p.prevTime = from;
    p.time = from + delta * std::max(0.f, s.speed);
    p.fresh = false;
    return FireEvents(s, from, p.time, inclusive) && FireStateEnds(p.state, from, p.time);
}

bool Animator::ExitTimeReached(const AnimatorTransition& t) const {
    const double length = StateLength(current_.state);
    const double now = current_.time / length;
    const double before = current_.prevTime / length;
    const double exit = t.exitTime;
    // From 1 upwards the exit time counts total plays, also in a looping state: 2.5 is the middle
    // of the third play, and from there on it stays reached.
    if (!controller_->states()[current_.state].loop || exit >= 1) return now + kEpsilon >= exit;
    // A looping state offers the exit point on every loop: from there to the end of that loop, and
    // also when one step jumps over it into the next loop.
    if (now - std::floor(now) + kEpsilon >= exit) return true;
    // With exit 0.75, a step from 0.5 to 1.1 gives 0.75 and counts as reached; a step from 0.8 to
    // 1.1 gives 1.75 and does not.
    const double nextPoint = std::floor(before - exit) + 1 + exit;  // first loop point after `before`
    return nextPoint <= now + kEpsilon;
}

// Every condition must hold, and an empty list holds. Triggers are only read here, so one stays
// set when another condition of the same transition fails.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    using Mode = AnimatorConditionMode;
    for (const auto& c : t.conditions) {
        const int i = controller_->FindParameter(c.parameter);
        if (i < 0) return false;
        const Value& v = values_[i];
        const bool isInt = controller_->parameters()[i].type == AnimatorParameterType::Int;
        const double number = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
        bool holds = false;
        switch (c.mode) {
            case Mode::If:
            case Mode::Trigger:
                holds = v.b;
                break;
            case Mode::IfNot:
                holds = !v.b;
                break;
            case Mode::Greater:
                holds = number > c.threshold;
                break;
            case Mode::Less:
                holds = number < c.threshold;
                break;
            case Mode::Equals:
                // The threshold is cut toward zero: 2.9 tests for 2.
                holds = v.i == static_cast<int>(c.threshold);
                break;
            case Mode::NotEqual:
                holds = v.i != static_cast<int>(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Transitions from any state are tried first, then those of the current state, each group in the
// controller's order. The first match is taken and ends the search, so one call starts at most one
// transition.
void Animator::EvaluateTransitions() {
    const auto& all = controller_->transitions();
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& t : all) {
            const bool any = t.from == AnimatorTransition::kAnyState;
            if (pass == 0 ? !any : t.from != current_.state) continue;
            // Without this check, a condition that stays true would restart the state on every
            // step.
            if (any && t.to == current_.state && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && !ExitTimeReached(t)) continue;
            if (!ConditionsHold(t)) continue;
            StartTransition(t);
            return;
        }
}

// Triggers are consumed only now that the transition is taken. ConditionsHold has already refused
// unknown parameter names, so the index is valid.
void Animator::StartTransition(const AnimatorTransition& t) {
    for (const auto& c : t.conditions)
        if (c.mode == AnimatorConditionMode::Trigger)
            values_[controller_->FindParameter(c.parameter)].b = false;
    Playing target;
    target.state = t.to;
    ++generation_;
    // A cut switches at once. It also means that transitionDuration_ is above 0 in every
    // cross-fade, which WritePose relies on when it divides by it.
    if (t.duration <= 0) {
        current_ = target;
        inTransition_ = false;
        return;
    }
    // The old state remains current_ and keeps playing until the fade is over. The new one starts
    // at time 0, and its events there fire on the next step.
    next_ = target;
    inTransition_ = true;
    transitionElapsed_ = 0;
    transitionDuration_ = t.duration;
}

void Animator::Advance(float dt) {
    if (!controller_ || current_.state < 0 || !isActiveAndEnabled()) return;
    const auto keep = controller_;  // a handler may swap the controller while its clips are in use
    // A delta of 0 still goes through Step, so a fresh state fires its events at the start time
    // even while time stands still.
    const double delta = dt > 0 ? static_cast<double>(dt) * std::max(0.f, speed) : 0.0;
    bool goOn = Step(current_, delta);
    if (goOn && inTransition_) {
        goOn = Step(next_, delta);
        transitionElapsed_ += delta;
        // The new state takes over with the time it has played during the fade, and its own
        // transitions are checked in this same step.
        if (goOn && transitionElapsed_ + kEpsilon >= transitionDuration_) {
            current_ = next_;
            inTransition_ = false;
        }
    }
    if (goOn && !inTransition_) EvaluateTransitions();
    // Checked again because a handler may have disabled the animator or replaced the controller. A
    // step cut short by Play still writes the pose of the state jumped to.
    if (isActiveAndEnabled() && controller_ && current_.state >= 0) WritePose();
}

// Finds the object and property of a track, and sets `property` only when it returns an object. A
// missing object is searched for again on each call, so one added later is picked up, but the
// warning is logged once per binding.
GameObject* Animator::Target(const ClipTrack& track, const AnimatedProperty** property) {
    Binding& b = bindings_[&track];
    auto label = [&track] {
        return track.propertyName.empty() ? std::string("a track") : "\"" + track.propertyName + "\"";
    };
    GameObject* target = b.target.Get();
    if (!target) {
        target = track.path.empty() ? gameObject() : gameObject()->Find(track.path);
        if (!target) {
            if (!b.warnedTarget)
                LogWarning("Animator on \"" + gameObject()->Path() + "\": no object at \"" + track.path +
                           "\" for " + label());
            b.warnedTarget = true;
            return nullptr;
        }
        b.target = target;
    }
    // No type check is needed: AddTrack makes this property with the track's own value type.
    if (track.ownProperty) {
        *property = track.ownProperty.get();
        return target;
    }
    if (!b.property) {
        auto found = AnimationProperties::Find(track.propertyName);
        // The track hands its value to the setter by address, so a property of another type must
        // be refused here.
        if (!found || found->type != track.valueType()) {
            if (!b.warnedProperty)
                LogWarning("Animator on \"" + gameObject()->Path() + "\": " +
                           (found ? "the track's values do not fit the property " + label()
                                  : "no animated property named " + label()));
            b.warnedProperty = true;
            return nullptr;
        }
        b.property = std::move(found);
    }
    *property = b.property.get();
    return target;
}

void Animator::WriteTrack(const ClipTrack& track, double time) {
    const AnimatedProperty* property = nullptr;
    if (GameObject* target = Target(track, &property))
        track.Write(*target, *property, static_cast<float>(time));
}

void Animator::WritePose() {
    // Keeps the clips and tracks alive should a setter replace the controller during the writes.
    const auto keep = controller_;
    const AnimationClip* from = keep->states()[current_.state].clip.get();
    if (!inTransition_) {
        if (from)
            for (const auto& track : from->tracks()) WriteTrack(*track, SampleTime(current_));
        return;
    }
    const AnimationClip* to = keep->states()[next_.state].clip.get();
    // Tracks with their own setter have no property name and so never match. During a fade both
    // states write theirs, the new state last.
    auto match = [](const AnimationClip* clip, const ClipTrack& track) -> const ClipTrack* {
        if (clip)
            for (const auto& other : clip->tracks())
                if (other->SameTargetAs(track)) return other.get();
        return nullptr;
    };
    // For example, 0.1 seconds into a fade of 0.4 gives 0.25, a quarter of the way to the new
    // state.
    const float weight = static_cast<float>(std::clamp(transitionElapsed_ / transitionDuration_, 0.0, 1.0));
    const double fromTime = SampleTime(current_);
    const double toTime = SampleTime(next_);
    if (from)
        for (const auto& track : from->tracks())
            if (!match(to, *track)) WriteTrack(*track, fromTime);
    if (to)
        for (const auto& track : to->tracks()) {
            const ClipTrack* source = match(from, *track);
            if (!source) {
                WriteTrack(*track, toTime);
                continue;
            }
            const AnimatedProperty* property = nullptr;
            if (GameObject* target = Target(*track, &property))
                track->WriteBlend(*target, *property, *source, static_cast<float>(fromTime),
                                  static_cast<float>(toTime), weight);
        }
}

void Animator::OnEnable() {
    if (controller_ && current_.state >= 0) WritePose();
}

// Resetting here rather than in OnEnable lets parameters set while the object is inactive survive
// until it is shown.
void Animator::OnDisable() {
    if (!keepStateOnDisable) ResetToEntry();
}

void Animator::LateUpdate() {
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}
