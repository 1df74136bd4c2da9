#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Memory/RandomIterator.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMSim/Protection/VQMDispatchUnits.h"
#include "VQMSim/Protection/cIVQMDispatchSource.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>
#include <list>

class cIHBMessage2;
class cIHBMessageServer2;
class cIHBUnknown;
class cIVQMBudgetSimulator;
class cIVQMCity;
class cIVQMDepartmentBudget;
class cIVQMZoneManager;

// The common part of the police and fire services: their stations, the
// coverage every station and every working unit spreads over the city, and
// the stations' units as a dispatch source. Coverage is summed into an
// unadjusted grid of shorts, rebuilt whole on each change; the published
// grid of bytes takes its values tract by tract over a cycle of days, and at
// once in the square around a change. The service decides what a station is
// and how strong it covers through the pure operations. Main thread only.
class cVQMProtectionSimulator : public cIHBMessageTarget2, public cIVQMDispatchSource, public cIHBSerializable
{
public:
    static constexpr uint16 kRecordVersion = 3;
    static constexpr const char* kAgentName = "cVQMProtectionSimulator";
    static constexpr uint32 kCoverageGridClass = kVQMSimGridClassID<uint8>;
    static constexpr uint32 kUnadjustedGridClass = kVQMSimGridClassID<int16>;

    // The day a station began striking, on the station; absent when it works.
    static constexpr uint32 kPropStrikeDay = 0xEAA69F83;

    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    // No one posts it; it is taken as a change of the occupant.
    static constexpr uint32 kMsgOccupantChanged = 0xC8DAC052;
    static constexpr uint32 kMsgDepartmentFundingChanged = 0x08DAC3E7;
    static constexpr uint32 kMsgDispatchBegun = 0xE94671EB;
    static constexpr uint32 kMsgDispatchEnded = 0x894671F6;
    static constexpr uint32 kMsgWorkingStarted = 0xE94671EC;
    static constexpr uint32 kMsgWorkingStopped = 0xE94671ED;
    static constexpr uint32 kMsgExemplarChanged = 0xC53D10AA;
    static constexpr std::array<uint32, 9> kSubscribedMessages = {
        kMsgOccupantInserted,         kMsgOccupantRemoved, kMsgOccupantChanged,
        kMsgDepartmentFundingChanged, kMsgDispatchBegun,   kMsgDispatchEnded,
        kMsgWorkingStarted,           kMsgWorkingStopped,  kMsgExemplarChanged};

    // The coverage of a station or of a unit working away from it, in world
    // units.
    struct ProtectionEffect
    {
        float x = 0.0f;
        float z = 0.0f;
        float radius = 0.0f;
        int32 strength = 0;
        int32 edgeStrength = 0;
        // Before any scaling for efficiency.
        int32 baseStrength = 0;
    };

    // cIHBMessageTarget2. True for the messages it knows; the service
    // handles the rest.
    bool DoMessage(cIHBMessage2* message) override;

    // cIHBSerializable. Read takes older versions, refuses newer ones, a
    // call-number limit past 16 bits and a station list past the bytes left,
    // and leaves the simulator as it was when it refuses.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;

    // cIVQMDispatchSource.
    bool CanDispatch(float x, float z, bool* limitReached) override;
    uint32 GetMaxPossibleDispatchCount() override;
    bool GetStations(ilist<cIVQMOccupant*>& stations) override;
    cIVQMOccupant* DispatchFromNearestStation(float x, float z, uint32* callNumber) override;
    bool DispatchFromStation(cIVQMOccupant* station, uint32* callNumber) override;
    bool RevokeDispatchFromStation(cIVQMOccupant* station, uint32 callNumber) override;

    virtual void DoDailySimulation(uint32 day);
    virtual void DoMonthlySimulation() {}
    virtual void DoOccupantInserted(cIVQMOccupant* occupant);
    virtual void DoOccupantRemoved(cIVQMOccupant* occupant);
    virtual void DoOccupantChanged(cIVQMOccupant* occupant);

    // What the service decides.
    virtual void ProtectionSetStationAvailabilityFlags(cIVQMOccupant* station, uint32 flags) = 0;
    virtual bool ProtectionGetStationFunding(cIVQMOccupant* station, int32* cost) const = 0;
    virtual bool ProtectionGetDispatchEffect(cIVQMOccupant* station, ProtectionEffect* effect) = 0;
    virtual uint32 ProtectionGetDispatchType() = 0;
    // False: not a station of this service.
    virtual bool ProtectionGetStationEffect(cIVQMOccupant* station, ProtectionEffect* effect) = 0;
    virtual void ProtectionSetStationBaseCallNumber(cIVQMOccupant* station, uint32 base) = 0;
    // Each tract the daily renewal publishes, with its value.
    virtual void ProtectionProcessCell(int32 x, int32 z, int32 value) = 0;
    virtual void ProtectionEndOfCycle() = 0;

    // The service's Init and Shutdown call these; the tract size, the days
    // of a cycle and the grids' instances are set before.
    void ProtectionInit();
    void ProtectionShutdown();

