#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class cIVQMCity;
class cIVQMLot;
class cIVQMOccupant;
class cIVQMOccupantManager;
class cIVQMZoneManager;
class cIVQMLandValueSimulator;
class cIVQMTrafficSimulator;
class cJXRandom;
template <class T> struct VQMRect;

// One developer type's growth (see cIVQMGrowthDeveloper): six grids at its
// own tract size, the tuning of its developer exemplar, the capacity of the
// buildings of its type and a monthly map update that ranks its tracts.
// Main thread only.
class cVQMGrowthDeveloper
    : public cJXCountedObject<cVQMGrowthDeveloper, eJXLastRelease::kShutdownThenDelete, cIVQMGrowthDeveloper,
                              cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x0990C138;
    // Version 2 keeps the growth and decline lists, so that a city reopened
    // between map updates grows from the lists it was saved with.
    static constexpr uint16 kRecordVersion = 2;
    static constexpr uint16 kListlessRecordVersion = 1;
    static constexpr uint8 kInitialTractSize = 64;

    // Grid instances are these bases plus the developer type.
    static constexpr uint32 kZonedCellsBase = 0x1000000;
    static constexpr uint32 kWorkingDesirabilityBase = 0x2100000;
    static constexpr uint32 kDesirabilityBase = 0x2000000;
    static constexpr uint32 kPopulationBase = 0x3000000;
    static constexpr uint32 kCapacityBase = 0x5000000;
    static constexpr uint32 kMaxCapacityBase = 0x6000000;

    static constexpr uint32 kMsgLotStateChanged = 0xE8BDA2E7;
    static constexpr uint32 kMsgZoneChanged = 0x07699455;
    static constexpr std::array<uint32, 2> kSubscribedMessages = {kMsgLotStateChanged, kMsgZoneChanged};

    // Tuning properties of the developer exemplar.
    static constexpr uint32 kPropDeveloperType = 0x21;
    static constexpr uint32 kPropDeveloperKind = 0x87CD6300;
    static constexpr uint32 kPropSourceDemand = 0x87CD6301;
    static constexpr uint32 kPropTractSize = 0x87CD6310;
    static constexpr uint32 kPropWealth = 0x87CD6330;
    static constexpr uint32 kPropPurpose = 0x87CD6332;
    static constexpr uint32 kPropLandValueRange = 0x87CD6333;
    static constexpr uint32 kPropUseIntrinsicLandValue = 0x87CD633F;
    static constexpr uint32 kPropBaseValue = 0x87CD6357;
    static constexpr uint32 kPropDesirabilityThreshold = 0x87CD6355;
    static constexpr uint32 kPropAbandonmentThreshold = 0x87CD6354;
    static constexpr uint32 kPropDemandFeedback = 0x87CD6356;
    static constexpr uint32 kPropStageCurveCount = 0x87CD6360;
    static constexpr uint32 kPropFirstStageCurve = 0x87CD6361;
    static constexpr uint32 kPropPowerSupplyCap = 0x87CD6373;
    static constexpr uint32 kPropWaterSupplyCap = 0x87CD6370;
    static constexpr uint32 kPropFireCoverageCap = 0x87CD6371;
    static constexpr uint32 kPropParkCap = 0x87CD6372;
    static constexpr uint32 kPropDensityAbandonment = 0x87CD6380;
    static constexpr uint32 kPropMonopolyUse = 0x87CD6381;
    static constexpr uint32 kPropStylePercentages = 0x87CD63A0;
    static constexpr uint32 kPropLowThresholds = 0xCAB1CE3A;
    static constexpr uint32 kPropHighThresholds = 0xCAB1CE3C;
    // On special buildings: the developer types they affect, and three
    // floats per type (radius in cells, centre value, edge value).
    static constexpr uint32 kPropSpecialTypes = 0x4A5F7C4B;
    static constexpr uint32 kPropSpecialEffects = 0x4A5F7315;

    // The desirability terms, each with its curve property.
    enum Curve : size_t
    {
        kCurveLandValue,
        kCurveSlope,
        kCurvePollution0,
        kCurvePollution1,
        kCurvePollution2,
        kCurvePollution3,
        kCurvePark,
        kCurveLowWealthProximity,
        kCurveMediumWealthProximity,
        kCurveHighWealthProximity,
        kCurveMediumCommerceProximity,
        kCurveHighCommerceProximity,
        kCurveSchool,
        kCurveHospital,
        kCurveCrime,
        kCurveTripLength,
        kCurveTraffic,
        kCurveLandmark,
        kCurveTransient,
        kCurveCount
    };
    static constexpr std::array<uint32, kCurveCount> kCurveProperties = {
        0x87CD6340, 0x87CD6398, 0x87CD634B, 0x87CD634C, 0x87CD634D, 0x87CD634E, 0x87CD6341,
        0x87CD6343, 0x87CD6344, 0x87CD6345, 0x87CD6391, 0x87CD6392, 0x87CD6348, 0x87CD6349,
        0x87CD634A, 0x87CD6347, 0x87CD6346, 0x87CD6399, 0x87CD6397};

    // The map update's steps; 0 idle.
    enum MapUpdateState : uint32
    {
        kMapIdle = 0,
        kMapStart = 1,
        kMapBase = 2,
        kMapTripLength = 12,
        kMapSpecialBuildings = 15,
        kMapTransient = 16,
        kMapPublish = 17,
        kMapOccupancy = 18,
        kMapDemandFeedback = 19,
        kMapRanking = 20,
    };

    struct OccupancyScan
    {
        uint8 state = 0; // 0 not started, 1 running, 2 finished
        int32 x = 0;
        int32 z = 0;
        int32 step = 1;
        int32 x1 = 0;
        int32 z1 = 0;
        int32 x2 = 0;
        int32 z2 = 0;
    };

    cVQMGrowthDeveloper();

    bool Init(cIKZPropertyHolder* exemplar) override;
    bool Shutdown() override;
    uint32 GetType() override { return mDeveloperKind; }
    uint32 GetSubType() override { return mDeveloperType; }
    int32 GetPurpose() override { return mPurpose; }
    int32 GetWealth() override { return mWealth; }
    void GetConstructionInfo(ConstructionProfile& profile) override;
    bool GrowthAndDeclineListsAreValid() override { return mMapUpdateState < kMapPublish; }
    const GrowthList& GetGrowthList() override { return mGrowthList; }
    const GrowthList& GetDeclineList() override { return mDeclineList; }
    cIVQMSimGrid<int16>* GetDesirabilityMap() override { return mpDesirability; }
    cIVQMSimGrid<uint16>* GetCapacityMap() override { return mpCapacity; }
    cIVQMSimGrid<int16>* GetPopulationMap() override { return mpPopulation; }
    cIVQMSimGrid<uint16>* GetMaxCapacityMap() override { return mpMaxCapacity; }
    int32 GetTotalCapacity() override { return mTotalCapacity; }
    cIVQMDemand* GetSourceDemand() override { return mpSourceDemand; }
    uint32 GetPowerSupplyCap() override { return mPowerSupplyCap; }
    uint32 GetWaterSupplyCap() override { return mWaterSupplyCap; }
    uint32 GetFireCoverageCap() override { return mFireCoverageCap; }
    uint32 GetParkCap() override { return mParkCap; }
    int32 GetDesirabilityThreshold() override { return mDesirabilityThreshold; }
    float GetAbandonmentThreshold(DensityType density) override { return mDensityAbandonment[density]; }
    int32 GetMonopolyUse() override { return mMonopolyUse; }
    const std::map<uint32, float>& GetStylePercentages() override { return mStylePercentages; }
    void StartMapUpdate() override;
    bool IsMapUpdateFinished() override { return mMapUpdateState == kMapIdle; }
    int16 EstimateDesirability(int x, int z) override;
    void GetSubjectiveThresholds(int index, int& low, int& high) override;

    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // 1 for zone types 1 to 3, 2 for 4 to 6, 3 for 7 to 9, else 0.
    static uint32 ConvertZoneToType(int32 zone);
    // Reseeds the class-wide generator that orders industrial decline, so
    // that a seed reproduces a city.
    static void SeedRandom(uint32 seed);

    // Advances the map update by one step (the budget bounds the occupancy
    // scan only).
    void DoIdle(uint32 milliseconds);
    // Rebuilds the zoned-cell counts and maximum capacities of the tracts
    // under the cell rectangle.
    void UpdateMaxCapacity(const VQMRect<int>& cells);
    // Adds (or, when it stopped being occupied, takes away) the lot's
    // capacity of this type.
    void UpdatePopulationCount(cIVQMLot* lot, uint32 buildingType, bool occupied);
    // Resizes every grid; a size of 0, not a power of two or wider than the
    // city keeps the current size.
    void SetTractSize(uint32 size);
    void ReadSimulatorTunableValues();
    static bool WriteGrowthList(cIHBOStream& stream, const GrowthList& list);
    static bool ReadGrowthList(cIHBIStream& stream, GrowthList& list);

    uint32 GetMapUpdateState() const { return mMapUpdateState; }
    int32 GetAbandonmentThreshold() const { return mAbandonmentThreshold; }
    int32 GetBaseValue() const { return mBaseValue; }
    bool UsesIntrinsicLandValue() const { return mbUseIntrinsicLandValue; }
    uint8 GetTractSize() const { return mTractSize; }
    int32 GetDemandFeedbackTotal() const { return mDemandFeedbackTotal; }
    const std::vector<cVQMResponseCurve>& GetStageCurves() const { return mStageCurves; }
    const cVQMResponseCurve* GetCurve(Curve curve) const { return mCurves[curve].get(); }
    cIVQMSimGrid<int16>* GetWorkingDesirabilityMap() { return mpWorkingDesirability; }
    cIVQMSimGrid<uint8>* GetZonedCellMap() { return mpZonedCells; }
    const OccupancyScan* GetOccupancyScan() const { return mpOccupancyScan.get(); }
    bool IsInitialized() const { return mbInitialized; }

    // The stage of each place of a ranked list of n items, from the stage
    // curves' outputs at the target (stage 1 first).
    static std::vector<int32> StageWalk(const std::vector<float>& outputs, size_t n);

