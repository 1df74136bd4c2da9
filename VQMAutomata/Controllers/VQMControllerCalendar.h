#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Whether a controller's calendar (bit d for day d of the week) has the
// day; a day outside the mask's bits, as a spoilt record may give, has none.
inline bool VQMControllerWorksOnDay(uint32 calendar, int16 day)
{
    return day >= 0 && day < 32 && (calendar & (1u << day)) != 0;
}
