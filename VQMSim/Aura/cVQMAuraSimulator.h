#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMLib/Utility/cVQMSafeListIterator.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>
#include <list>
#include <map>
#include <memory>
#include <vector>

class cIHBCommandParameterSet;
class cIHBVariant;
class cIKZPropertyHolder;
class cIVQMCity;
class cIVQMGameDataRegistry;
class cIVQMLot;
class cIVQMOccupant;

// How the residents feel about their mayor (see cIVQMAuraSimulator). Once a
// month a cycle of seventeen steps, one per idle call, seeds a per-cell sum
// from the residential lots and adds the park, pollution, service, crime,
// traffic and building effects through response curves; the sum is averaged
// into tracts, blended with last month's value and topped with short-lived
// effects into the aura grid, whose population-weighted average is the
// mayor rating. The daily message catches the steps up with the days, so a
// cycle never outlasts its month. Main thread only.
class cVQMAuraSimulator : public cJXCountedObject<cVQMAuraSimulator, eJXLastRelease::kShutdownThenDelete,
                                                  cIVQMAuraSimulator, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x0990BDD8;
    static constexpr uint16 kRecordVersion = 9;
    // Older records kept one landmark grid, rebuilt from the buildings.
    static constexpr uint16 kSingleLandmarkGridVersion = 8;
    static constexpr const char* kAgentName = "cVQMAuraSimulator";

    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgOrdinanceSwitched = 0xC2C09554;
    static constexpr uint32 kMsgExemplarChanged = 0xC53D10AA;
    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    static constexpr uint32 kMsgAuraUpdated = 0x2A09B21A;
    static constexpr std::array<uint32, 5> kSubscribedMessages = {kMsgOccupantInserted, kMsgOccupantRemoved,
                                                                  kMsgOrdinanceSwitched, kMsgExemplarChanged,
                                                                  kMsgCityInitialized};
    static constexpr uint32 kHistoryMayorRating = 0x0A5CBF37;

    // Grids.
    static constexpr uint32 kAuraGridInstance = 0x69D5B600;
    static constexpr uint32 kSmoothedGridInstance = 0x69D5B604;
    static constexpr uint32 kTransientGridInstance = 0x69D5B605;
    static constexpr uint32 kWorkingGridInstance = 0x69D5B606;
    static constexpr uint32 kBuildingEffectGridInstance = 0x49D5B607;
    static constexpr uint32 kParkEffectGridInstance = 0x2A674CA5;
    static constexpr uint32 kParkMapInstance = 0x49D5B602;
    static constexpr uint32 kLandmarkMapInstance = 0x8A674CAF;
    // The landmark sum is private: only the landmark map answers to its ID.
    static constexpr uint32 kLandmarkSumGridInstance = 0;
    static constexpr int32 kTractSize = 4;
    // In a signed grid: no value.
    static constexpr int8 kNoValue = -128;
    static constexpr int32 kLastStep = 17;
    static constexpr uint32 kNoDepartment = 0xFFFFFFFF;
    static constexpr uint32 kDailySliceMilliseconds = 5;

    // What the simulator reads of others.
    static constexpr uint32 kParksDepartment = 0x8A4260A6;
    static constexpr uint32 kLandmarkPurpose = 0xAA59670C;
    static constexpr uint32 kOrdinanceOffsetKey = 0xAA5B8407;
    static constexpr uint32 kRiotDisasterID = 0xCA380B06;
    static constexpr int32 kTaxTypeCount = 12;
    static constexpr float kNoBaseline = -1.0f;

    // Occupant properties.
    static constexpr uint32 kPropIgnored = 0x029244DB;
    static constexpr uint32 kPropParkEffect = 0x27812850;
    static constexpr uint32 kPropLandmarkEffect = 0x2781284F;
    static constexpr uint32 kPropBuildingEffect = 0xCA5B9305;

    // The tuning exemplar and its values.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0xAA023079;
    static constexpr uint32 kPropParkCurve = 0xEA023270;
    static constexpr uint32 kPropPollutionCurve = 0xEA023271;
    static constexpr uint32 kPropSchoolCurve = 0xEA023275;
    static constexpr uint32 kPropHospitalCurve = 0xEA023276;
    static constexpr uint32 kPropCrimeCurve = 0xEA023277;
    static constexpr uint32 kPropTripLengthCurve = 0xEA023278;
    static constexpr uint32 kPropTrafficCurve = 0xEA023279;
    static constexpr uint32 kPropKeepShare = 0xEA02327A;
    static constexpr uint32 kPropTransientDecay = 0xEA02327B;
    static constexpr uint32 kPropBaseAura = 0xEA02327C;
    static constexpr uint32 kPropTaxChangeCurve = 0xEA02327F;
    static constexpr uint32 kPropLandValueCurve = 0xEA023280;
    static constexpr uint32 kPropTransientEffect = 0xEA023290;
    static constexpr uint32 kPropHotspotLimits = 0xEA0232A0;
    static constexpr uint32 kPropRiotCurve = 0xEA0232A1;
    static constexpr int32 kPollutionTypeCount = 4;
    static constexpr int32 kWealthCount = 3;

    static constexpr float kDefaultKeepShare = 0.6f;
    static constexpr float kDefaultTransientDecay = 0.4f;
    static constexpr uint32 kDefaultHotspotThreshold = 196;
    static constexpr uint32 kDefaultClusterDistance = 8;
    static constexpr uint32 kDefaultMinClusterSize = 16;

    // A tract below the hotspot threshold, or a cluster of count of them.
    struct tHotspot
    {
        int32 x = 0;
        int32 z = 0;
        int32 count = 0;
        bool operator==(const tHotspot&) const = default;
    };

    // Residents of one developer type: their wealth, their tax and aura.
    struct tBaseAuraRow
    {
        uint32 developerType;
        uint32 wealthIndex;
        uint32 taxType;
        int32 baseAura;
        int32 currentAura;
    };

    // A tuned transient effect.
    struct tTransientEffect
    {
        float magnitude = 0.0f;
        float radius = 0.0f;
    };

    // The lot pass's clock-check history, shared by every simulator of the
    // process; tests reset it.
    static cVQMDynamicLimitTimer::History sTimerHistoryAuraBaseline;

    cVQMAuraSimulator();

    // cIVQMAuraSimulator
    bool Init() override;
    bool Shutdown() override;
    int32 GetAuraValue(int cellX, int cellZ) override;
    void AddTransientEffect(float x, float z, float radius, float magnitude) override;
    void AddTransientEffect(float x, float z, TransientAuraEffect kind) override;
    int32 GetMayorRating() override { return mnMayorRating; }
    int32 GetMaxMayorRating(VQMPoint<int>& cell) const override;
    int32 GetMinMayorRating(VQMPoint<int>& cell) const override;
    void BustStrike(eStrikeBuster kind) override;
    cIVQMSimGrid<int8>* GetAuraGrid() override { return mpAuraGrid; }
    cIVQMSimGrid<int8>* GetTransientAuraGrid() override { return mpTransientGrid; }
    cIVQMSimGrid<int16>* GetParkMap() const override { return mpParkMap; }
    cIVQMSimGrid<int16>* GetLandmarkMap() const override { return mpLandmarkMap; }

    // cIHBSerializable. Read refuses versions below 8 and above 9, counts
    // past the bytes left and department grids out of order, leaving the
    // simulator as it was; Init replaces grids that do not fit the city.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    void ReadSimulatorTunableValues();
    // One step of the cycle within the milliseconds.
    void DoIdle(uint32 milliseconds);
    // The lot's residents' aura before effects; kNoValue where none live.
    int32 GetLotBaseAura(cIVQMLot* lot) const;
    void DoOccupantChanged(cIVQMOccupant* occupant, bool inserted);
    void ComputeHotspotList();
    void CheckForStartingRiot();

