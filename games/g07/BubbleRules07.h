#pragma once
// The bubble game's rules as plain code, with no scene behind them: the waste and animal classes
// a spawned bubble is given, the play's tally of points and burst bubbles with the end by the
// last positive bubble, the spawn calls' intervals, the product bubble's fly-out and the bound
// on points per second of play. The components (SpawnerBubbles07Script, GameManager07Script,
// BubblePop07Script) hold the fields under their own names and call these.
#include <string>
#include <vector>

#include "engine/core/Math.h"

/// What a spawned bubble is given: its depth (world z), its scale (all axes) and its points.
struct BubbleClass07 {
    float depth = 0;
    float scale = 1;
    int points = 0;
};

/// The tables of the spawner: three waste classes and five animal depth classes, element by
/// element, with how many waste bubbles of each counted class were handed out this play.
struct BubbleTables07 {
    /// Waste bubbles handed out per counted class (index 2, 1, 0).
    int counterPos2 = 0;
    int counterPos1 = 0;
    int counterPos0 = 0;

    /// World z of the animal depth classes.
    std::vector<float> zPositionsAnimals{0.2f, 0.1f, 0.0f, -0.1f, -0.2f};
    std::vector<float> scaleValuesAnimals{0.5f, 0.6f, 0.75f, 0.9f, 1.0f};
    /// Points of an animal bubble (never above 0: they cost points).
    std::vector<int> pointsValuesAnimals{-20, -20, -10, -5, -5};

    /// World z of the waste classes 0 (small, rare, 500 points), 1 and 2 (large, 50 points).
    std::vector<float> zPositionsWastes{-0.25f, -0.05f, 0.15f};
    std::vector<float> scaleValuesWastes{0.5f, 0.75f, 1.0f};
    std::vector<int> pointsValuesWastes{500, 100, 50};

    /// Most bubbles of classes 2, 1 and 0 handed out per play.
    static constexpr int kMaxPos2 = 50;
    static constexpr int kMaxPos1 = 20;
    static constexpr int kMaxPos0 = 20;
    /// From these points on only the large 50-point class is made.
    static constexpr int kRichPlayPoints = 38000;

    /// The waste class for a draw `r` in 0 … 1 (both ends possible) at the play's `points`, counted
    /// when it is one of the capped classes: class 2 below 0.5, class 1 below 0.9, class 0 below 1,
    /// each while its cap and the points allow, else class 2 uncounted.
    BubbleClass07 ChooseWasteClass(float r, int points);
    /// The animal class of depth class `index` (0 … 4): the class is found through the depth
    /// value, as the first element equal to it.
    BubbleClass07 AnimalClass(int index) const;
    /// The waste class at `index` of the three tables (looked up through its depth value).
    BubbleClass07 WasteClass(int index) const;
};

/// The play's count of burst bubbles, as the play manager keeps it (its points are the frame's).
struct BubbleTally07 {
    /// Positive bubbles burst (products included).
    int counterWaste = 0;
    /// Positive bubbles that end the play.
    int maxCounterWaste = 30;
    /// Bubbles with points ≤ 0 burst.
    int counterAnimal = 0;

    /// A burst still scores: the last positive bubble has not been burst yet.
    bool BurstScores() const { return counterWaste < maxCounterWaste; }
    /// Counts a burst bubble: points ≤ 0 as an animal, otherwise as a positive one. True when this
    /// count meets the end of the play (the frame runs the end once however often it is met).
    bool CountBurst(int point);
    /// The positive count as shown: it stops at the maximum.
    int ShownCounterWaste() const;
    /// The positive-bubble counter's text: "12 / 30".
    std::string CounterText() const;
};

/// The three repeating spawn calls: first delays and the interval ranges (seconds).
struct SpawnIntervals07 {
    float minSpawnBubbleAnimals = 1.3f;
    float maxSpawnBubbleAnimals = 1.5f;
    float minSpawnBubbleWastes = 0.8f;
    float maxSpawnBubbleWastes = 1.0f;
    static constexpr float kFirstAnimals = 1.0f;
    static constexpr float kFirstWastes = 0.5f;
    static constexpr float kFirstSponsors = 5.0f;
    static constexpr float kMinSponsors = 4.0f;
    static constexpr float kMaxSponsors = 5.0f;
    /// The faster intervals of the help at 40 seconds left: 1 … 1.2 s and 0.4 … 0.6 s.
    void UseHelpIntervals();
};

/// Product bubbles made per play, at most.
inline constexpr int kMaxSponsorBubbles07 = 3;
/// Points of a product bubble.
inline constexpr int kSponsorPoints07 = 1000;
/// World height from which an unburst bubble leaves (back to its pool).
inline constexpr float kTopY07 = 7.0f;
/// Seconds left at which the help is given.
inline constexpr float kHelpSecondsLeft07 = 40.0f;

/// The product image's fly-out after a product bubble bursts: it moves from the bubble to
/// (0, 0, −1) over 0.5 s, waits 0.5 s, grows from 0.21 to 0.4 over 0.3 s, shrinks to nothing over
/// 0.3 s, and 0.2 s after that the image and its bubble are deactivated.
struct ProductFlyOut07 {
    static constexpr float kMove = 0.5f;
    static constexpr float kHold = 0.5f;
    static constexpr float kGrow = 0.3f;
    static constexpr float kShrink = 0.3f;
    static constexpr float kLinger = 0.2f;
    static constexpr float kFrom = 0.21f;
    static constexpr float kTo = 0.4f;
    inline static const Vector3 kTarget{0, 0, -1};
    /// From the burst to the image's scale reaching 0 (1.6 s).
    static constexpr float Shown() { return kMove + kHold + kGrow + kShrink; }
    /// From the burst to the bubble's deactivation (1.8 s).
    static constexpr float Total() { return Shown() + kLinger; }

    struct Pose {
        Vector3 position{0};
        float scale = 0;
    };
    /// Where the image is and how large, `elapsed` seconds after the burst, for an image that set
    /// out from `from` at scale `fromScale`; each stage a linear blend with its progress clamped.
    static Pose At(Vector3 from, float fromScale, float elapsed);
};

/// Extra points for `secondsLeft`: the integer part of seconds × 100 × 4, never below 0.
int ExtraPoints07(float secondsLeft);

/// The most a play can total: 3 products (3 000), 20 bubbles of 500 and 7 of 100 (10 700), and the
/// extra points of the earliest possible end (see kMaxPointsPerSecond07): 41.2 s left, 16 480.
inline constexpr int kMaxPointsPerPlay07 = 30180;
/// The most points (scored and extra together) the rules can give per second of play, for the
/// server's plausibility bound. The 30th positive bubble needs 27 waste spawns and the 3 products:
/// the waste call comes first after 0.5 s and then at least every 0.8 s, so no play ends before
/// 21.3 s (the clock, released at 2.5 s, then shows 41.2 s left); 30 180 points in 21.3 s is
/// 1 417 a second, and any longer play gives less per second.
inline constexpr int kMaxPointsPerSecond07 = 1417;
