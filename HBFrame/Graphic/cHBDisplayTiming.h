#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The display's timing as the graphics system reports it; nothing measures it.
struct cHBDisplayTiming
{
    int32 values[3] = {};
};
