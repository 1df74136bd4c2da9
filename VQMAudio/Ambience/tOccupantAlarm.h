#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIVQMOccupant;

// An occupant's sound at set hours of the day: a one-shot at each time, or
// a loop on from each even-numbered time to the next.
struct tOccupantAlarm
{
    cJXAutoRefCount<cIVQMOccupant> occupant;
    uint32 soundID = 0;
    // The clock at the previous update, in hours.
    float lastTime = 0.0f;
    std::vector<float> times;
    bool playing = false;
    bool loop = false;
};
