#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The time of day and day of the week of the controllers' schedules.
// Normalised, 0 <= hour < 24 and 0 <= day <= 6.
struct tControllerTime
{
    static constexpr float kHoursPerDay = 24.0f;
    static constexpr int16 kDaysPerWeek = 7;

    float hour = 0.0f;
    int16 day = 0;

    // Adds hours, moving the day by whole days; the hour may reach 24
    // until Normalize.
    tControllerTime& operator+=(float hours);
    void Normalize();

    bool operator==(const tControllerTime&) const = default;
};
