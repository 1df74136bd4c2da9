#include "VQMAutomata/Controllers/tControllerTime.h"

#include <cmath>

namespace
{
// Brings hours into 0 to 24 and answers the whole days taken off, reduced
// to a week. Done arithmetically so that a huge saved hour cannot keep a
// loop going; a non-finite hour counts as 0.
int16 SplitWholeDays(float& hours)
{
    if (!std::isfinite(hours))
    {
        hours = 0.0f;
        return 0;
    }
    double whole = std::fmod(double(hours), double(tControllerTime::kHoursPerDay));
    double days = std::round((double(hours) - whole) / tControllerTime::kHoursPerDay);
    float rest = float(whole);
    if (rest < 0.0f)
    {
        rest += tControllerTime::kHoursPerDay;
        days -= 1.0;
    }
    if (rest >= tControllerTime::kHoursPerDay)
    {
        rest -= tControllerTime::kHoursPerDay;
        days += 1.0;
    }
    hours = rest;
    return int16(std::fmod(days, double(tControllerTime::kDaysPerWeek)));
}

int16 ControllerDayOfWeek(int32 day)
{
    return int16(((day % tControllerTime::kDaysPerWeek) + tControllerTime::kDaysPerWeek) %
                 tControllerTime::kDaysPerWeek);
}
} // namespace

tControllerTime& tControllerTime::operator+=(float hours)
{
    day = ControllerDayOfWeek(int32(day) + SplitWholeDays(hours));
    hour += hours;
    return *this;
}

void tControllerTime::Normalize()
{
    day = ControllerDayOfWeek(int32(day) + SplitWholeDays(hour));
}
