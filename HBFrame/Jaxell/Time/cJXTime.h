#pragma once
#include "HBFrame/Jaxell/Time/cJXDate.h"

// A time as whole seconds from the reference date, plus the library's clock
// and its two reference dates.
class cJXTime
{
public:
    // 1 January 1901, from which day numbers and the seconds count.
    static const cJXDate mRefDate;
    // The last date whose seconds from mRefDate still fit in 32 bits.
    static const cJXDate MaxDate;

    // The processor time the process has used, in milliseconds, wrapping.
    static uint32 GetMillisecondSystemTime();

    uint32 mSeconds = 0;
};
