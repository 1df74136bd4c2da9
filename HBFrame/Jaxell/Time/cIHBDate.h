#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cJXTime;

// A calendar date held as its Julian day number (proleptic Gregorian), so
// that date arithmetic is integer arithmetic. Day number 0 is no valid date.
class cIHBDate : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x43378255;

    virtual uint32 Set(uint32 dayOfYear, uint32 year) = 0;
    virtual uint32 Set(uint32 month, uint32 day, uint32 year) = 0;
    virtual uint32 Set(const cJXTime& time) = 0;
    virtual void Set(uint32 dayNumber) = 0;
    virtual uint32 Set(const char* monthName, uint32 day, uint32 year) = 0;
    virtual void Copy(const cIHBDate& other) = 0;
    virtual void Clone(cIHBDate** out) = 0;
    virtual bool Between(const cIHBDate& first, const cIHBDate& second) const = 0;
    virtual int32 CompareTo(const cIHBDate& other) const = 0;
    // 1 for Monday to 7 for Sunday.
    virtual uint32 WeekDay() const = 0;
    virtual uint32 Year() const = 0;
    virtual uint32 DayOfYear() const = 0;
    virtual uint32 DayOfMonth() const = 0;
    virtual uint32 FirstDayOfMonth() const = 0;
    virtual uint32 FirstDayOfMonth(uint32 month) const = 0;
    virtual uint32 Hash() const = 0;
    virtual bool IsValid() const = 0;
    virtual bool Leap() const = 0;
    virtual void MaxDate(const cIHBDate& other, cIHBDate& out) const = 0;
    virtual void MinDate(const cIHBDate& other, cIHBDate& out) const = 0;
    virtual uint32 Month() const = 0;
    // The latest date on or before this one that falls on weekday.
    virtual void Previous(uint32 weekday, cIHBDate& out) const = 0;
    virtual uint32 YearLastTwoDigits() const = 0;
    virtual uint32 DayNumber() const = 0;
    virtual bool operator<(const cIHBDate& other) const = 0;
    virtual bool operator<=(const cIHBDate& other) const = 0;
    virtual bool operator>(const cIHBDate& other) const = 0;
    virtual bool operator>=(const cIHBDate& other) const = 0;
    virtual bool operator==(const cIHBDate& other) const = 0;
    virtual bool operator!=(const cIHBDate& other) const = 0;
    // These four answer day numbers (or day counts), not dates.
    virtual uint32 operator-(const cIHBDate& other) const = 0;
    virtual uint32 operator+(const cIHBDate& other) const = 0;
    virtual uint32 operator-(int32 days) const = 0;
    virtual uint32 operator+(int32 days) const = 0;
    virtual cIHBDate& operator++() = 0;
    virtual cIHBDate& operator--() = 0;
    virtual cIHBDate& operator+=(int32 days) = 0;
    virtual cIHBDate& operator-=(int32 days) = 0;
    virtual void DateString(cIHBString& out, uint32 language) const = 0;
    virtual bool DayWithinMonth(uint32 month, uint32 day, uint32 year) = 0;
    virtual uint32 DaysInYear(uint32 year) = 0;
    virtual uint32 Jday(uint32 month, uint32 day, uint32 year) = 0;
    virtual bool LeapYear(uint32 year) = 0;
};
