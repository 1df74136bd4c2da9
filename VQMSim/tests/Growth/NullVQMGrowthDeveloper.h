/*
 * Answers the growth developer interface with neutral values: zeros, null grids, empty lists and
 * success. It keeps no state beyond two containers that stay empty, so a derived test class
 * overrides just the answers its test depends on.
 */
#pragma once
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"

// A growth developer of no type, with empty lists and no demand.
class cNullVQMGrowthDeveloper : public cIVQMGrowthDeveloper
{
public:
    bool Init(cIKZPropertyHolder*) override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetType() override { return 0; }
    uint32 GetSubType() override { return 0; }
    int32 GetPurpose() override { return 0; }
    int32 GetWealth() override { return 0; }
    void GetConstructionInfo(ConstructionProfile&) override {}
    bool GrowthAndDeclineListsAreValid() override { return true; }
    const GrowthList& GetGrowthList() override { return mNoItems; }
    const GrowthList& GetDeclineList() override { return mNoItems; }
    // A null map means there is no grid to read. A test that needs desirability has to supply a
    // grid through an override.
    cIVQMSimGrid<int16>* GetDesirabilityMap() override { return nullptr; }
    cIVQMSimGrid<uint16>* GetCapacityMap() override { return nullptr; }
    cIVQMSimGrid<int16>* GetPopulationMap() override { return nullptr; }
    cIVQMSimGrid<uint16>* GetMaxCapacityMap() override { return nullptr; }
    int32 GetTotalCapacity() override { return 0; }
    cIVQMDemand* GetSourceDemand() override { return nullptr; }
    uint32 GetPowerSupplyCap() override { return 0; }
    uint32 GetWaterSupplyCap() override { return 0; }
    uint32 GetFireCoverageCap() override { return 0; }
    uint32 GetParkCap() override { return 0; }
    int32 GetDesirabilityThreshold() override { return 0; }
    float GetAbandonmentThreshold(DensityType) override { return 0.0f; }
    int32 GetMonopolyUse() override { return 0; }
    const std::map<uint32, float>& GetStylePercentages() override { return mNoStyles; }
    void StartMapUpdate() override {}
    // Matches StartMapUpdate, which starts nothing: a caller polling for the end of an update is
    // released on its first call.
    bool IsMapUpdateFinished() override { return true; }
    int16 EstimateDesirability(int, int) override { return 0; }
    void GetSubjectiveThresholds(int, int& low, int& high) override
    {
        // Both outputs are written whatever the first argument is, so a caller's uninitialised
        // variables are filled, with low below high.
        low = -4;
        high = 20;
    }

private:
    // The getters return references, so the empty containers have to be members; a reference to a
    // temporary would dangle.
    GrowthList mNoItems;
    std::map<uint32, float> mNoStyles;
};
