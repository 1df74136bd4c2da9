#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMCellRegion.h"

class cVQMLandfillZone;

// The city's landfill developer.
class cIVQMLandfillDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A09D502;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The share of the landfills' upkeep the garbage department pays; 1.0
    // without upkeep.
    virtual float GetEfficiency() = 0;
    virtual uint32 GetSimulatorType() const = 0;
    // The zones' upkeep at the last budget update.
    virtual int64 GetMaintenanceCosts() = 0;
    // What the garbage department pays for the landfills this month.
    virtual int64 GetCurrentBudget() = 0;
    // What zoning the region's cells as landfill costs.
    virtual int32 GetZoningCost(const VQMCellRegion<int>* region) = 0;
    // The landfills' total capacity, and how much of it is used (at most the
    // capacity).
    virtual void GetLandfillUsage(uint32& used, uint32& capacity) = 0;
    virtual uint32 GetLandfillTileCount() = 0;
    // The first zone whose rectangle holds the cell short of its last column
    // and row, or null.
    virtual cVQMLandfillZone* GetLandfillZoneFromCell(int x, int z) = 0;
};
