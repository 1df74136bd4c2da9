/*
 * Fills in the table that turns the shared aircraft source into the fire planes' one, answering
 * dispatch type 5 and reading records from version 1.
 */
#pragma once
#include "VQMSim/Protection/cVQMAircraftDispatchSource.h"

inline constexpr tVQMAircraftSourceTable kVQMFirePlaneSourceTable{
    .classID = 0x4C0AE114,
    .dispatchType = 5,
    .automatonGroup = 0x4303,
    .propAircraftCount = 0x0C0AFDD7,
    .propAvailabilityFlags = 0xCC0AFDDB,
    .propBaseCallNumber = 0x0C0AFF3F,
    .oldestRecordVersion = 1,
};

// The fire planes of the fire protection simulator.
using cVQMFirePlaneDispatchSource = cVQMAircraftDispatchSource<kVQMFirePlaneSourceTable>;
