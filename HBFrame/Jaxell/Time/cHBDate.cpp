/*
 * Implements the date interface on top of the plain date value: calendar questions go to cJXDate,
 * while comparing and shifting work directly on mDayNumber. Other dates are read through
 * DayNumber() and results written through Set or Copy, so they may be of another class behind the
 * same interface. The reference count belongs to the object and not to its date, so neither
 * copying nor assigning carries it over.
 */
#include "HBFrame/Jaxell/Time/cHBDate.h"

#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "HBFrame/Jaxell/Time/cJXTime.h"

namespace
{
constexpr uint32 kSecondsPerDay = 86400;
}

cHBDate::cHBDate(const cIHBDate& other) : cJXDate(other) {}

// A copy is a new object: it starts with no references.
cHBDate::cHBDate(const cHBDate& other) : cJXDate(static_cast<const cJXDate&>(other)), cIHBDate() {}

cHBDate::cHBDate(const cJXDate& other) : cJXDate(other) {}

cHBDate::cHBDate(uint32 month, uint32 day, uint32 year) : cJXDate(month, day, year) {}

// cJXDate has no constructor from a lone day number, so its default one looks up today's date
// first and the result is replaced here.
cHBDate::cHBDate(uint32 dayNumber)
{
    mDayNumber = dayNumber;
}

cHBDate& cHBDate::operator=(const cHBDate& other)
{
    // mRefCount stays as it is, since the holders of this object do not change with its date.
    mDayNumber = other.mDayNumber;
    return *this;
}

bool cHBDate::QueryInterface(uint32 iid, void** out)
{
    // An unknown id leaves out untouched. For a known one the cast selects the interface part,
    // which is the second base and may lie at another address than the object itself.
    if (iid != cIHBUnknown::kIID && iid != cIHBDate::kIID)
        return false;
    *out = static_cast<cIHBDate*>(this);
    AddRef();
    return true;
}

uint32 cHBDate::AddRef()
{
    return ++mRefCount;
}

uint32 cHBDate::Release()
{
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        delete this;
    return remaining;
}

uint32 cHBDate::Set(uint32 dayOfYear, uint32 year)
{
    return cJXDate::Set(dayOfYear, year);
}

uint32 cHBDate::Set(uint32 month, uint32 day, uint32 year)
{
    return cJXDate::Set(month, day, year);
}

uint32 cHBDate::Set(const cJXTime& time)
{
    // Parts of a day are dropped: 1 and 86399 seconds both give the reference day 2415386, 86400
    // gives 2415387.
    mDayNumber = time.mSeconds == 0 ? 0 : kReferenceDayNumber + time.mSeconds / kSecondsPerDay;
    return mDayNumber;
}

void cHBDate::Set(uint32 dayNumber)
{
    cJXDate::Set(dayNumber);
}

uint32 cHBDate::Set(const char* monthName, uint32 day, uint32 year)
{
    return cJXDate::Set(monthName, day, year);
}

void cHBDate::Copy(const cIHBDate& other)
{
    mDayNumber = other.DayNumber();
}

void cHBDate::Clone(cIHBDate** out)
{
    // The clone is handed out with one reference, which the caller owns and must release.
    auto* clone = new cHBDate(mDayNumber);
    clone->AddRef();
    *out = clone;
}

bool cHBDate::Between(const cIHBDate& first, const cIHBDate& second) const
{
    const uint32 a = first.DayNumber();
    const uint32 b = second.DayNumber();
    // The two ends may come in either order and both belong to the range: day 7 lies between 10
    // and 5, and so does day 5.
    return a <= b ? a <= mDayNumber && mDayNumber <= b : b <= mDayNumber && mDayNumber <= a;
}

int32 cHBDate::CompareTo(const cIHBDate& other) const
{
    const uint32 theirs = other.DayNumber();
    // Compared rather than subtracted, because an unsigned difference cannot be negative.
    return mDayNumber < theirs ? -1 : mDayNumber > theirs ? 1 : 0;
}

uint32 cHBDate::WeekDay() const
{
    return cJXDate::WeekDay();
}

uint32 cHBDate::Year() const
{
    return cJXDate::Year();
}

uint32 cHBDate::DayOfYear() const
{
    return cJXDate::DayOfYear();
}

uint32 cHBDate::DayOfMonth() const
{
    return cJXDate::DayOfMonth();
}

// Answers a day of the year, not a day number: a date in March of a leap year gives 61.
uint32 cHBDate::FirstDayOfMonth() const
{
    return cJXDate::FirstDayOfMonth(Month());
}

