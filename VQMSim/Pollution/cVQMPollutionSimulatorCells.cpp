/*
 * Gives cell-level access to the pollution grids, with CellInGrid guarding the reads and writes of
 * single cells. Reads go through CellValue, which gives 0 where the guard fails, and writes go
 * through SetCellValue, which reports whether anything was written so that setters mark a grid as
 * changed only then. Garbage cells share their 16 bits between an amount in bits 0 to 14 and the
 * active landfill flag in bit 15, so garbage code masks one part and preserves the other.
 */
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"

#include <algorithm>
#include <cstdint>

// Coordinates are 64 bits wide so that a uint32 such as 4294967295 stays large and fails the count
// test instead of turning into -1. The limit is counted in tracts: with a shift of 2 and 64
// tracts, cells 0 to 255 pass.
bool cVQMPollutionSimulator::CellInGrid(const cIVQMSimGrid<int16>* grid, int64 x, int64 z) const
{
    if (!grid || x < 0 || z < 0)
        return false;
    const int shift = grid->GetTractShift();
    return (x >> shift) < grid->GetTractCountX() && (z >> shift) < grid->GetTractCountZ();
}

int16 cVQMPollutionSimulator::CellValue(GridIndex index, int64 x, int64 z) const
{
    const cIVQMSimGrid<int16>* grid = Grid(index);
    return CellInGrid(grid, x, z) ? grid->GetCellValue(int(x), int(z)) : int16(0);
}

bool cVQMPollutionSimulator::SetCellValue(GridIndex index, int64 x, int64 z, int16 value)
{
    cIVQMSimGrid<int16>* grid = Grid(index);
    if (!CellInGrid(grid, x, z))
        return false;
    const int shift = grid->GetTractShift();
    // The value is stored per tract, so every cell sharing the tract reads it afterwards.
    grid->SetTractValue(int(x >> shift), int(z >> shift), value);
    return true;
}

cIVQMSimGrid<int16>* cVQMPollutionSimulator::GetPollutionGrid(uint32 type)
{
    switch (type)
    {
    case kAir:
        return Grid(kAirGrid);
    case kWater:
        return Grid(kWaterGrid);
    case kGarbage:
        return Grid(kGarbageGrid);
    case kRadiation:
        return Grid(kRadiationGrid);
    default:
        return nullptr;
    }
}

// Relies on the first four GridIndex entries following the order of the pollution types: type 3
// lands on kRadiationGrid, which serves as both source and published grid.
cIVQMSimGrid<int16>* cVQMPollutionSimulator::SourceGrid(uint32 type) const
{
    return type < 4 ? Grid(GridIndex(kAirSource + type)) : nullptr;
}

// Reads the source grids, unlike GetPollutionGrid, which hands out the published ones. A negative
// sum reads as 0.
uint16 cVQMPollutionSimulator::GetPollutionValue(uint32 type, int x, int z)
{
    if (type >= 4)
        return 0;
    const int16 value = CellValue(GridIndex(kAirSource + type), x, z);
    return value < 0 ? 0 : uint16(value);
}

bool cVQMPollutionSimulator::GetAirValue(uint32 x, uint32 z, int& value)
{
    value = CellValue(kAirGrid, x, z);
    return true;
}

bool cVQMPollutionSimulator::GetWaterValue(uint32 x, uint32 z, int& value)
{
    value = CellValue(kWaterGrid, x, z);
    return true;
}

bool cVQMPollutionSimulator::GetGarbageValue(uint32 x, uint32 z, int& value)
{
    // The cast to uint16 keeps a flagged cell from being sign-extended: 0x8005 gives 5.
    value = uint16(CellValue(kGarbageGrid, x, z)) & ~kActiveLandfillBit;
    return true;
}

bool cVQMPollutionSimulator::IsAirPolluted(uint32 x, uint32 z)
{
    return uint32(CellValue(kAirGrid, x, z)) >= mTuning.kAirPollutedThreshold;
}

bool cVQMPollutionSimulator::IsWaterPolluted(uint32 x, uint32 z)
{
    return uint32(CellValue(kWaterGrid, x, z)) >= mTuning.kWaterPollutedThreshold;
}

