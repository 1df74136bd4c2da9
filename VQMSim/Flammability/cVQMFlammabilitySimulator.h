#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Memory/RandomIterator.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMSim/Flammability/cIVQMFlammabilitySimulator.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>
#include <list>
#include <memory>
#include <vector>

class cIVQMCity;
class cIVQMLotManager;
class cIVQMOccupant;
class cIVQMOccupantManager;
class cIVQMOrdinanceSimulator;
class cIVQMPlumbingSimulator;
class cIVQMWeatherSimulator;

// How readily the city burns (see cIVQMFlammabilitySimulator). One grid
// keeps the raw flammability of what stands on each tract, renewed as
// occupants come, go and change; the other publishes it scaled by the
// ordinances, the season and the water service. The daily agent renews a
// share of the published tracts in a random order, so that every tract is
// visited once a cycle; the end of a cycle averages the zoned tracts, groups
// the most flammable into hotspots and may start a fire. Main thread only.
class cVQMFlammabilitySimulator
    : public cJXCountedObject<cVQMFlammabilitySimulator, eJXLastRelease::kShutdownThenDelete,
                              cIVQMFlammabilitySimulator, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0xE990C045;
    static constexpr uint16 kRecordVersion = 2;
    static constexpr const char* kAgentName = "cVQMFlammabilitySimulator";

    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgOccupantChanged = 0x99EF1145;
    static constexpr uint32 kMsgSeasonChanged = 0x6716A4E5;
    static constexpr uint32 kMsgOrdinanceSwitched = 0xC2C09554;
    static constexpr uint32 kMsgLotConditionChanged = 0xE99B3D4D;
    static constexpr uint32 kMsgCycleEnded = 0x08F415FE;
    static constexpr uint32 kHistoryAverage = 0x2A11CB48;
    static constexpr std::array<uint32, 6> kSubscribedMessages = {
        kMsgOccupantInserted, kMsgOccupantRemoved,   kMsgOccupantChanged,
        kMsgSeasonChanged,    kMsgOrdinanceSwitched, kMsgLotConditionChanged};

    static constexpr uint32 kGridInstance = 0x49D5B953;
    static constexpr uint32 kRawGridInstance = 0x49D5B964;
    static constexpr uint32 kOrdinanceFactorKey = 0x28F42AA0;
    // The weather counts its months in threes from 1; the third season burns
    // more readily.
    static constexpr int32 kDrySeason = 2;
    // A lot in this condition raises its building's and props' flammability.
    static constexpr int32 kRaisingCondition = 4;
    static constexpr uint32 kFireCause = 5;

    // Occupant properties.
    static constexpr uint32 kPropFlammability = 0x29244DB5;
    static constexpr uint32 kPropIgnored = 0x029244DB;

    // The tuning exemplar and its values.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0xA8F41EE3;
    static constexpr uint32 kPropSeasonFactor = 0xC9B40128;
    static constexpr uint32 kPropConditionFactor = 0x29B40134;
    static constexpr uint32 kPropUnwateredFactor = 0x29B4013B;
    static constexpr uint32 kPropHotspotLimits = 0x29B4013C;
    static constexpr uint32 kPropHotspotFireCurve = 0x29B4013D;
    static constexpr uint32 kPropRandomFireChance = 0x29B4013E;

    // A tract above the threshold, or a hotspot of count tracts merged.
    struct tHotspot
    {
        int32 x = 0;
        int32 z = 0;
        int32 count = 0;
        bool operator==(const tHotspot&) const = default;
    };

    cVQMFlammabilitySimulator();

    // cIVQMFlammabilitySimulator
    bool Init() override;
    bool Shutdown() override;
    cIVQMSimGrid<uint8>* GetFlammabilityGrid() const override { return mpFlammabilityGrid; }
    bool IsCellFlammable(int32 x, int32 z) override;
    bool GetFlammabilityHotspot(uint8* value, int32* cellX, int32* cellZ) override;
    uint8 GetAverageFlammability() override { return mnAverageFlammability; }

    // cIHBSerializable. Read refuses every version but the current one and a
    // hotspot count past the bytes left, leaving the simulator as it was;
    // Init replaces grids that do not fit the city.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    void ReadSimulatorTunableValues();
    void DoDailySimulation();
    // The occupant's own raw flammability, 0 to 255.
    uint8 GetOccupantRawFlammability(cIVQMOccupant* occupant) const;
    uint8 ComputeTractRawFlammability(int32 x, int32 z) const;
    void DoOccupantUpdate(cIVQMOccupant* occupant, bool adding);
    void UpdateFlammabilityFactor();
    void EndOfCycle();
    void ComputeHotspotList();
    void TryRandomFirestart();

