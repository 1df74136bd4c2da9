#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// What tells one aircraft dispatch source from the other: its class, its
// dispatch type and automaton group, the station properties that keep its
// aircraft, and the oldest record version it reads.
struct tVQMAircraftSourceTable
{
    uint32 classID = 0;
    uint32 dispatchType = 0;
    uint32 automatonGroup = 0;
    // Read as sint32 when a station is inserted, as uint32 elsewhere.
    uint32 propAircraftCount = 0;
    uint32 propAvailabilityFlags = 0;
    uint32 propBaseCallNumber = 0;
    uint16 oldestRecordVersion = 1;
};
