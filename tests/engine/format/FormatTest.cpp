/*
 * Pins the exact text that FormatNumber and FormatTimeSpan return, mostly by looping over tables
 * of inputs and expected strings. The number tests share one group separator setting, which their
 * fixture puts back after each test. The time span tests change no setting and use plain TEST.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/format/Format.h"

using giostra::FormatNumber;
using giostra::FormatTimeSpan;

namespace {
class FormatNumberTest : public testing::Test {
protected:
    // The separator outlives the test that set it, so without this "," or "" would leak into
    // whichever number test runs next.
    void TearDown() override { giostra::SetNumberGroupSeparator("."); }
};
}  // namespace

TEST_F(FormatNumberTest, GroupsThousandsWithTheItalianSeparatorByDefault) {
    struct Case {
        long long value;
        const char* text;
    };
    // Groups are counted from the right, and a minus sign is not a digit: -1000 is "-1.000". The
    // magnitude of LLONG_MIN does not fit a long long, so plain negation before splitting the
    // digits would overflow.
    const Case cases[] = {{0, "0"},
                          {7, "7"},
                          {999, "999"},
                          {1000, "1.000"},
                          {50000, "50.000"},
                          {123456, "123.456"},
                          {1234567, "1.234.567"},
                          {-1, "-1"},
                          {-1000, "-1.000"},
                          {-50000, "-50.000"},
                          {LLONG_MAX, "9.223.372.036.854.775.807"},
                          {LLONG_MIN, "-9.223.372.036.854.775.808"}};
    EXPECT_EQ(giostra::NumberGroupSeparator(), ".");
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(FormatNumber(2500), "2.500");  // an int argument picks the integer form
}

TEST_F(FormatNumberTest, UsesTheCultureSeparatorSetting) {
    giostra::SetNumberGroupSeparator(",");
    EXPECT_EQ(FormatNumber(50000LL), "50,000");
    giostra::SetNumberGroupSeparator("\u202F");  // a narrow no-break space, several bytes long
    EXPECT_EQ(FormatNumber(-1234567LL), "-1\u202F234\u202F567");
    giostra::SetNumberGroupSeparator("");
    EXPECT_EQ(FormatNumber(50000LL), "50000");
}

TEST_F(FormatNumberTest, FloatingValuesRoundHalfAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    };
    // -0.4 rounds to zero and must lose its sign. 1e20 is beyond long long and is clamped to
    // LLONG_MAX.
    const Case cases[] = {
        {2.5, "3"},   {-2.5, "-3"},          {1234.4, "1.234"},   {1234.5, "1.235"},
        {0.4, "0"},   {-0.4, "0"},           {49999.5, "50.000"}, {1e20, "9.223.372.036.854.775.807"},
        {NAN, "NaN"}, {-INFINITY, "-\u221E"}};
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(FormatNumber(1499.5f), "1.500");
}

TEST(FormatTimeSpan, MinutesSecondsAndTruncatedHundredths) {
    struct Case {
        double seconds;
        const char* text;
    };
    // 59.9996 s is 59999.6 ms, which rounds to 60000 and carries into the minutes. 3725.5 s is 1 h
    // 2 min 5.5 s, so only 02:05.50 shows.
    const Case cases[] = {
        {12.34, "00:12.34"},   {123, "02:03.00"},      {0, "00:00.00"},
        {59.999, "00:59.99"},   // hundredths are truncated, not rounded
        {59.9996, "01:00.00"},  // but the span first rounds to whole milliseconds
        {0.019, "00:00.01"},   {0.0049, "00:00.00"},   {3599.99, "59:59.99"},
        {3600, "00:00.00"},  // "mm" is the minutes component: whole hours are not shown
        {3725.5, "02:05.50"},  {-12.34, "00:12.34"},  // the pattern has no sign
        {NAN, "00:00.00"},     {INFINITY, "00:00.00"}, {1e300, "00:00.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatTimeSpan(c.seconds), c.text) << c.seconds;
}

TEST(FormatTimeSpan, FloatTimerValuesShowTheirIntendedHundredths) {
    // A timer counts in floats: 12.34f is 12.340000152..., 0.29f is 0.289999992..., 45.07f is 45.069999694...
    struct Case {
        float seconds;
        const char* text;
    };
    // Cutting 0.29f straight to hundredths would give 28. Rounding to 290 ms first gives 29.
    const Case cases[] = {{12.34f, "00:12.34"}, {0.29f, "00:00.29"}, {45.07f, "00:45.07"},
                          {59.99f, "00:59.99"}, {0.01f, "00:00.01"}, {119.8f, "01:59.80"}};
    for (const auto& c : cases) EXPECT_EQ(FormatTimeSpan(c.seconds), c.text) << c.seconds;
}
