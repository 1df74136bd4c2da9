#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "VQMLib/Utility/VQMCellRegion.h"

// The city's landfill developer.
class cIVQMLandfillDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A09D502;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // What zoning the region's cells as landfill costs.
    virtual int32 GetZoningCost(const VQMCellRegion<int>* region) = 0;
    // The landfills' total capacity, and how much of it is used (at most the
    // capacity).
    virtual void GetLandfillUsage(uint32& used, uint32& capacity) = 0;
    virtual uint32 GetLandfillTileCount() = 0;
};
