/*
 * Answers the landfill developer interface with fixed values and keeps no state, so amounts come
 * back as zero and a zone lookup as null.
 */
#pragma once
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"

// A city without landfills.
class cNullVQMLandfillDeveloper : public cIVQMLandfillDeveloper
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    float GetEfficiency() override { return 1.0f; }
    uint32 GetSimulatorType() const override { return 0; }
    int64 GetMaintenanceCosts() override { return 0; }
    int64 GetCurrentBudget() override { return 0; }
    int32 GetZoningCost(const VQMCellRegion<int>*) override { return 0; }
    // Writes both outputs, so variables the caller left unset hold zero afterwards.
    void GetLandfillUsage(uint32& used, uint32& capacity) override { used = capacity = 0; }
    uint32 GetLandfillTileCount() override { return 0; }
    cVQMLandfillZone* GetLandfillZoneFromCell(int, int) override { return nullptr; }
};
