/*
 * Samples keyframe tracks directly at chosen times, without an animator or a running scene. The
 * tests fix how a value is found between, on and outside the keys, how a clip orders what is added
 * to it, and how its length follows from its keys and events.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace animtest;

TEST(AnimationClip, SamplesFloatKeysLinearlyAndConstantKeysAsSteps) {
    // The keys are assigned to the track directly here and not through AddTrack, so they are
    // written in time order.
    KeyframeTrack<float> track;
    // 0 → 10 linear over 1 s, then a step: 10 holds until 2 s, where it jumps to -4.
    track.keys = {{0, 0}, {1, 10, KeyMode::Constant}, {2, -4}};
    struct Case {
        float time;
        float expected;
    };
    // Times before the first key and after the last are clamped to those keys. A key's mode
    // governs the stretch that follows it: the linear key at 0 gives 10 × 0.25 = 2.5, and the
    // constant key at 1 still gives 10 at 1.999.
    const Case cases[] = {{-1, 0},    {0, 0},       {0.25f, 2.5f}, {0.5f, 5}, {1, 10},
                          {1.5f, 10}, {1.999f, 10}, {2, -4},       {9, -4}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(track.Sample(c.time), c.expected) << "at " << c.time;
}

TEST(AnimationClip, SamplesVectorsColoursAndDiscreteValues) {
    AnimationClip clip("mixed");
    // A track can take a setter directly instead of a property name. The returned references are
    // used after more tracks have been added, so adding one must not move the earlier ones.
    auto& pos = clip.AddTrack<Vector2>("", [](GameObject&, const Vector2&) {}, {{0, {0, 0}}, {2, {4, -2}}});
    auto& colour = clip.AddTrack<Color>("", "Graphic.color", {{0, Color::Clear()}, {1, Color::White()}});
    auto& shown = clip.AddTrack<bool>("", "GameObject.active", {{0, false}, {0.5f, true}, {1, false}});
    auto& sprite = clip.AddTrack<std::string>("", "Image.sprite", {{0, "a.png"}, {0.3f, "b.png"}});

    // Half way through 2 s, (0, 0) to (4, -2) gives (2, -1).
    EXPECT_EQ(pos.Sample(1), Vector2(2, -1));
    const Color half = colour.Sample(0.5f);
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_FLOAT_EQ(half.a, 0.5f);
    EXPECT_EQ(colour.Sample(1), Color::White());
    // Bools and other value types never blend: they hold until the next key.
    EXPECT_FALSE(shown.Sample(0.49f));
    EXPECT_TRUE(shown.Sample(0.5f));
    EXPECT_TRUE(shown.Sample(0.99f));
    EXPECT_FALSE(shown.Sample(1));
    EXPECT_EQ(sprite.Sample(0.29f), "a.png");
    EXPECT_EQ(sprite.Sample(0.3f), "b.png");
    EXPECT_FLOAT_EQ(clip.Length(), 2) << "the clip lasts until its last key";
}

TEST(AnimationClip, KeysAreSortedAndTheLastOfEqualTimesWins) {
    AnimationClip clip;
    // Declared out of order, with two keys at 1 s: an instant jump from 1 to 5.
    auto& track = clip.AddTrack<float>("", "x", {{2, 7}, {1, 1}, {0, 0}, {1, 5}});
    // Sorted, the keys read 0:0, 1:1, 1:5, 2:7. Those at equal times must keep their declared
    // order, since 0.5 blends towards the first of the pair and 1.5 starts from the second: 5 + (7
    // - 5) × 0.5 = 6.
    EXPECT_FLOAT_EQ(track.Sample(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(track.Sample(1), 5);
    EXPECT_FLOAT_EQ(track.Sample(1.5f), 6);
}

TEST(AnimationClip, LengthCoversEventsAndCanBeSet) {
    AnimationClip clip;
    clip.AddTrack<float>("", "x", {{0, 0}, {0.5f, 1}});
    clip.AddEvent(0.8f, "Late");
    clip.AddEvent(0.1f, "Early");
    // The last event lies beyond the last key at 0.5, so it decides the length.
    EXPECT_FLOAT_EQ(clip.Length(), 0.8f);
    ASSERT_EQ(clip.events().size(), 2u);
    EXPECT_EQ(clip.events()[0].name, "Early") << "events are kept in time order";
    // A length set by hand replaces the one derived from keys and events.
    clip.SetLength(2);
    EXPECT_FLOAT_EQ(clip.Length(), 2);
}
