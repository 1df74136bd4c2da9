#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Sleeps whole seconds plus the remaining milliseconds; 0 still sleeps one
// nanosecond, so it always gives up the processor.
void JXSleepMilliseconds(uint32 milliseconds);
