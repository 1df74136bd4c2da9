#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// A seed for a class's random generator: the local time in seconds since
// the time library's reference date, mixed with the class's own constant;
// the constant alone when the date is unknown.
uint32 TRNLocalTimeRandomSeed(uint32 salt);
