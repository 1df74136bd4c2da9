#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cHBDate;
class cIHBIStream;
class cIHBOStream;
class cIHBDate;
class cIHBString;
class cJXString;

// A calendar date as a plain value: its Julian day number (0 when invalid)
// and the conversions between day number and month, day and year.
class cJXDate
{
public:
    // 1 January 1901: day 0 of year 0 in the (dayOfYear, year) form.
    static constexpr uint32 kReferenceDayNumber = 2415386;

    // Today's local date.
    cJXDate();
    cJXDate(const cIHBDate& other);
    cJXDate(const cHBDate& other);
    constexpr cJXDate(const cJXDate& other) = default;
    constexpr cJXDate& operator=(const cJXDate& other) = default;
    constexpr cJXDate(uint32 month, uint32 day, uint32 year) : mDayNumber(Jday(month, day, year)) {}
    constexpr cJXDate(uint32 dayOfYear, uint32 year) : mDayNumber(FromDayOfYear(dayOfYear, year)) {}

    uint32 Set(uint32 month, uint32 day, uint32 year);
    uint32 Set(uint32 dayOfYear, uint32 year);
    void Set(uint32 dayNumber);
    // The month is found from the first three letters of its English name,
    // in any case; an unknown name means January.
    uint32 Set(const char* monthName, uint32 day, uint32 year);

    uint32 DayNumber() const { return mDayNumber; }
    bool IsValid() const { return mDayNumber != 0; }
    uint32 Year() const;
    uint32 Month() const;
    uint32 DayOfMonth() const;
    uint32 DayOfYear() const;
    // 1 for Monday to 7 for Sunday.
    uint32 WeekDay() const { return mDayNumber % 7 + 1; }
    bool Leap() const { return LeapYear(Year()); }
    // The day of the year on which month begins in this date's year; 0 for
    // a month outside 1 to 12.
    uint32 FirstDayOfMonth(uint32 month) const;

    // Names come from the language utility; a date alone has none.
    virtual void NameOfDayString(cJXString& out, uint32 language) const;
    virtual void NameOfMonthString(cJXString& out, uint32 language) const;
    // The date as numbers in the order the language writes them.
    virtual void DateString(cJXString& out, uint32 language) const;

    static constexpr bool LeapYear(uint32 year)
    {
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    }
    static constexpr uint32 DaysInYear(uint32 year) { return LeapYear(year) ? 366 : 365; }
    static constexpr bool DayWithinMonth(uint32 month, uint32 day, uint32 year)
    {
        if (day == 0 || month < 1 || month > 12)
            return false;
        const uint32 length = month == 2 && LeapYear(year) ? 29 : DaysInMonth[month - 1];
        return day <= length;
    }
    // The day number of a date, 0 for an impossible one.
    static constexpr uint32 Jday(uint32 month, uint32 day, uint32 year)
    {
        if (!DayWithinMonth(month, day, year))
            return 0;
        const uint32 shiftedYear = month < 3 ? year - 1 : year;
        const uint32 century = shiftedYear / 100;
        const uint32 yearInCentury = shiftedYear % 100;
        const uint32 monthTerm = (153 * (month < 3 ? month + 9 : month - 3) + 2) / 5;
        return day + (146097 * century) / 4 + (1461 * yearInCentury) / 4 + monthTerm + 1721119;
    }
    // Month, day and year of a day number (the inverse of Jday).
    static void Mdy(uint32 dayNumber, uint32& month, uint32& day, uint32& year);
    // Formats a day number the way DateString does, into any string.
    static void FormatDateString(cIHBString& out, uint32 dayNumber, uint32 language);

    static constexpr uint32 DaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    static constexpr uint32 FirstDayOfEachMonth[12] = {1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
    static constexpr const char* Abbreviated3CharMonthsInYear[12] = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

protected:
    static constexpr uint32 FromDayOfYear(uint32 dayOfYear, uint32 year)
    {
        const uint32 lastDayBefore = year == 0 ? kReferenceDayNumber : Jday(12, 31, year - 1);
        return lastDayBefore + dayOfYear;
    }

    uint32 mDayNumber = 0;
};

// A date is saved as its day number, one unsigned 32-bit value. A failed read
// leaves the date as it was.
cIHBOStream& operator<<(cIHBOStream& stream, const cJXDate& date);
cIHBIStream& operator>>(cIHBIStream& stream, cJXDate& date);
