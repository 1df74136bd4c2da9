/*
 * Checks the calendar arithmetic that rests on one running day number. `Jday` turns a month, day
 * and year into that number and gives 0 for a date that does not exist; `Mdy` turns it back.
 * `cJXDate` carries the calendar rules and `cHBDate` is tested for comparison, arithmetic and
 * cloning on top. Times enter as seconds since 1 January 1901, the reference day.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "HBFrame/Jaxell/Time/cJXTime.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr uint32 kNewYear2000 = 2451545;
}

TEST(Date, DayNumbersRoundTripOverTwoCenturies)
{
    EXPECT_EQ(cJXDate::Jday(1, 1, 2000), kNewYear2000);
    EXPECT_EQ(cJXDate::Jday(1, 1, 1901), cJXDate::kReferenceDayNumber);
    // Raised by one for each date, so the day numbers must run on without a gap or repeat across
    // month ends, leap days and the turn of the century.
    uint32 expected = cJXDate::Jday(1, 1, 1901);
    for (uint32 year = 1901; year <= 2100; ++year)
        for (uint32 month = 1; month <= 12; ++month)
            for (uint32 day = 1; cJXDate::DayWithinMonth(month, day, year); ++day)
            {
                const uint32 dayNumber = cJXDate::Jday(month, day, year);
                ASSERT_EQ(dayNumber, expected++) << month << '/' << day << '/' << year;
                uint32 m, d, y;
                cJXDate::Mdy(dayNumber, m, d, y);
                // Packs month, day and year into one number to compare them in a single step. The
                // largest, 12/31/2100, gives 1200312100 and fits 32 bits.
                ASSERT_EQ(m * 100000000 + d * 10000 + y, month * 100000000 + day * 10000 + year);
            }
}

TEST(Date, CalendarRules)
{
    // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and has
    // one.
    EXPECT_EQ(cJXDate::Jday(2, 29, 1900), 0u);
    EXPECT_NE(cJXDate::Jday(2, 29, 2000), 0u);
    EXPECT_EQ(cJXDate::Jday(0, 1, 2000), 0u);
    EXPECT_EQ(cJXDate::Jday(13, 1, 2000), 0u);
    EXPECT_EQ(cJXDate::Jday(4, 31, 2000), 0u);
    EXPECT_EQ(cJXDate::Jday(1, 0, 2000), 0u);
    EXPECT_EQ(cJXDate::DaysInYear(1900), 365u);
    EXPECT_EQ(cJXDate::DaysInYear(2000), 366u);
    EXPECT_EQ(cJXDate::DaysInYear(2004), 366u);

    const cJXDate march1999(3, 1, 1999), march2000(3, 1, 2000);
    // Days of the year count from 1: 31 + 28 + 1 gives 60 for 1 March, and 61 in a leap year.
    // Month 13 gives 0.
    EXPECT_EQ(march1999.FirstDayOfMonth(3), 60u);
    EXPECT_EQ(march2000.FirstDayOfMonth(3), 61u);
    EXPECT_EQ(march2000.FirstDayOfMonth(2), 32u);
    EXPECT_EQ(march2000.FirstDayOfMonth(13), 0u);
    EXPECT_EQ(march2000.DayOfYear(), 61u);
    EXPECT_EQ(cJXDate(1, 1, 2000).DayOfYear(), 1u);
    // The two-argument form takes a day of the year and a year, so day 61 of 2000 is 1 March.
    EXPECT_EQ(cJXDate(61, 2000).DayNumber(), march2000.DayNumber());
    EXPECT_EQ(cJXTime::mRefDate.DayNumber(), 2415386u);
    // 49709 days after the reference day. That is 4294857600 seconds, which still fits an unsigned
    // 32-bit count.
    EXPECT_EQ(cJXTime::MaxDate.DayNumber(), 2465095u);
}

TEST(Date, MonthFromItsName)
{
    cJXDate date(1, 1, 2000);
    for (const char* name : {"sep", "SEPTEMBER", "Sept"})
        EXPECT_EQ(date.Set(name, 3, 1999), cJXDate::Jday(9, 3, 1999)) << name;
    // An unknown name, one shorter than three letters, an empty one or null falls back to January;
    // the call does not fail.
    for (const char* name : {"xyz", "se", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(date.Set(name, 3, 1999), cJXDate::Jday(1, 3, 1999));
}

TEST(Date, WeekdaysAndPrevious)
{
    cHBDate newYear(kNewYear2000);
    // Weekdays run from Monday as 1 to Sunday as 7, and 1 January 2000 was a Saturday.
    EXPECT_EQ(newYear.WeekDay(), 6u);
    EXPECT_EQ(cHBDate(1, 3, 2000).WeekDay(), 1u);

    cHBDate out(0u);
    // A date that already falls on the wanted weekday is its own answer; the search does not go
    // back a full week.
    newYear.Previous(6, out);
    EXPECT_EQ(out.DayNumber(), kNewYear2000);
    newYear.Previous(7, out);
    EXPECT_EQ(out.DayNumber(), cJXDate::Jday(12, 26, 1999));
    newYear.Previous(1, out);
    EXPECT_EQ(out.DayNumber(), cJXDate::Jday(12, 27, 1999));
}

TEST(Date, ComponentArithmeticAndComparison)
{
    cHBDate a(1, 1, 2000), b(3, 1, 2000);
    // 31 days of January and 29 of February in a leap year.
    EXPECT_EQ(b - a, 60u);
    EXPECT_EQ(a + 60, b.DayNumber());
    EXPECT_EQ(b - 60, a.DayNumber());
    EXPECT_TRUE(a < b && a <= b && b > a && b >= a && a != b);
    EXPECT_EQ(a.CompareTo(b), -1);
    EXPECT_EQ(b.CompareTo(a), 1);
    EXPECT_EQ(a.CompareTo(cHBDate(kNewYear2000)), 0);
    // The bounds may come in either order, and both count as inside.
    EXPECT_TRUE(cHBDate(2, 1, 2000).Between(b, a));
    EXPECT_TRUE(a.Between(a, b));
    EXPECT_FALSE(cHBDate(3, 2, 2000).Between(a, b));

    cHBDate out(0u);
    a.MaxDate(b, out);
    EXPECT_EQ(out, b);
    a.MinDate(b, out);
    EXPECT_EQ(out, a);

    const cHBDate old = a++;
    EXPECT_EQ(old.DayNumber(), kNewYear2000);
    EXPECT_EQ(a.DayNumber(), kNewYear2000 + 1);
    (a -= 31) += 1;
    // From 2 January 2000, 31 days back is 2 December 1999 and one forward is the 3rd. The
    // compound operators must return the date itself, or the second step would be lost.
    EXPECT_EQ(a.Year(), 1999u);
    EXPECT_EQ(a.Month(), 12u);
    EXPECT_EQ(a.DayOfMonth(), 3u);
    EXPECT_EQ(a.YearLastTwoDigits(), 99u);
    EXPECT_FALSE(a.Leap());
    EXPECT_EQ(b.FirstDayOfMonth(), 61u);
}

TEST(Date, FromSecondsSinceTheReferenceDay)
{
    cHBDate date(kNewYear2000);
    cJXTime time;
    // A time without seconds set makes the date invalid instead of giving the reference day.
    EXPECT_EQ(date.Set(time), 0u);
    EXPECT_FALSE(date.IsValid());
    time.mSeconds = 86400 * 2 + 5;
    // Two whole days past 1 January 1901; the five spare seconds are dropped.
    EXPECT_EQ(date.Set(time), cJXDate::Jday(1, 3, 1901));
}

TEST(Date, ReferenceCountingAndClone)
{
    cHBDate* date = new cHBDate(kNewYear2000);
    cJXAutoRefCount<cIHBDate> held(date);
    cIHBDate* clone = nullptr;
    held->Clone(&clone);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->DayNumber(), kNewYear2000);
    void* asDate = nullptr;
    EXPECT_TRUE(clone->QueryInterface(cIHBDate::kIID, &asDate));
    // The clone arrived with one reference and the query added a second, so it takes two releases
    // to bring it to zero.
    EXPECT_EQ(clone->Release(), 1u);
    EXPECT_EQ(clone->Release(), 0u);
    EXPECT_FALSE(held->QueryInterface(0x12345678, &asDate));
}

TEST(Date, DateStringFollowsTheLanguage)
{
    // The language picks the order of the parts and the separator. A year is padded with spaces to
    // four places, so year 5 gives "1/2/   5", while day and month are not padded. An unknown
    // language gets the same form as 0 and 1.
    struct
    {
        uint32 month, day, year, language;
        const char* text;
    } const cases[] = {
        {11, 22, 2003, 0, "11/22/2003"}, {11, 22, 2003, 1, "11/22/2003"},
        {11, 22, 2003, 4, "22.11.2003"}, {11, 22, 2003, 7, "22-11-2003"},
        {11, 22, 2003, 9, "2003.11.22"}, {11, 22, 2003, 15, "2003/11/22"},
        {11, 22, 2003, 2, "22/11/2003"}, {1, 2, 5, 1, "1/2/   5"},
        {1, 2, 5, 15, "   5/1/2"},       {11, 22, 2003, 0xFFFFFFFF, "11/22/2003"},
    };
    for (const auto& c : cases)
    {
        cJXString text;
        cJXDate(c.month, c.day, c.year).DateString(text, c.language);
        EXPECT_STREQ(text.ToChar(), c.text);
        cJXString viaInterface;
        cHBDate(c.month, c.day, c.year).DateString(static_cast<cIHBString&>(viaInterface), c.language);
        EXPECT_STREQ(viaInterface.ToChar(), c.text);
    }
}
