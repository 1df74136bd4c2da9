#pragma once
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Protection/VQMDispatchUnits.h"
#include "VQMSim/Protection/cVQMProtectionSimulator.h"

// Everything a record carries, read before any of it is adopted; the station
// list holds a reference to each station until then.
struct cVQMProtectionSimulator::tRecord
{
    ~tRecord() { VQMDispatchUnits::ReleaseStations(stations); }

    cJXAutoRefCount<cIVQMDepartmentBudget> department;
    RandomIterator iterator;
    tCoverageGrid coverageGrid;
    tUnadjustedGrid unadjustedGrid;
    std::list<cIVQMOccupant*> stations;
    int32 zonedTracts = 0;
    int32 coverageSum = 0;
    int32 coveredTracts = 0;
    float averageCoverage = 0.0f;
    float percentCoverage = 0.0f;
    bool onStrike = false;
    uint32 strikeStartDay = 0;
    uint32 callNumberLimit = 1;
};
