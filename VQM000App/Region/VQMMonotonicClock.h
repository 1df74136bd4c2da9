#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Milliseconds of a monotonic clock, for the region screen's windows that
// move by wall time.
uint64 VQMMonotonicMilliseconds();
