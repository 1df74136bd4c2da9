#include "VQMLib/Drawing/VQMCountText.h"

#include <gtest/gtest.h>

namespace
{
struct CountTextCase
{
    const char* text;
    int64 count;
    const char* expected;
};

const CountTextCase kCountTextCases[] = {
    {"%d buildings will be demolished", 3, "3 buildings will be demolished"},
    {"Demolish %i?", 12, "Demolish 12?"},
    {"%u", 7, "7"},
    {"flags and width %-08ld here", 42, "flags and width 42 here"},
    {"precision %.3lld", -5, "precision -5"},
    {"star width %*d", 9, "star width 9"},
    {"only the first: %d and %d", 4, "only the first: 4 and %d"},
    {"a string first %s then %d", 6, "a string first %s then 6"},
    {"a pointer %p and %n stay", 1, "a pointer %p and %n stay"},
    {"100%% sure: %d", 2, "100% sure: 2"},
    {"%%d is no conversion", 2, "%d is no conversion"},
    {"no conversion at all", 8, "no conversion at all"},
    {"", 8, ""},
    {"ends in a percent %", 1, "ends in a percent %"},
    {"ends inside %-5l", 1, "ends inside %-5l"},
    {"%ll%d", 5, "%ll5"},
    {"largest %d", INT64_MAX, "largest 9223372036854775807"},
};
} // namespace

TEST(CountText, TheCountReplacesTheFirstIntegerConversionAndNothingElseIsAFormat)
{
    for (const CountTextCase& c : kCountTextCases)
        EXPECT_EQ(VQMSubstituteCount(c.text, c.count), c.expected) << c.text;
}

TEST(CountText, BytesAfterAZeroAreKept)
{
    const std::string text("%d\0%d", 5);
    EXPECT_EQ(VQMSubstituteCount(text, 1), std::string("1\0%d", 4));
}

TEST(CountText, SeveralCountsTakeTheIntegerConversionsInOrder)
{
    const int64 two[] = {3, -4};
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"%d of %d units are available", "3 of -4 units are available"},
        {"%s %i, %%d %5u and %d", "%s 3, %d -4 and %d"},
        {"only one: %d", "only one: 3"},
        {"%n%x", "%n%x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VQMSubstituteCounts(c.text, two), c.expected) << c.text;
    EXPECT_EQ(VQMSubstituteCounts("%d and %d", {}), "%d and %d");
}
