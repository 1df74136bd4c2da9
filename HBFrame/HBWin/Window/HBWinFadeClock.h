#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The clock window fades run on: milliseconds of monotonic wall time, so a
// fade lasts as long on screen however busy the process is. Tests put in
// their own clock; null puts the wall clock back.
namespace HBWinFadeClock
{
using tNow = uint32 (*)();

uint32 Now();
void Set(tNow now);
} // namespace HBWinFadeClock
