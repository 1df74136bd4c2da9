/*
 * Converts between day numbers and calendar dates, and writes dates as text or to a stream. The
 * day number is the whole state: setters compute it once, while Year, Month and DayOfMonth each
 * run Mdy again. FormatDateString takes a bare day number and the string interface, which lets
 * cHBDate share it.
 */
#include "HBFrame/Jaxell/Time/cJXDate.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"

#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"

#include <cstdio>
#include <ctime>
#include <strings.h>

namespace
{
uint32 TodaysDayNumber()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // A failed conversion gives day number 0, an invalid date.
    if (!localtime_r(&now, &local))
        return 0;
    // std::tm counts months from 0 and years from 1900, while Jday expects both as written.
    return cJXDate::Jday(uint32(local.tm_mon + 1), uint32(local.tm_mday), uint32(local.tm_year + 1900));
}

uint32 MonthFromName(const char* monthName)
{
    if (!monthName)
        return 1;
    // Three characters decide, so "june" matches "Jun" and gives 6, while "Ju" matches nothing and
    // falls through to January.
    for (uint32 month = 1; month <= 12; ++month)
        if (strncasecmp(monthName, cJXDate::Abbreviated3CharMonthsInYear[month - 1], 3) == 0)
            return month;
    return 1;
}

enum class eDateOrder
{
    kMonthDayYear,
    kDayMonthYear,
    kYearMonthDay,
};

struct sDateForm
{
    eDateOrder order;
    char separator;
};

sDateForm DateFormOfLanguage(uint32 language)
{
    switch (language)
    {
    case 0:
    case 1:
    case 0xFFFFFFFF:
        return {eDateOrder::kMonthDayYear, '/'};
    case 3:
    case 4:
    case 10:
    case 11:
        return {eDateOrder::kDayMonthYear, '.'};
    case 7:
    case 8:
    case 14:
        return {eDateOrder::kDayMonthYear, '-'};
    case 9:
        return {eDateOrder::kYearMonthDay, '.'};
    case 15:
        return {eDateOrder::kYearMonthDay, '/'};
    // Languages not listed above get day, month, year with slashes.
    default:
        return {eDateOrder::kDayMonthYear, '/'};
    }
}
} // namespace

cJXDate::cJXDate() : mDayNumber(TodaysDayNumber()) {}

cJXDate::cJXDate(const cIHBDate& other) : mDayNumber(other.DayNumber()) {}

// cHBDate derives from both cJXDate and cIHBDate; without this overload a cHBDate argument would
// fit two constructors equally well and not compile.
cJXDate::cJXDate(const cHBDate& other) : mDayNumber(other.DayNumber()) {}

uint32 cJXDate::Set(uint32 month, uint32 day, uint32 year)
{
    mDayNumber = Jday(month, day, year);
    return mDayNumber;
}

uint32 cJXDate::Set(uint32 dayOfYear, uint32 year)
{
    // A day past the end of the year runs on into the next: day 366 of 1901 is 1 January 1902.
    mDayNumber = FromDayOfYear(dayOfYear, year);
    return mDayNumber;
}

void cJXDate::Set(uint32 dayNumber)
{
    mDayNumber = dayNumber;
}

uint32 cJXDate::Set(const char* monthName, uint32 day, uint32 year)
{
    return Set(MonthFromName(monthName), day, year);
}

uint32 cJXDate::Year() const
{
    uint32 month, day, year;
    Mdy(mDayNumber, month, day, year);
    return year;
}

uint32 cJXDate::Month() const
{
    uint32 month, day, year;
    Mdy(mDayNumber, month, day, year);
    return month;
}

uint32 cJXDate::DayOfMonth() const
{
    uint32 month, day, year;
    Mdy(mDayNumber, month, day, year);
    return day;
}

uint32 cJXDate::DayOfYear() const
{
    // Day 0 is the last day of the year before, so 1 January gives 1.
    return mDayNumber - FromDayOfYear(0, Year());
}

uint32 cJXDate::FirstDayOfMonth(uint32 month) const
{
    if (month < 1 || month > 12)
        return 0;
    // The table holds common years; from March on a leap year adds its extra day, so March begins
    // on 61 instead of 60.
    return FirstDayOfEachMonth[month - 1] + (month >= 3 && Leap() ? 1 : 0);
}

void cJXDate::NameOfDayString(cJXString&, uint32) const {}

void cJXDate::NameOfMonthString(cJXString&, uint32) const {}

void cJXDate::DateString(cJXString& out, uint32 language) const
{
    FormatDateString(out, mDayNumber, language);
}

void cJXDate::Mdy(uint32 dayNumber, uint32& month, uint32& day, uint32& year)
{
    // Unsigned 32-bit throughout: day number 0 wraps to some date, which is
    // harmless since 0 reads as invalid anyway.
    const uint32 t = 4 * dayNumber - 6884477;
    // Counts in quarter days and in years that begin in March, which puts the leap day last. Day
    // number 2415386 gives t = 2777067, century 19, h = 1227, q = 307 (the day within the March
    // year) and r = 1532, hence shiftedMonth 10 and day 1 of year 1900.
    const uint32 century = t / 146097;
    const uint32 h = (t - 146097 * century) | 3;
    const uint32 q = ((h % 1461) + 4) / 4;
    const uint32 r = 5 * q - 3;
    const uint32 shiftedMonth = r / 153;
    day = ((r % 153) + 5) / 5;
    year = h / 1461 + 100 * century;
    // Shifted month 0 is March, so 10 and 11 are January and February of the next calendar year:
    // the example ends as 1 January 1901.
    if (shiftedMonth > 9)
    {
        month = shiftedMonth - 9;
        ++year;
    }
    else
    {
        month = shiftedMonth + 3;
    }
}

void cJXDate::FormatDateString(cIHBString& out, uint32 dayNumber, uint32 language)
{
    uint32 month, day, year;
    Mdy(dayNumber, month, day, year);
    const sDateForm form = DateFormOfLanguage(language);
    const char s = form.separator;
    // Three numbers of up to ten digits, two separators and the terminating 0 take at most 33
    // bytes.
    char text[48];
    switch (form.order)
    {
    case eDateOrder::kMonthDayYear:
        // The year is padded to four places with blanks, not zeros.
        std::snprintf(text, sizeof text, "%u%c%u%c%4u", month, s, day, s, year);
        break;
    case eDateOrder::kDayMonthYear:
        std::snprintf(text, sizeof text, "%u%c%u%c%4u", day, s, month, s, year);
        break;
    case eDateOrder::kYearMonthDay:
        std::snprintf(text, sizeof text, "%4u%c%u%c%u", year, s, month, s, day);
        break;
    }
    out.FromChar(text);
}

cIHBOStream& operator<<(cIHBOStream& stream, const cJXDate& date)
{
    stream.SetUint32(date.DayNumber());
    return stream;
}

cIHBIStream& operator>>(cIHBIStream& stream, cJXDate& date)
{
    // Read into a local first, so that the date is set from a complete value or not at all.
    uint32 dayNumber = 0;
    if (stream.GetUint32(dayNumber))
        date.Set(dayNumber);
    return stream;
}
