#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"

#include <map>
#include <vector>

class cIKZPropertyHolder;
class cIVQMDemand;
template <class T> class cIVQMSimGrid;

// One developer type's growth: where buildings of the type may grow and
// where they should decline, ranked by desirability.
class cIVQMGrowthDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE7CDD662;

    using ConstructionProfile = cIVQMBuildingDevelopmentSimulator::ConstructionProfile;
    using DensityType = int32;

    // A tract of the growth or decline list, in tracts.
    struct GrowthItem
    {
        int32 mX = 0;
        int32 mZ = 0;
        int32 mStage = 0;
    };
    using GrowthList = std::vector<GrowthItem>;

    // From the developer exemplar; false when a city component is missing.
    virtual bool Init(cIKZPropertyHolder* exemplar) = 0;
    virtual bool Shutdown() = 0;
    // The developer kind and the developer type.
    virtual uint32 GetType() = 0;
    virtual uint32 GetSubType() = 0;
    virtual int32 GetPurpose() = 0;
    virtual int32 GetWealth() = 0;
    // Fills the zone type, reserved field, wealth, purpose and land values.
    virtual void GetConstructionInfo(ConstructionProfile& profile) = 0;
    // False while a map update is rebuilding the lists.
    virtual bool GrowthAndDeclineListsAreValid() = 0;
    // Best first.
    virtual const GrowthList& GetGrowthList() = 0;
    virtual const GrowthList& GetDeclineList() = 0;
    // Not counted.
    virtual cIVQMSimGrid<int16>* GetDesirabilityMap() = 0;
    virtual cIVQMSimGrid<uint16>* GetCapacityMap() = 0;
    virtual cIVQMSimGrid<int16>* GetPopulationMap() = 0;
    virtual cIVQMSimGrid<uint16>* GetMaxCapacityMap() = 0;
    virtual int32 GetTotalCapacity() = 0;
    // The demand the developer grows by; not counted, null without one.
    virtual cIVQMDemand* GetSourceDemand() = 0;
    // The highest growth stage that grows without power.
    virtual uint32 GetPowerSupplyCap() = 0;
    virtual uint32 GetWaterSupplyCap() = 0;
    virtual uint32 GetFireCoverageCap() = 0;
    virtual uint32 GetParkCap() = 0;
    virtual int32 GetDesirabilityThreshold() = 0;
    virtual float GetAbandonmentThreshold(DensityType density) = 0;
    virtual int32 GetMonopolyUse() = 0;
    // Style ID to fraction.
    virtual const std::map<uint32, float>& GetStylePercentages() = 0;
    // Starts a map update when none runs.
    virtual void StartMapUpdate() = 0;
    virtual bool IsMapUpdateFinished() = 0;
    virtual int16 EstimateDesirability(int x, int z) = 0;
    virtual void GetSubjectiveThresholds(int index, int& low, int& high) = 0;
};