    // The sum of every station's and every working unit's effect.
    void UpdateUnadjustedProtectionGrid();
    // The sum rebuilt and the published square around the point renewed.
    void UpdateBothGridsByPosition(float x, float z, float radius);
    void CalculateAndWriteAdjustedGridDataByCell(int32 tx, int32 tz, int32 r);
    bool IsProtectionGridCellZoned(int32 tx, int32 tz) const;
    void DoDispatchActivated(uint32 dispatchID, bool working);
    void DoDispatchEnd(uint32 dispatchID);
    bool ReturnDispatchToStation(cIVQMOccupant* station, uint32 callNumber);
    static void AdjustProtectionEffect(ProtectionEffect* effect, float factor);
    // The list's entries appended to another with a reference each; how many.
    static uint32 CopyOccupantList(ilist<cIVQMOccupant*>& to, const std::list<cIVQMOccupant*>& from);

protected:
    cVQMProtectionSimulator();
    virtual ~cVQMProtectionSimulator();

    using tCoverageGrid = cJXAutoRefCount<cIVQMSimGrid<uint8>>;
    using tUnadjustedGrid = cJXAutoRefCount<cIVQMSimGrid<int16>>;

    // Set-up.
    void TakeReferences();
    void ReleaseReferences();
    void MakeGridsFitCity();
    void ShutDownGrids();

    // Grids.
    void AddEffect(int16** data, const ProtectionEffect& effect, float x, float z);
    void AddWorkingUnitEffects(int16** data);
    uint8 AdjustedValue(int32 tx, int32 tz) const;
    void StepTract(int32 x, int32 z);
    void EndOfCycle();

    // Stations.
    bool IsStation(cIVQMOccupant* occupant, ProtectionEffect& effect);
    void GiveCallNumbers(cIVQMOccupant* station, uint32 unitCount);
    void FundLocally(cIVQMOccupant* station, bool funded);
    bool CanSend(cIVQMOccupant* station);
    VQMDispatchUnits::tSetFlags FlagsSetter();
    // The station's reach at the coverage level (0 to 1): where its effect
    // falls to the level, and its radius; false without an effect.
    bool GetEffectCoverage(cIVQMOccupant* station, float level, float& levelRadius, float& radius);
    // How far a unit working away covers; 0 when it covers nothing.
    float GetDispatchRadius(cIVQMOccupant* station);

    // Strikes: the day the station began striking, 0 while it works; and
    // today's date number, 0 without the city's clock.
    static uint32 StrikeDay(cIVQMOccupant* station);
    uint32 Today() const;
    // What the service decides of strikes: a station's chance of striking
    // this month (0 to 1), whether its funding ends its strike, and how many
    // days a strike lasts at most.
    virtual float StationStrikeChance(cIVQMOccupant* station) const = 0;
    virtual bool IsFundedToEndStrike(cIVQMOccupant* station) const = 0;
    virtual uint32 MaxStrikeDays() const = 0;
    // The occupant group whose automata controllers play a station's strike.
    virtual const char* StrikerOccupantGroup() const = 0;
    // The station's strike day for this month; true when it changed.
    bool UpdateStrikingState(cIVQMOccupant* station);
    struct StrikeMessages
    {
        uint32 begun = 0;
        uint32 ended = 0;
    };
    // Every station's strike renewed; the service strikes while any does.
    void CheckForStrikeStartOrEnd(const StrikeMessages& messages);
    bool BeginServiceStrike(cIVQMOccupant* station, uint32 message);
    bool EndServiceStrike(uint32 message);
    float CombinedStrikeChance() const;
    // The striking stations appended with a reference each; how many.
    uint32 CopyStrikingStations(ilist<cIVQMOccupant*>& stations) const;
    // Posted to the city's listeners with the object it holds a reference to
    // and the pointer it carries, each left out when null.
    void PostToCity(uint32 type, cIHBUnknown* attached, void* void1);

    // The record.
    struct tRecord;
    // The record read whole into a copy, adopted apart, so that a service
    // refusing its own part leaves the base as it was.
    bool ReadProtectionRecord(cIHBIStream& stream, tRecord& record) const;
    bool ReadRecord(cIHBIStream& stream, uint16 version, tRecord& record) const;
    void AdoptRecord(tRecord& record);

    // Strike and jailbreak chances of the services, seeded from the clock.
    cJXRandom mRandom{cJXRandom::kSeedFromClock};
    // Each service draws its own numbers.
    cVQMDailyReseed mDailyReseed{[this](uint32 day)
                                 { mRandom.Seed(cVQMDailyReseed::SeedFor(day, GetHBCLSID())); }};
    int32 mnTractsPerDay = 0;
    int32 mnTractSize = 1;
    int32 mnDaysPerCycle = 1;
    uint32 mnCoverageGridInstance = 0;
    uint32 mnUnadjustedGridInstance = 0;
    RandomIterator mTractIterator;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cJXAutoRefCount<cIVQMBudgetSimulator> mpBudgetSimulator;
    cJXAutoRefCount<cIVQMZoneManager> mpZoneManager;
    cJXAutoRefCount<cIVQMDepartmentBudget> mpDepartmentBudget;
    tCoverageGrid mpCoverageGrid;
    tUnadjustedGrid mpUnadjustedGrid;
    std::list<cIVQMOccupant*> mStations;
    int32 mnZonedTracts = 0;
    int32 mnCoverageSum = 0;
    int32 mnCoveredTracts = 0;
    float mfAverageCoverage = 0.0f;
    VQMPercentage mPercentCoverage;
    float mfGridScale = 1.0f;
    bool mbOnStrike = false;
    uint32 mnStrikeStartDay = 0;
    uint32 mnCallNumberLimit = 1;
    uint32 mnBudgetPurpose = 0;

private:
    bool mbProtectionInitialized = false;
    cVQMSimulatorLinks mLinks{this};
};