bool cVQMPollutionSimulator::IsGarbageAccumulated(uint32 x, uint32 z)
{
    int garbage = 0;
    GetGarbageValue(x, z, garbage);
    return uint32(garbage) >= mTuning.kGarbagePollutedThreshold;
}

bool cVQMPollutionSimulator::IsRadioactive(uint32 x, uint32 z)
{
    return CellValue(kRadiationGrid, x, z) != 0;
}

void cVQMPollutionSimulator::SetIsRadioactive(uint32 x, uint32 z, bool radioactive)
{
    // The |= keeps a change noted earlier when this write falls outside the grid.
    mbRadiationChanged |= SetCellValue(kRadiationGrid, x, z, radioactive ? 1 : 0);
}

void cVQMPollutionSimulator::SetAirValue(uint32 x, uint32 z, int value)
{
    mbAirChanged |= SetCellValue(kAirGrid, x, z, int16(value));
}

void cVQMPollutionSimulator::SetWaterValue(uint32 x, uint32 z, int value)
{
    mbWaterChanged |= SetCellValue(kWaterGrid, x, z, int16(value));
}

void cVQMPollutionSimulator::SetGarbageValue(uint32 x, uint32 z, int value)
{
    WriteGarbageCell(x, z, uint16(CellValue(kGarbageGrid, x, z)) & kActiveLandfillBit, value);
}

// The flag must be 0 or kActiveLandfillBit, and the amount 0 to kMaxCellGarbage, because higher
// bits are dropped: 32768 would be stored as 0.
void cVQMPollutionSimulator::WriteGarbageCell(int64 x, int64 z, uint16 flag, int amount)
{
    const uint16 cell = flag | (uint16(amount) & ~kActiveLandfillBit);
    mbGarbageChanged |= SetCellValue(kGarbageGrid, x, z, int16(cell));
}

bool cVQMPollutionSimulator::IsActiveLandfill(uint32 x, uint32 z)
{
    return (uint16(CellValue(kGarbageGrid, x, z)) & kActiveLandfillBit) != 0;
}

// Only a real change of state touches mnActiveLandfillCells, so repeated calls count a cell once.
// Activation needs the landfill zone, while deactivation does not, so a cell can still be cleared
// after its zone has changed.
void cVQMPollutionSimulator::SetIsActiveLandfill(uint32 x, uint32 z, bool active)
{
    if (!CellInGrid(Grid(kGarbageGrid), x, z))
        return;
    const uint16 cell = uint16(CellValue(kGarbageGrid, x, z));
    const bool wasActive = (cell & kActiveLandfillBit) != 0;
    if (active && !wasActive)
    {
        cIVQMZoneManager* zones = WL::spZoneManager;
        if (!zones || zones->GetZoneType(int(x), int(z)) != kLandfillZone)
            return;
        SetCellValue(kGarbageGrid, x, z, int16(cell | kActiveLandfillBit));
        ++mnActiveLandfillCells;
        mbGarbageChanged = true;
    }
    else if (!active && wasActive)
    {
        SetCellValue(kGarbageGrid, x, z, int16(cell & ~kActiveLandfillBit));
        // The count is unsigned and would wrap to a huge number below 0.
        if (mnActiveLandfillCells > 0)
            --mnActiveLandfillCells;
        mbGarbageChanged = true;
    }
}

int32 cVQMPollutionSimulator::GetGarbageSupply()
{
    // A negative supply is reset in the member itself, so later additions start from 0.
    if (mnGarbageSupply < 0)
        mnGarbageSupply = 0;
    return mnGarbageSupply;
}

void cVQMPollutionSimulator::AddToGarbageSupply(int amount)
{
    // Summing in 64 bits lets the clamp see the true result: 100 with -300 added ends at 0, and a
    // sum above INT32_MAX stays at INT32_MAX.
    const int64 supply = int64(mnGarbageSupply) + amount;
    mnGarbageSupply = int32(std::clamp<int64>(supply, 0, INT32_MAX));
}
