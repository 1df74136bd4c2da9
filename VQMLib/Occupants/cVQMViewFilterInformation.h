#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"

// What the city view currently shows: without a filter, everything.
struct cVQMViewFilterInformation
{
    // First member: receivers of the filter-change messages read the filter
    // through the record's address.
    cJXAutoRefCount<cIVQMOccupantFilter> mpFilter;
};
