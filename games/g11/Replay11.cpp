/*
 * Runs a recorded play again on a fresh field and works out its points, or refuses the log with a
 * reason. The text overload parses and passes the steps on; the other overload checks the opening,
 * then applies each step to the field in the log's order. A counter listening to the field gathers
 * the points, while the work done and the play's times are held against the limits. Results are
 * complete only when the log has reached its end step.
 */
#include "games/g11/Replay11.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using play11::Step;
using play11::StepKind;

namespace {

/// The points display and the multiplier, as the snake and the play manager keep them.
class Counter final : public SnakeObserver11, public PickUpObserver11 {
public:
    // The rules are held by reference and must outlive the counter.
    explicit Counter(const SnakeRules11& rules) : rules_(rules) {}
    int points = 0;
    bool bonus = false;

    void OnCoinEaten(const PickUp11&) override { Add(rules_.pointsCoin); }
    void OnHit(const char*, Vector3) override { Add(rules_.pointsDamage); }
    void OnBonusTaken(const PickUp11&) override { bonus = true; }

private:
    // Limited after each event, not once at the end, so the order counts: from 20 points, a hit of
    // −50 gives 0 and a fruit of 100 then gives 100, where a plain sum would give 70. The sum is
    // made in 64 bits so that it cannot overflow before the clamp.
    void Add(int p) { points = static_cast<int>(std::clamp<int64_t>(int64_t{points} + p, 0, kMaximumScoreAllowed11)); }
    const SnakeRules11& rules_;
};

/// The cells the pick-up area spans on one axis, farthest from the centre.
int Reach(float min, float max) {
    // Five cells make one world unit, and both ends round towards the centre: a range from −1.7 to
    // 1.5 covers cells −8 to 7, so the reach is 8.
    const int hi = static_cast<int>(std::floor(max * 5));
    const int lo = static_cast<int>(std::ceil(min * 5));
    return std::max(std::abs(hi), std::abs(lo));
}

}  // namespace

