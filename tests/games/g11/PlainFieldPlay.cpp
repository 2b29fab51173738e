/*
 * Plays a snake field to its end with a small steering bot and returns the recorded log beside the
 * points that the log has to reproduce. The field reports coins, hits, gift boxes and laid pairs
 * to a counter while the log records the steps; both are attached before the player and the first
 * pair are set up. Each frame then runs in a fixed order: physics, steering and step timer, timed
 * calls, end check.
 */
#include "tests/games/g11/PlainFieldPlay.h"

#include <algorithm>
#include <vector>

#include "games/g11/PlayLog11.h"
#include "games/g11/Score11.h"

namespace {

// Points are clamped at every event, so the order of events matters: at 3 points a hit of -5
// leaves 0, and a following coin of 10 makes 10, not 8.
struct Counter final : SnakeObserver11, PickUpObserver11 {
    int points = 0, hits = 0;
    bool bonus = false;
    std::vector<PickUpId> waiting;
    void OnCoinEaten(const PickUp11&) override { points = std::clamp(points + kPointsCoin11, 0, kMaximumScoreAllowed11); }
    void OnHit(const char*, Vector3) override {
        ++hits;
        points = std::clamp(points + kPointsDamage11, 0, kMaximumScoreAllowed11);
    }
    void OnBonusTaken(const PickUp11&) override { bonus = true; }
    void OnPairLaid(PickUpId, PickUpId bomb) override { waiting.push_back(bomb); }
};

// Closes the x distance first, then y, and keeps the heading when the head is on the target. A
// reversal becomes a sidestep: heading right with the target to the left gives up, and the next
// call may then turn left.
PlayerDirection Toward(const SnakeField11& f, Cell11 target) {
    const Cell11 head = f.nodes[0];
    PlayerDirection want = f.direction;
    if (target.x != head.x) want = target.x > head.x ? PlayerDirection::Right : PlayerDirection::Left;
    else if (target.y != head.y) want = target.y > head.y ? PlayerDirection::Up : PlayerDirection::Down;
    if (IsReversal(f.direction, want))
        want = (want == PlayerDirection::Left || want == PlayerDirection::Right) ? PlayerDirection::Up
                                                                                : PlayerDirection::Right;
    return want;
}

}  // namespace

RecordedSnakePlay PlayOnThePlainField(uint32_t seed, const PlainFieldPlayOptions& options) {
    SnakeField11 field;
    PlayLog11 log;
    Counter counter;
    field.logs = false;
    field.config.walls = options.walls;
    field.UseSeed(seed);
    field.SetRecorder(&log);
    field.SetSnakeObserver(&counter);
    field.SetPickUpObserver(&counter);
    field.InitPlayer({0, 0});
    field.InstatiatePichUp(true);
    field.DetectContacts();

    constexpr float kFrame = 1.0f / 60.0f;
    float stepCounter = 0;
    bool move = false, bonusLaid = false;
    // A negative endAt means that no end is scheduled yet.
    double clock = 0, endAt = -1;
    int delay = 0;
    // Each waiting bomb becomes touchable 0.3 s after it is laid.
    std::vector<std::pair<PickUpId, double>> activations;
    for (int frame = 0; frame < 60 * 600; ++frame) {
        // The physics step.
        if (move) {
            // A step that fell due in one frame is made at the start of the next.
            move = false;
            field.Move();
        } else {
            field.DetectContacts();
        }
        // The player's input, then the snake's step timer.
        if (endAt < 0 || clock < endAt) {
            const std::vector<const PickUp11*> bonus = field.PickUps(PickUpKind::Bonus);
            const std::vector<const PickUp11*> fruit = field.PickUps(PickUpKind::Coin);
            const PickUp11* target = options.takeBonus && !bonus.empty() ? bonus[0] : fruit.empty() ? nullptr : fruit[0];
            if (target && clock >= options.steerAfter) {
                const PlayerDirection want = Toward(field, target->cell);
                // The count rises only in frames that want a turn: with turnDelayFrames at 3, the
                // fourth such frame turns.
                if (want != field.direction && ++delay > options.turnDelayFrames) {
                    delay = 0;
                    field.SetInputDirection(want);
                    stepCounter = 0;
                    move = false;
                }
            }
            clock += kFrame;
            log.Tick(kFrame);
            stepCounter += kFrame;
            if (stepCounter >= kMovementFrequency11) {
                stepCounter = 0;
                move = true;
            }
        }
        // The timed calls and tasks.
        for (PickUpId id : counter.waiting) activations.emplace_back(id, clock + 0.3);
        counter.waiting.clear();
        // The predicate also does the activating, once for each entry that is due, and returning
        // true drops the entry.
        std::erase_if(activations, [&](const auto& a) {
            if (a.second > clock) return false;
            field.ActivatePickUp(a.first);
            return true;
        });
        if (!bonusLaid && clock >= 6.8) {
            bonusLaid = true;
            field.InstantiateBonus();
        }
        if (endAt < 0 && field.ItemsLeft() <= 0) endAt = clock + 0.5;
        if (endAt >= 0 && clock >= endAt) break;
    }
    RecordedSnakePlay play;
    // The half second after the last fruit is on the clock too, so it lowers the extra points.
    play.extraPoints = ExtraPoints11(static_cast<float>(kPlaySeconds11 - clock));
    log.End(play.extraPoints);
    play.log = log.Text();
    play.fieldPoints = counter.points;
    play.multiplied = counter.bonus;
    play.itemsTaken = field.itemsTaken;
    play.hits = counter.hits;
    play.points = FinalTotal11(counter.points, play.extraPoints, counter.bonus ? kGiftBoxMultiplier11 : 1);
    return play;
}