protected:
    virtual ~cVQMAuraSimulator();

    using tGrid8 = cJXAutoRefCount<cIVQMSimGrid<int8>>;
    using tGrid16 = cJXAutoRefCount<cIVQMSimGrid<int16>>;

    // Set-up.
    void TakeReferences();
    void ReleaseReferences();
    void MakeGridsFitCity();
    void ShutDownGrids();
    void AddRegistryEntries();
    void RemoveRegistryEntries();
    uint32 Today() const;
    bool DoDailyMessage();
    void UpdateOrdinanceOffset();

    // Tuning.
    void ReadCurves(const cIKZPropertyHolder* tuning);
    void ReadEffectTuning(const cIKZPropertyHolder* tuning);

    // The cycle's steps.
    void RunStep(uint32 milliseconds);
    void StartCycle();
    void CombineParks();
    void CombineNextLandmarkDepartment();
    void StartLotPass();
    void ComputeTaxChangeEffect();
    void DoLotPass(uint32 milliseconds);
    void SeedLot(cIVQMLot* lot);
    void AddParkCurve();
    void AddPollutionCurves();
    void AddSchoolCurve();
    void AddHospitalCurve();
    void AddCrimeCurve();
    void AddTripLengthCurve();
    void AddTrafficCurve();
    void AddBuildingEffects();
    void SmoothAuraGrid();
    int32 SmoothedTract(int32 x, int32 z, int32 shift) const;
    void UpdateAuraGridAndRating();
    void DecayTransientEffects();
    void EndCycle();
    void PostAuraUpdated();

    // Occupants.
    static bool IsOccupantIgnored(cIVQMOccupant* occupant);
    void EffectCell(cIVQMOccupant* occupant, int32& cellX, int32& cellZ) const;
    void AddLandmarkEffect(cIVQMOccupant* occupant, int32 tractX, int32 tractZ, float sign);
    void RebuildLandmarkGrids();

    // Scripts.
    static bool CallAddTransientEffect(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                                       cIVQMGameDataRegistry* registry);
    static bool CallEndStrike(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                              cIVQMGameDataRegistry* registry);

    // The record.
    struct tRecord
    {
        tGrid8 auraGrid;
        tGrid16 parkMap;
        tGrid16 parkEffectGrid;
        tGrid8 smoothedGrid;
        tGrid8 transientGrid;
        tGrid8 buildingEffectGrid;
        tGrid16 landmarkMap;
        std::map<uint32, tGrid16> landmarkDepartmentGrids;
        bool rebuildLandmarks = false;
        int32 reserved = 0;
        int32 mayorRating = 0;
        VQMPoint<int32> bestCell;
        int16 bestValue = 0;
        VQMPoint<int32> worstCell;
        int16 worstValue = 0;
        std::list<tHotspot> clusters;
    };
    static bool ReadRecord(cIHBIStream& stream, uint16 version, tRecord& record);
    static bool ReadLandmarkDepartmentGrids(cIHBIStream& stream, tRecord& record);
    static bool ReadClusters(cIHBIStream& stream, tRecord& record);
    void AdoptRecord(tRecord& record);

    bool mbInitialized = false;
    cJXAutoRefCount<cIVQMCity> mpCity;

    tGrid8 mpAuraGrid;
    tGrid8 mpSmoothedGrid;
    tGrid8 mpTransientGrid;
    tGrid8 mpWorkingGrid;
    tGrid8 mpBuildingEffectGrid;
    tGrid16 mpParkEffectGrid;
    tGrid16 mpParkMap;
    tGrid16 mpLandmarkMap;
    tGrid16 mpLandmarkSumGrid;
    std::map<uint32, tGrid16> mLandmarkDepartmentGrids;
    int32 mnTractSize = kTractSize;

    // The cycle.
    int32 mnCycleStep = 0;
    int32 mnCycleStartDay = 0;
    std::unique_ptr<cVQMSafeListIterator<cIVQMLot*>, void (*)(cVQMSafeListIterator<cIVQMLot*>*)>
        mpLotIterator{nullptr, &ReleaseLotIterator};
    uint32 mnLastLandmarkDepartment = kNoDepartment;
    int32 mnReserved = 0;
    int32 mnMayorRating = 0;
    int32 mnOrdinanceOffset = 0;
    std::array<float, kTaxTypeCount> mBaselineTaxRates;
    VQMPoint<int32> mBestCell;
    int16 mnBestValue = 0;
    VQMPoint<int32> mWorstCell;
    int16 mnWorstValue = 0;
    bool mbRebuildLandmarks = false;
    // Riots; seeded from the clock, as riots need not repeat.
    cJXRandom mRandom;
    cVQMDailyReseed mDailyReseed{[this](uint32 day) { mRandom.Seed(cVQMDailyReseed::SeedFor(day, kCLSID)); }};
    std::vector<tHotspot> mHotspots;
    std::list<tHotspot> mHotspotClusters;

    // Tuning.
    std::array<tBaseAuraRow, kWealthCount> mDeveloperTypeToBaseAura;
    std::unique_ptr<cVQMResponseCurve> mpParkCurve;
    std::vector<std::unique_ptr<cVQMResponseCurve>> mPollutionCurves;
    std::unique_ptr<cVQMResponseCurve> mpSchoolCurve;
    std::unique_ptr<cVQMResponseCurve> mpHospitalCurve;
    std::unique_ptr<cVQMResponseCurve> mpCrimeCurve;
    std::unique_ptr<cVQMResponseCurve> mpTripLengthCurve;
    std::unique_ptr<cVQMResponseCurve> mpTrafficCurve;
    std::unique_ptr<cVQMResponseCurve> mpTaxChangeCurve;
    std::unique_ptr<cVQMResponseCurve> mpLandValueCurve;
    std::unique_ptr<cVQMResponseCurve> mpRiotCurve;
    float mfKeepShare = kDefaultKeepShare;
    float mfTransientDecay = kDefaultTransientDecay;
    std::array<tTransientEffect, kTransientAuraKindCount> mTransientEffects{};
    uint32 mnHotspotThreshold = kDefaultHotspotThreshold;
    uint32 mnClusterDistance = kDefaultClusterDistance;
    uint32 mnMinClusterSize = kDefaultMinClusterSize;

private:
    static void ReleaseLotIterator(cVQMSafeListIterator<cIVQMLot*>* iterator);
    cVQMSimulatorLinks mLinks{this};
};
