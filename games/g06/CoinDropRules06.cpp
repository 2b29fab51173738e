/*
 * Computes the coin drop's scoring, layout and stuck-ball decisions from plain values. A name or
 * kind leads to a table rule, whose points PercentPoints06 scales for the tally and the highest
 * total. LayOutCoins06 and HighestTotal walk the same kLayoutOrder06, so the bound follows the
 * board. StuckBallWatch06 keeps state between frames and needs a Reset before it watches another
 * fall.
 */
#include "games/g06/CoinDropRules06.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"

const std::vector<CoinRule06>& CoinTable06() {
    static const std::vector<CoinRule06> table = {
        {CoinKind06::Green, "CoinGreen", 130, {0, 1, 0, 1}, CoinSound06::Collisioni},
        {CoinKind06::Blue, "CoinBlue", 140, {0, 0, 1, 1}, CoinSound06::Collisioni},
        {CoinKind06::Yellow, "CoinYellow", 150, {1, 0.92156863f, 0.015686275f, 1}, CoinSound06::Collisioni},
        {CoinKind06::Red, "CoinRed", -30, {1, 0, 0, 1}, CoinSound06::CoinRosso},
        {CoinKind06::Diamond, "Diamond", 1000, {0, 1, 1, 1}, CoinSound06::Diamante},
    };
    return table;
}

const CoinRule06* FindCoinRule06(std::string_view objectName) {
    for (const CoinRule06& rule : CoinTable06())
        if (objectName == rule.name) return &rule;
    return nullptr;
}

const CoinRule06& CoinRuleOf06(CoinKind06 kind) {
    // The kind serves as an index, so the table's rows must keep the order of the CoinKind06
    // enumerators.
    return CoinTable06()[static_cast<int>(kind)];
}

// At 25 percent, 130 gives 32.5 and becomes 32, while 150 gives 37.5 and becomes 38.
int PercentPoints06(int value, int percentPoints) {
    if (percentPoints == 0) return value;
    // Single precision, as the points a player has seen on other boards were computed.
    const float scaled = static_cast<float>(value) * static_cast<float>(percentPoints) * 0.01f;
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(scaled));
}

std::vector<CoinKind06> LayOutCoins06(int spots) {
    std::vector<CoinKind06> kinds(std::max(0, spots), CoinKind06::Green);
    std::vector<int> free(kinds.size());
    for (size_t i = 0; i < free.size(); ++i) free[i] = static_cast<int>(i);
    for (const LayoutStep06& step : kLayoutOrder06) {
        for (int n = 0; n < step.count && !free.empty(); ++n) {
            const int pick = Random::Range(0, static_cast<int>(free.size()));
            kinds[free[pick]] = step.kind;
            // Removing the drawn spot keeps a later coin from overwriting it. With 65 spots, 58
            // are drawn and 7 stay green.
            free.erase(free.begin() + pick);
        }
    }
    return kinds;
}

int BallTally06::Take(const CoinRule06& coin, int percentPoints) {
    const int points = PercentPoints06(coin.points, percentPoints);
    points_ += points;
    return points;
}

bool BallTally06::Land(int multiplier) {
    // Tests whether a multiplier is stored, not its value, so a multiplier of 0 would also count
    // as landed.
    if (multiplier_) return false;
    multiplier_ = multiplier;
    return true;
}

int PlayScore06::Stored(int total, int extraPoints) {
    // Added in 64 bits, so the sum cannot overflow before the clamp. A total of −50 with 30 extra
    // gives −20 and is stored as 0.
    const long long sum = static_cast<long long>(total) + std::max(0, extraPoints);
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

long long PlayScore06::HighestTotal(int spots, int bestMultiplier, int percentPoints, float clockSeconds) {
    const std::vector<CoinKind06> kinds = [&] {
        // The counts of each kind do not depend on where the layout puts them.
        std::vector<CoinKind06> kinds(std::max(0, spots), CoinKind06::Green);
        int next = 0;
        for (const LayoutStep06& step : kLayoutOrder06)
            for (int n = 0; n < step.count && next < spots; ++n) kinds[next++] = step.kind;
        return kinds;
    }();
    long long coins = 0;
    // Red coins add 0. At 0 percent, 65 spots give 18 × 150 + 28 × 140 + 3 × 1000 + 7 × 130 =
    // 10530; times 5, plus 600 for 60 s, makes 53250.
    for (CoinKind06 kind : kinds) coins += std::max(0, PercentPoints06(CoinRuleOf06(kind).points, percentPoints));
    const long long extra = static_cast<long long>(std::trunc(clockSeconds * 100.0f * 0.1f));
    return coins * std::max(1, bestMultiplier) + std::max(0LL, extra);
}

StuckBallWatch06::Action StuckBallWatch06::Step(float dt, float y, bool onBoard) {
    if (done_) return Action::None;
    if (!onBoard) {
        done_ = true;
        return Action::Land;
    }
    // The lowest point moves only on progress, so a slow slide adds up: from 1.00, a height of
    // 0.97 still counts as stalled, but 0.94 does not.
    if (!lowest_ || y < *lowest_ - progressStep) {
        lowest_ = y;
        stalled_ = 0;
        // A ball that moves on after the nudge is watched afresh.
        nudged_ = false;
        return Action::None;
    }
    stalled_ += dt;
    if (!nudged_ && stalled_ >= stallSeconds) {
        nudged_ = true;
        // Restarted so that landSeconds runs from the nudge: by default Land comes about 13 s
        // after the last progress.
        stalled_ = 0;
        return Action::Nudge;
    }
    if (nudged_ && stalled_ >= landSeconds) {
        done_ = true;
        return Action::Land;
    }
    return Action::None;
}

void StuckBallWatch06::Reset() {
    lowest_.reset();
    stalled_ = 0;
    nudged_ = false;
    done_ = false;
}

int NearestSlot06(const std::vector<float>& slotCentres, float x) {
    int best = -1;
    // The strict comparison gives a tie to the lower index: centres −1 and 1 with x 0 yield index
    // 0.
    for (int i = 0; i < static_cast<int>(slotCentres.size()); ++i)
        if (best < 0 || std::abs(slotCentres[i] - x) < std::abs(slotCentres[best] - x)) best = i;
    return best;
}
