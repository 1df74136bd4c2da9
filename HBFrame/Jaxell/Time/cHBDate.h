/*
 * Joins the plain date value and the abstract date interface in one class. The day number
 * inherited from cJXDate is the date itself; the class adds just a reference count. Since both
 * bases declare the same operations, the overrides here settle which one a call reaches. An object
 * shared through the interface must come from new, because the last Release deletes it.
 */
#pragma once
#include "HBFrame/Jaxell/Time/cIHBDate.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"

// The date as a reference-counted component, for dates that cross
// interfaces (the game calendar among them). New objects start with no
// reference; the creator adds the first.
class cHBDate : public cJXDate, public cIHBDate
{
public:
    // Starts as today's local date, through the default constructor of cJXDate, and not as an
    // invalid date.
    cHBDate() = default;
    cHBDate(const cIHBDate& other);
    cHBDate(const cHBDate& other);
    cHBDate(const cJXDate& other);
    cHBDate(uint32 month, uint32 day, uint32 year);
    // Explicit, so that a plain number is not silently taken for a date.
    explicit cHBDate(uint32 dayNumber);
    cHBDate& operator=(const cHBDate& other);
    ~cHBDate() override = default;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // dayOfYear counts from 1 for 1 January and is not checked against the length of the year.
    uint32 Set(uint32 dayOfYear, uint32 year) override;
    // Returns the new day number, which is 0 when the month or day does not exist in that year.
    uint32 Set(uint32 month, uint32 day, uint32 year) override;
    // Seconds counted from the reference day; no seconds means no date.
    uint32 Set(const cJXTime& time) override;
    void Set(uint32 dayNumber) override;
    uint32 Set(const char* monthName, uint32 day, uint32 year) override;
    void Copy(const cIHBDate& other) override;
    void Clone(cIHBDate** out) override;
    bool Between(const cIHBDate& first, const cIHBDate& second) const override;
    int32 CompareTo(const cIHBDate& other) const override;
    uint32 WeekDay() const override;
    uint32 Year() const override;
    uint32 DayOfYear() const override;
    uint32 DayOfMonth() const override;
    uint32 FirstDayOfMonth() const override;
    uint32 FirstDayOfMonth(uint32 month) const override;
    uint32 Hash() const override;
    bool IsValid() const override;
    bool Leap() const override;
    // Stores the later of this date and other in out; neither source is changed unless it is also
    // out.
    void MaxDate(const cIHBDate& other, cIHBDate& out) const override;
    void MinDate(const cIHBDate& other, cIHBDate& out) const override;
    uint32 Month() const override;
    void Previous(uint32 weekday, cIHBDate& out) const override;
    uint32 YearLastTwoDigits() const override;
    uint32 DayNumber() const override;
    bool operator<(const cIHBDate& other) const override;
    bool operator<=(const cIHBDate& other) const override;
    bool operator>(const cIHBDate& other) const override;
    bool operator>=(const cIHBDate& other) const override;
    bool operator==(const cIHBDate& other) const override;
    bool operator!=(const cIHBDate& other) const override;
    uint32 operator-(const cIHBDate& other) const override;
    uint32 operator+(const cIHBDate& other) const override;
    uint32 operator-(int32 days) const override;
    uint32 operator+(int32 days) const override;
    cIHBDate& operator++() override;
    cIHBDate& operator--() override;
    cIHBDate& operator+=(int32 days) override;
    cIHBDate& operator-=(int32 days) override;
    // Postfix forms return the old date.
    cHBDate operator++(int);
    cHBDate operator--(int);
    using cJXDate::DateString;
    // Without the using declaration this overload would hide the one of cJXDate that takes a
    // cJXString.
    void DateString(cIHBString& out, uint32 language) const override;
    bool DayWithinMonth(uint32 month, uint32 day, uint32 year) override;
    uint32 DaysInYear(uint32 year) override;
    uint32 Jday(uint32 month, uint32 day, uint32 year) override;
    bool LeapYear(uint32 year) override;

private:
    // Counts the holders of this object; AddRef raises it and Release lowers it.
    uint32 mRefCount = 0;
};
