#pragma once
#include "VQMSim/Protection/cVQMAircraftDispatchSource.h"

// Its first record had the same fields.
inline constexpr tVQMAircraftSourceTable kVQMPoliceHelicopterSourceTable{
    .classID = 0x0C0B06E8,
    .dispatchType = 6,
    .automatonGroup = 0x4301,
    .propAircraftCount = 0xCC0B0705,
    .propAvailabilityFlags = 0xEC0B0709,
    .propBaseCallNumber = 0xAC0B070E,
    .oldestRecordVersion = 0,
};

// The police helicopters of the police simulator.
using cVQMPoliceHelicopterDispatchSource = cVQMAircraftDispatchSource<kVQMPoliceHelicopterSourceTable>;
