/*
 * Builds a state machine's definition by appending to lists of parameters, states and transitions.
 * States are resolved from names to indices as soon as a transition or the entry state is
 * declared, so a state must be added before anything refers to it. Conditions are chained on the
 * returned transition afterwards and keep their parameter as a plain name, so nothing checks them
 * until Problems walks the finished lists. Nothing here removes or reorders entries, which keeps
 * the stored indices valid.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Assert.h"

// The shared end of the typed Add functions. FindParameter compares names only, so a name must be
// unique across all types: a bool and a float cannot share one.
AnimatorController& AnimatorController::AddParameter(AnimatorParameter p) {
    GIOSTRA_ASSERT(FindParameter(p.name) < 0, "an animator parameter is declared twice");
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
    p.defaultBool = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter({std::move(name), AnimatorParameterType::Trigger});
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
    p.defaultInt = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
    p.defaultFloat = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                            bool loop, float speed) {
    GIOSTRA_ASSERT(FindState(name) < 0, "an animator state is declared twice");
    states_.push_back({std::move(name), std::move(clip), loop, speed});
    return states_.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    const int f = FindState(from);
    const int t = FindState(to);
    GIOSTRA_ASSERT(f >= 0 && t >= 0, "a transition names a state that was not added");
    AnimatorTransition tr;
    tr.from = f;
    tr.to = t;
    transitions_.push_back(std::move(tr));
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    const int t = FindState(to);
    GIOSTRA_ASSERT(t >= 0, "a transition names a state that was not added");
    // The from field keeps its default, kAnyState, which is how readers tell this transition from
    // one that leaves a particular state.
    AnimatorTransition tr;
    tr.to = t;
    transitions_.push_back(std::move(tr));
    return transitions_.back();
}

void AnimatorController::SetEntryState(std::string_view name) {
    const int s = FindState(name);
    GIOSTRA_ASSERT(s >= 0, "the entry state was not added");
    entryState_ = s;
}

// A linear scan; the index is the position in declaration order, which is what transitions and the
// entry state store.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Collects every mistake instead of stopping at the first, and changes nothing.
std::vector<std::string> AnimatorController::Problems() const {
    using Mode = AnimatorConditionMode;
    using Type = AnimatorParameterType;
    std::vector<std::string> problems;
    for (const auto& t : transitions_) {
        // kAnyState is -1 and no index, so it is tested before states_ is read. The other indices
        // are used unchecked, relying on the asserts made when the transition was added.
        const std::string label =
            (t.from == AnimatorTransition::kAnyState ? std::string("Any State") : states_[t.from].name) +
            " -> " + states_[t.to].name;
        // With neither, nothing would hold the transition back and it would be taken the first
        // time it is checked.
        if (!t.hasExitTime && t.conditions.empty())
            problems.push_back(label + ": no condition and no exit time");
        for (const auto& c : t.conditions) {
            const int p = FindParameter(c.parameter);
            if (p < 0) {
                problems.push_back(label + ": unknown parameter \"" + c.parameter + "\"");
                // Without a declaration there is no type to compare, and p is no valid index.
                continue;
            }
            const Type type = parameters_[p].type;
            // The last branch covers Equals and NotEqual, which take ints only. Greater on an int
            // fits, for example, while Equals on a float is reported.
            const bool fits = (c.mode == Mode::If || c.mode == Mode::IfNot) ? type == Type::Bool
                              : c.mode == Mode::Trigger                     ? type == Type::Trigger
                              : (c.mode == Mode::Greater || c.mode == Mode::Less)
                                  ? (type == Type::Float || type == Type::Int)
                                  : type == Type::Int;
            if (!fits)
                problems.push_back(label + ": condition does not fit the type of \"" + c.parameter + "\"");
        }
    }
    return problems;
}
