#pragma once
// The archery game's rules as plain code, with no scene: what a shot scores, where the summary's
// hit marker goes, the wind, the draw and the aim a drag gives, and the play's highest total.
// The components of the scene read these; the tests check them without a scene.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace archery {

/// Scene units of z are shown as this many metres.
inline constexpr float kMetresPerUnit = 8;
/// Shots in a play: the trial shot and three scored ones.
inline constexpr int kShots = 4;
/// Scored shots in a play.
inline constexpr int kScoredShots = 3;
/// Contact height (world y) from which a ring's marker goes on the upper half of the target picture.
inline constexpr float kUpperHalfHeight = 1.7f;
/// Name that a fall (no contact at all) scores with: neither a target nor a ring.
inline constexpr std::string_view kNoContact = "null";

/// The three targets, nearest first.
inline constexpr std::string_view kTargets[3] = {"Bersaglio01", "Bersaglio02", "Bersaglio03"};
/// The five rings of a target, centre first.
inline constexpr std::string_view kRings[5] = {"Giallo", "Rosso", "Blu", "Nero", "Bianco"};

/// 0, 1 or 2 for a target name, none otherwise.
std::optional<int> TargetIndex(std::string_view name);
/// 0 (centre) … 4 (outermost) for a ring name, none otherwise.
std::optional<int> RingIndex(std::string_view name);
/// Points of a ring of a target before percent scaling; none unless both names are known.
std::optional<int> RingPoints(std::string_view target, std::string_view ring);
/// "50 m", "100 m" or "150 m" for a target name; none otherwise.
std::optional<std::string> TargetDistanceText(std::string_view target);
/// Anchored y of the summary's hit marker for the ring hit at world height `h` (−550 off target).
float MarkerHeight(std::string_view ring, float h);
/// Colour of the rising score text for a ring name; none for anything else (the colour stays).
std::optional<Color> RingColor(std::string_view ring);

/// Points × percent ÷ 100 in single precision, rounded half to even; unchanged for a percent of 0.
int ScalePercent(int points, int percentPoints);

/// What the contact of a shot arrow scores.
struct ShotScore {
    /// Points after percent scaling.
    int points = 0;
    /// The ring named for the text colour ("Bianco" for a miss); empty leaves the colour as it was.
    std::string colorText;
    /// The arrow stopped on a target (a ring, or another part of one).
    bool isHitTarget = false;
};
/// Scores a scored shot whose contacted object is `ring` under a parent named `target` (use
/// kNoContact for both when the arrow fell without touching anything). `previousColor` is the
/// arrow's colour text so far: a part of a target that is not a ring keeps it.
ShotScore ScoreShot(std::string_view target, std::string_view ring, int percentPoints,
                    std::string_view previousColor = {});

/// Extra points for `secondsLeft` on the shot clock: ten per second, truncated toward zero,
/// never below 0 (a clock that overshot zero must not take points away).
int ExtraPoints(float secondsLeft);

/// The draw and the elevation (each 0 … 1) of a drag by (dx, dy) pixels on a screen `screenWidth`
/// pixels wide: a third of the width to the left draws fully, a third of it upward aims fully up.
struct Aim {
    float carica = 0;
    float inclinazione = 0;
};
Aim AimFromDrag(Vector2 start, Vector2 now, int screenWidth);
/// The launch impulse's magnitude for a draw: forceMin + draw × (forceMax − forceMin).
float LaunchForce(float carica, float forceMin = 2, float forceMax = 8);
/// A release with less draw than this shoots nothing.
inline constexpr float kMinimumDraw = 0.1f;
inline bool IsTooWeak(float carica) { return carica < kMinimumDraw; }
/// What the wind adds to every shot's impulse.
inline float WindForce(float windValue, float reduction = 0.2f) { return windValue * reduction; }
/// Points of the trajectory line for an elevation: the integer part of maxPoints × elevation.
int LinePointCount(int maxPoints, float elevation);

/// Which wind icon shows.
enum class WindIcon { Left, Center, Right };
WindIcon WindIconFor(float windValue);
/// |wind| with one decimal ("3.2").
std::string WindText(float windValue);

/// "F2" metres of a z followed by " m" (18.75 → "150.00 m").
std::string TravelledText(float z);
/// Metres with no decimals followed by " m" (the summary's distance text off target).
std::string MetresText(float metres);
/// A number as the default number format writes it (shortest form that reads back the same).
std::string DefaultNumberText(float value);

/// The camera never goes lower than this (it follows an arrow below the ground).
inline constexpr float kCameraMinY = -1.5f;

/// The shot indicators after `lives` shots are left: which of the three images gets which sprite
/// (0 = shot to come, 1 = hit, 2 = miss); an index of −1 changes nothing.
struct ShotIndicators {
    int comingImage = -1;  ///< gets sprite 0
    int doneImage = -1;    ///< gets sprite 1 or 2
    int doneSprite = 0;
    bool isGameOver = false;
};
ShotIndicators ShotIndicatorsFor(int lives, bool isHitTarget);

/// The highest total a play can reach: three centre hits on the farthest target, each with the
/// whole shot clock (`shotSeconds`) left.
int HighestTotal(int percentPoints, float shotSeconds = 60);
/// The shortest play from the scene's start to the stored total, by the waits of the stage flow
/// (flights and taps taken as instant), seconds.
float ShortestPlaySeconds(float pauseTime = 2);

}  // namespace archery
