#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "VQMLib/VQMCellRegion.h"

// The city's zone developer.
class cIVQMZoneDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE818ED2B;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Lays newly zoned cells of the region out into lots, or with zone 0
    // clears their lots; zone is a zone manager's zone type.
    virtual void DoParcellization(const VQMCellRegion<int>& region, int32 zone, bool demolishStreets) = 0;
};