protected:
    virtual ~cVQMFlammabilitySimulator();

    using tGrid = cJXAutoRefCount<cIVQMSimGrid<uint8>>;

    // Set-up.
    void TakeReferences();
    void ReleaseReferences();
    void MakeGridsFitCity();
    void ShutDownGrids();
    bool InCity(int32 x, int32 z) const;
    bool InGrids(int32 x, int32 z) const;

    // Occupants.
    void DoLotConditionChanged(cIHBUnknown* object);
    static bool IsOccupantIgnored(cIVQMOccupant* occupant);
    // The value scaled by the factor, rounded and held within 0 to 255.
    static uint8 Scaled(float value, float factor);
    void PublishTract(int32 x, int32 z);

    // The cycle.
    void StepTract(int32 x, int32 z);
    bool IsTractWatered(int32 x, int32 z) const;
    bool IsTractZoned(int32 x, int32 z) const;
    void PostCycleEnded();
    bool IgniteBuildingOfRandomLot();
    void IgniteHotspot(float draw);
    void IgniteCell(int32 x, int32 z, bool useChance);

    // The record.
    struct tRecord
    {
        tGrid flammabilityGrid;
        tGrid rawGrid;
        float flammabilityFactor = 0.0f;
        uint8 averageFlammability = 0;
        std::list<tHotspot> hotspots;
    };
    static bool ReadRecord(cIHBIStream& stream, tRecord& record);
    void AdoptRecord(tRecord& record);

    bool mbInitialized = false;
    // Fire starts; seeded with 0 so that a city burns alike every time.
    cJXRandom mRandom{0};
    cVQMDailyReseed mDailyReseed{[this](uint32 day) { mRandom.Seed(cVQMDailyReseed::SeedFor(day, kCLSID)); }};
    RandomIterator mTractIterator;
    cJXAutoRefCount<cIVQMCity> mpCity;
    int32 mnCellCountX = 0;
    int32 mnCellCountZ = 0;
    cJXAutoRefCount<cIVQMWeatherSimulator> mpWeatherSimulator;
    cJXAutoRefCount<cIVQMPlumbingSimulator> mpPlumbingSimulator;
    cJXAutoRefCount<cIVQMOrdinanceSimulator> mpOrdinanceSimulator;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    tGrid mpFlammabilityGrid;
    tGrid mpRawFlammabilityGrid;
    uint8 mnAverageFlammability = 0;
    float mfFlammabilityFactor = 0.0f;
    int32 mnCycleSum = 0;
    int32 mnCycleZonedTracts = 0;
    std::vector<tHotspot> mHotspotCandidates;
    std::list<tHotspot> mHotspots;

    // Tuning.
    float mfSeasonFactor = 1.2f;
    float mfConditionFactor = 1.1f;
    float mfUnwateredFactor = 1.1f;
    int32 mnTractSize = 1;
    int32 mnDaysPerCycle = 40;
    uint32 mnHotspotThreshold = 196;
    uint32 mnHotspotRadius = 8;
    uint32 mnHotspotMinCount = 16;
    float mfRandomFireChance = 0.01f;
    std::unique_ptr<cVQMResponseCurve> mpHotspotFireCurve;
    int32 mnTractsPerDay = 0;
    cVQMSimulatorLinks mLinks{this};
};
