/*
 * Tests how tControllerTime is brought into range: the hour ends in 0 up to but not including 24,
 * the day in 0 to 6, and whole days move from the hour to the day.
 */
#include "VQMAutomata/Controllers/tControllerTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ControllerTime, NormalizeBringsHourAndDayIntoRange)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Negative hours borrow days: -49 is three days back plus 23 hours, and day 1 - 3 wraps to 5.
    // An hour that is not finite becomes 0 and leaves the day alone.
    struct
    {
        tControllerTime given;
        tControllerTime expected;
    } cases[] = {
        {{25.5f, 6}, {1.5f, 0}}, {{-1.0f, 0}, {23.0f, 6}},    {{24.0f, 3}, {0.0f, 4}},
        {{49.0f, 5}, {1.0f, 0}}, {{-49.0f, 1}, {23.0f, 5}},   {{12.0f, 9}, {12.0f, 2}},
        {{kNaN, 3}, {0.0f, 3}},  {{kInfinity, 2}, {0.0f, 2}}, {{-kInfinity, 2}, {0.0f, 2}},
    };
    for (const auto& each : cases)
    {
        tControllerTime time = each.given;
        time.Normalize();
        EXPECT_EQ(time, each.expected) << each.given.hour << " day " << each.given.day;
    }
}

// A saved hour far out of range is reduced at once, not a day at a time.
TEST(ControllerTime, HugeHoursEndInRange)
{
    // At this size a float can't register a change of 24, so subtracting day by day would never
    // end.
    for (float hour : {1e30f, -1e30f, 3.4e38f})
    {
        tControllerTime time{hour, 0};
        time.Normalize();
        EXPECT_GE(time.hour, 0.0f) << hour;
        EXPECT_LT(time.hour, 24.0f) << hour;
        EXPECT_GE(time.day, 0) << hour;
        EXPECT_LE(time.day, 6) << hour;

        tControllerTime added{2.0f, 3};
        added += hour;
        added.Normalize();
        EXPECT_GE(added.hour, 0.0f) << hour;
        EXPECT_LT(added.hour, 24.0f) << hour;
    }
}

TEST(ControllerTime, AddingHoursMovesTheDay)
{
    // For example, 2 - 30 = -28 is two days back plus 20 hours, so day 0 becomes 5. Adding NaN
    // changes nothing.
    struct
    {
        tControllerTime start;
        float hours;
        tControllerTime expected;
    } cases[] = {
        {{2.0f, 0}, -30.0f, {20.0f, 5}},
        {{23.0f, 6}, 1.0f, {0.0f, 0}},
        {{10.0f, 2}, 50.5f, {12.5f, 4}},
        {{10.0f, 2}, std::numeric_limits<float>::quiet_NaN(), {10.0f, 2}},
    };
    for (const auto& each : cases)
    {
        tControllerTime time = each.start;
        time += each.hours;
        time.Normalize();
        EXPECT_EQ(time, each.expected) << each.hours;
    }
}
