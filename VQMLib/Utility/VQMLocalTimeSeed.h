#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A class generator's seed: the local time in seconds since the time
// library's reference date, mixed with the class's own constant; the
// constant alone when the local date cannot be had.
uint32 VQMLocalTimeSeed(uint32 salt);