ReplayResult11 Replay11(uint32_t seed, const std::vector<Step>& steps, const ReplayLimits11& limits,
                        const SnakeRules11& rules) {
    ReplayResult11 result;
    // Every refusal goes through here, so a refused log carries no points, even those gathered
    // before the fault was found. The counts of work, steps and turns stay as they were.
    auto stop = [&](ReplayOutcome11 outcome, std::string reason) {
        result.outcome = outcome;
        result.reason = std::move(reason);
        result.fieldPoints = result.extraPoints = result.points = 0;
        result.multiplied = false;
        return result;
    };
    if (steps.size() < 2 || steps[0].kind != StepKind::Walls)
        return stop(ReplayOutcome11::Malformed, "the log does not begin with the field's size");
    const Walls11 walls{steps[0].a, steps[0].b};
    const FieldConfig11& area = rules.field;
    // The walls must lie beyond the farthest pick-up cell: with a reach of 8, a distance of 8 is
    // refused and 9 passes. This also refuses zero and negative sizes, as a reach is never below
    // zero.
    if (walls.x <= Reach(area.minX, area.maxX) || walls.y <= Reach(area.minY, area.maxY) ||
        walls.x > limits.maxWall || walls.y > limits.maxWall)
        return stop(ReplayOutcome11::Illegal, "a field the game never makes");
    if (steps[1].kind != StepKind::PickUps)
        return stop(ReplayOutcome11::Illegal, "the play does not open with its first fruit");

    // Seed, walls and observers are in place before the snake and the first pick-ups, because the
    // seed decides where things land and the counter must hear every event.
    SnakeField11 field;
    field.config = area;
    field.config.walls = walls;
    field.UseSeed(seed);
    field.logs = false;
    Counter counter(rules);
    field.SetSnakeObserver(&counter);
    field.SetPickUpObserver(&counter);
    field.InitPlayer(rules.start);

    // Counts work against the budget and asks the caller's clock only after about 64 more units,
    // not at each step. False means that the replay must stop.
    int64_t nextTimeCheck = 64;
    auto spend = [&](int64_t units) {
        result.work += units;
        if (result.work > limits.maxWork) return false;
        if (limits.outOfTime && result.work >= nextTimeCheck) {
            nextTimeCheck = result.work + 64;
            if (limits.outOfTime()) return false;
        }
        return true;
    };
    // The step timer restarts its count at the start and at every turn; a timed step checks the
    // steps since then against the clock.
    int64_t lastMs = 0, resetMs = 0, stepsSinceReset = 0;
    // Returns the reason for a refusal, or null when the time fits. With 200 ms a step and 100 ms
    // of slack, five steps since the last turn need at least 900 ms. Runs of steps carry no time
    // themselves, so they are checked at the next timed step; the end is timed and required, so no
    // run escapes the check.
    auto timed = [&](int64_t ms) -> const char* {
        if (ms < lastMs) return "a time earlier than the one before";
        lastMs = ms;
        if (stepsSinceReset * rules.stepMs > ms - resetMs + limits.stepSlackMs)
            return "more steps than the step timer makes in the time";
        return nullptr;
    };
    bool bonusLaid = false, ended = false;

    // Starts at 1, since the walls were taken above; the first pick-ups are laid inside the loop.
    for (size_t i = 1; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (ended) return stop(ReplayOutcome11::Malformed, "a step after the end");
        switch (step.kind) {
            case StepKind::Walls:
                return stop(ReplayOutcome11::Illegal, "the field's size given twice");
            case StepKind::PickUps:
                if (i != 1) return stop(ReplayOutcome11::Illegal, "a fruit set the game does not lay");
                if (!spend(1)) return stop(ReplayOutcome11::OverBudget, "too much work");
                field.InstatiatePichUp(true);
                break;
            case StepKind::Steps:
                // A run longer than the budget left is refused before it runs.
                if (result.work + step.a > limits.maxWork) return stop(ReplayOutcome11::OverBudget, "too many steps");
                for (int32_t k = 0; k < step.a; ++k) {
                    // The budget for the whole run was checked above; spending unit by unit keeps
                    // the caller's clock consulted during a long run.
                    if (!spend(1)) return stop(ReplayOutcome11::OverBudget, "too many steps");
                    field.Move();
                    ++stepsSinceReset;
                    ++result.steps;
                }
                break;
            case StepKind::Turn: {
                if (!spend(1)) return stop(ReplayOutcome11::OverBudget, "too many turns");
                // Checked before the reset below, so the steps made since the previous turn are
                // measured against that turn's time.
                if (const char* wrong = timed(step.ms)) return stop(ReplayOutcome11::Illegal, wrong);
                const auto dir = static_cast<PlayerDirection>(step.a);
                if (!field.SetInputDirection(dir)) return stop(ReplayOutcome11::Illegal, "a turn into itself");
                // Mirrors the controller, which restarts its step timer on a turn. The step
                // belonging to the turn itself is not counted as a timer step.
                resetMs = step.ms;
                stepsSinceReset = 0;
                ++result.turns;
                break;
            }
            case StepKind::Activate: {
                // The slot must hold a bomb that is still inactive; a fruit, an empty slot or a
                // bomb already touchable leaves this null and the log is refused.
                const PickUp11* waiting = nullptr;
                for (const PickUp11* p : field.PickUps())
                    if (p->id.index == step.a && !p->active && p->kind == PickUpKind::Obstacle) waiting = p;
                if (!waiting) return stop(ReplayOutcome11::Illegal, "no bomb waits in that slot");
                field.ActivatePickUp(waiting->id);
                break;
            }
            case StepKind::Detect:
                if (!spend(1)) return stop(ReplayOutcome11::OverBudget, "too many contact checks");
                // The recorder notes a contact check only when it found something new, so one that
                // finds nothing here does not match the play.
                if (!field.DetectContacts()) return stop(ReplayOutcome11::Illegal, "a contact check that found nothing");
                break;
            case StepKind::Bonus:
                if (bonusLaid) return stop(ReplayOutcome11::Illegal, "a second gift box");
                // Only an early box is refused: with a due time of 30000 ms and a slack of 50,
                // 29950 passes and 29949 does not. The step timer's reference time is left alone,
                // as laying the box does not restart that timer.
                if (step.ms + limits.bonusSlackMs < rules.bonusMs)
                    return stop(ReplayOutcome11::Illegal, "a gift box before its time");
                if (const char* wrong = timed(step.ms)) return stop(ReplayOutcome11::Illegal, wrong);
                bonusLaid = true;
                field.InstantiateBonus();
                break;
            case StepKind::End: {
                if (const char* wrong = timed(step.ms)) return stop(ReplayOutcome11::Illegal, wrong);
                if (field.ItemsLeft() > 0) return stop(ReplayOutcome11::Illegal, "an end before the last fruit");
                // An end after the play's full time leaves 0, not a negative rest. For a play of
                // 90 s stopped at 80000 ms, 10000 ms are left, worth 3000 points.
                const int64_t leftMs = std::max<int64_t>(0, rules.playSeconds * 1000LL - step.ms);
                // 100 × the factor a second: 0.3 a millisecond.
                const auto leftPoints = static_cast<int64_t>(leftMs * (100.0 * kExtraPointsFactor11) / 1000.0);
                // An upper bound only: the log may claim fewer extra points than the time left
                // allows, and the claimed number is the one used.
                if (step.a > leftPoints + limits.extraSlack)
                    return stop(ReplayOutcome11::Illegal, "more extra points than the clock left");
                result.extraPoints = step.a;
                result.playMs = step.ms;
                ended = true;
                break;
            }
        }
    }
    // Without an end step the last run of steps would go unchecked against time and the extra
    // points would be unknown.
    if (!ended) return stop(ReplayOutcome11::Malformed, "the log has no end");
    result.outcome = ReplayOutcome11::Replayed;
    result.fieldPoints = counter.points;
    result.multiplied = counter.bonus;
    result.itemsTaken = field.itemsTaken;
    // A factor of 1 leaves the total unmultiplied when the gift box was not eaten.
    result.points = FinalTotal11(counter.points, result.extraPoints, counter.bonus ? rules.multiplier : 1);
    return result;
}

// The parser's limits apply before any step is replayed, and its error is passed on as the reason
// for a malformed log.
ReplayResult11 Replay11(uint32_t seed, std::string_view log, const ReplayLimits11& limits, const SnakeRules11& rules) {
    const play11::ParseResult parsed = play11::Parse(log, limits.log);
    if (!parsed.Ok()) {
        ReplayResult11 result;
        result.outcome = ReplayOutcome11::Malformed;
        result.reason = parsed.error->reason;
        return result;
    }
    return Replay11(seed, parsed.steps, limits, rules);
}