protected:
    virtual ~cVQMGrowthDeveloper();

private:
    bool TakeCityReferences();
    void CreateGrids();
    void ShutdownGrids();
    void ReadCurves(const cIKZPropertyHolder* exemplar);
    void ReadStageCurves(const cIKZPropertyHolder* exemplar);
    void ReadCapsAndFactors(const cIKZPropertyHolder* exemplar);
    void ReadSourceDemand(const cIKZPropertyHolder* exemplar);
    void OnLotStateChanged(cIHBMessage2* message);
    void AddCapacityAt(int x, int z, int32 amount);
    bool NewDay();
    void ResetOccupancyRectangle();
    bool HasTracts() const;

    // The map update's steps.
    void StepStart();
    void StepAddTerms(uint32 state);
    void StepTripLength();
    void StepSpecialBuildings();
    void StepPublish();
    void StepOccupancy(uint32 milliseconds);
    void StepDemandFeedback();
    void StepRanking();
    float RankingTarget();
    void ApplyStages();

    bool mbInitialized = false;
    bool mbRefusalLogged = false;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIVQMBuildingDevelopmentSimulator> mpBuildingDevelopmentSim;
    cJXAutoRefCount<cIVQMLandValueSimulator> mpLandValueSim;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cIVQMTrafficSimulator> mpTrafficSim;
    cJXAutoRefCount<cIVQMZoneManager> mpZoneManager;
    cJXAutoRefCount<cIKZPropertyHolder> mpExemplar;
    cJXAutoRefCount<cIVQMDemand> mpSourceDemand;

    int32 mPurpose = 0;
    int32 mWealth = 0;
    int32 mReserved = 0;
    uint8 mTractSize = kInitialTractSize;
    uint8 mLandValueMin = 0;
    uint8 mLandValueMax = 0;
    bool mbUseIntrinsicLandValue = false;
    std::array<std::unique_ptr<cVQMResponseCurve>, kCurveCount> mCurves;
    int32 mBaseValue = 80;
    int32 mDesirabilityThreshold = 80;
    int32 mAbandonmentThreshold = 80;
    bool mbDemandFeedback = true;
    std::vector<cVQMResponseCurve> mStageCurves;
    uint8 mPowerSupplyCap = 0;
    uint8 mWaterSupplyCap = 3;
    uint8 mFireCoverageCap = 3;
    uint8 mParkCap = 6;
    std::map<DensityType, float> mDensityAbandonment;
    int32 mMonopolyUse = 1;
    std::map<uint32, float> mStylePercentages;
    uint32 mDeveloperType = 0;
    uint32 mDeveloperKind = 0;
    uint32 mMapUpdateState = kMapIdle;
    uint32 mUpdateStartDay = 0;
    std::unique_ptr<OccupancyScan> mpOccupancyScan;
    std::vector<cJXAutoRefCount<cIVQMOccupant>> mSpecialBuildings;
    size_t mSpecialCursor = 0;
    GrowthList mGrowthList;
    GrowthList mDeclineList;
    int32 mDemandFeedbackTotal = 0;
    int32 mTotalCapacity = 0;
    cJXAutoRefCount<cIVQMSimGrid<uint8>> mpZonedCells;
    cJXAutoRefCount<cIVQMSimGrid<int16>> mpWorkingDesirability;
    cJXAutoRefCount<cIVQMSimGrid<int16>> mpDesirability;
    cJXAutoRefCount<cIVQMSimGrid<int16>> mpPopulation;
    cJXAutoRefCount<cIVQMSimGrid<uint16>> mpCapacity;
    cJXAutoRefCount<cIVQMSimGrid<uint16>> mpMaxCapacity;
    std::vector<int32> mLowThresholds;
    std::vector<int32> mHighThresholds;

    static bool mbStaticInitialized;
    cVQMSimulatorLinks mLinks{this};
};