uint32 cHBDate::FirstDayOfMonth(uint32 month) const
{
    return cJXDate::FirstDayOfMonth(month);
}

uint32 cHBDate::Hash() const
{
    // Equal dates have equal day numbers and so equal hashes.
    return mDayNumber;
}

bool cHBDate::IsValid() const
{
    return cJXDate::IsValid();
}

bool cHBDate::Leap() const
{
    return cJXDate::Leap();
}

void cHBDate::MaxDate(const cIHBDate& other, cIHBDate& out) const
{
    out.Copy(other.DayNumber() > mDayNumber ? other : *this);
}

void cHBDate::MinDate(const cIHBDate& other, cIHBDate& out) const
{
    out.Copy(other.DayNumber() < mDayNumber ? other : *this);
}

uint32 cHBDate::Month() const
{
    return cJXDate::Month();
}

void cHBDate::Previous(uint32 weekday, cIHBDate& out) const
{
    const uint32 current = WeekDay();
    // Weekdays run from 1 to 7. From a Wednesday (3) back to Friday (5) it is 3 + 7 - 5 = 5 days;
    // the same weekday gives 0 and so this very date.
    const uint32 daysBack = current >= weekday ? current - weekday : current + 7 - weekday;
    out.Set(mDayNumber - daysBack);
}

uint32 cHBDate::YearLastTwoDigits() const
{
    return Year() % 100;
}

uint32 cHBDate::DayNumber() const
{
    return mDayNumber;
}

bool cHBDate::operator<(const cIHBDate& other) const
{
    return mDayNumber < other.DayNumber();
}

bool cHBDate::operator<=(const cIHBDate& other) const
{
    return mDayNumber <= other.DayNumber();
}

bool cHBDate::operator>(const cIHBDate& other) const
{
    return mDayNumber > other.DayNumber();
}

bool cHBDate::operator>=(const cIHBDate& other) const
{
    return mDayNumber >= other.DayNumber();
}

bool cHBDate::operator==(const cIHBDate& other) const
{
    return mDayNumber == other.DayNumber();
}

bool cHBDate::operator!=(const cIHBDate& other) const
{
    return mDayNumber != other.DayNumber();
}

// The difference is unsigned: an earlier date minus a later one wraps, so 5 - 7 gives 4294967294,
// which reads as -2 when converted to int32.
uint32 cHBDate::operator-(const cIHBDate& other) const
{
    return mDayNumber - other.DayNumber();
}

uint32 cHBDate::operator+(const cIHBDate& other) const
{
    return mDayNumber + other.DayNumber();
}

uint32 cHBDate::operator-(int32 days) const
{
    // Negative days work through unsigned wrap-around: 100 minus -3 gives 103. The other three
    // operators taking days rely on the same.
    return mDayNumber - uint32(days);
}

uint32 cHBDate::operator+(int32 days) const
{
    return mDayNumber + uint32(days);
}

cIHBDate& cHBDate::operator++()
{
    ++mDayNumber;
    return *this;
}

cIHBDate& cHBDate::operator--()
{
    --mDayNumber;
    return *this;
}

cIHBDate& cHBDate::operator+=(int32 days)
{
    mDayNumber += uint32(days);
    return *this;
}

cIHBDate& cHBDate::operator-=(int32 days)
{
    mDayNumber -= uint32(days);
    return *this;
}

// The old date is returned by value as a separate object with a reference count of 0.
cHBDate cHBDate::operator++(int)
{
    cHBDate old(mDayNumber);
    ++mDayNumber;
    return old;
}

cHBDate cHBDate::operator--(int)
{
    cHBDate old(mDayNumber);
    --mDayNumber;
    return old;
}

void cHBDate::DateString(cIHBString& out, uint32 language) const
{
    FormatDateString(out, mDayNumber, language);
}

// This and the three methods below ignore the object's own date; they make the static calendar
// functions of cJXDate reachable through the interface.
bool cHBDate::DayWithinMonth(uint32 month, uint32 day, uint32 year)
{
    return cJXDate::DayWithinMonth(month, day, year);
}

uint32 cHBDate::DaysInYear(uint32 year)
{
    return cJXDate::DaysInYear(year);
}

uint32 cHBDate::Jday(uint32 month, uint32 day, uint32 year)
{
    return cJXDate::Jday(month, day, year);
}

bool cHBDate::LeapYear(uint32 year)
{
    return cJXDate::LeapYear(year);
}
