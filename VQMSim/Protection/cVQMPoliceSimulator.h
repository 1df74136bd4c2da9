/*
 * Weighs crimes against the police coverage, keeps the arrested in jails and runs strikes and
 * jailbreaks. Crime messages reach CountCrime through DoMessage and fill the month's counters;
 * ProcessMonthlyCrimeStats closes the month and moves its arrests into custody, while
 * DoMonthlySimulation releases some criminals before it handles strikes and jailbreaks. A change
 * in the jails, their funding or the arrests leads to RecalculateCriminalStatistics, which brings
 * the totals and the population written on the jails into line. Init sets up tuning, departments,
 * subscription and helicopters, and Shutdown ends the service again.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Protection/cVQMPoliceHelicopterDispatchSource.h"
#include "VQMSim/Protection/cVQMProtectionSimulator.h"
#include "VQMSim/Protection/tVQMPoliceTuning.h"

#include <list>

class cIKZPropertyHolder;
class cIVQMCrimeSimulator;

// The city's police: a station covers the tracts around it by its strength,
// scaled by its funding and halved on strike; a crime on a lot the coverage
// reaches past the arrest threshold ends in an arrest. The criminals in
// custody are spread over the jails, a few are released each month, and
// overfull jails break out. Owns the police helicopters. Main thread only.
class cVQMPoliceSimulator : public cJXCountedObject<cVQMPoliceSimulator, eJXLastRelease::kShutdownThenDelete,
                                                    cIVQMPoliceSimulator, cVQMProtectionSimulator>
{
public:
    // The interfaces it answers: not every base it derives from.
    using tFaces = tJXFaces<cIVQMPoliceSimulator, cIHBMessageTarget2, cIVQMDispatchSource, cIHBSerializable>;
    static constexpr uint32 kCLSID = 0x6990C04F;
    static constexpr uint16 kPoliceRecordVersion = 8;
    // Zero is a real type here; the helicopter source answers to 6 instead.
    static constexpr uint32 kDispatchType = 0;
    // Budget items are found by occupant and purpose, so a building that is both station and jail
    // can carry one item for each.
    static constexpr uint32 kPurpose = 0x0A567BAA;
    static constexpr uint32 kJailPurpose = 0xEA56768A;
    static constexpr uint32 kCoverageInstance = 0x49D5BBB9;
    static constexpr uint32 kUnadjustedInstance = 0x49D5BBCE;
    static constexpr uint32 kPoliceDepartmentID = 0xA2963983;
    static constexpr uint32 kJailDepartmentID = 0xA2963984;
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0x28DFCF89;

    // Station properties; the statistics and the strike day are written.
    static constexpr uint32 kPropStrength = 0x48D71ED0;
    static constexpr uint32 kPropEdgeStrength = 0x48D71ED1;
    static constexpr uint32 kPropRadius = 0x48D71ED2;
    static constexpr uint32 kPropCarCount = 0x48D71ED5;
    static constexpr uint32 kPropBaseCallNumber = 0x48D71ED7;
    static constexpr uint32 kPropAvailability = 0x48D71ED8;
    static constexpr uint32 kPropCarStrength = 0x48D71ED9;
    static constexpr uint32 kPropCarEdgeStrength = 0x48D71EDA;
    static constexpr uint32 kPropCarRadius = 0x48D71EDB;
    static constexpr uint32 kPropStationStatistics = 0x8A70A0B9;
    // Jail properties; the population is written.
    static constexpr uint32 kPropJailCapacity = 0x48D71EE0;
    // Rewritten on each listed jail by RecalculateCriminalStatistics, so a value set elsewhere
    // does not last.
    static constexpr uint32 kPropJailPopulation = 0x48D71EE1;

    // Carries the lot of the crime; CountCrime ignores a message whose attached object is not a
    // lot.
    static constexpr uint32 kMsgCrimeCommitted = 0x0A159D95;
    static constexpr uint32 kMsgStrikeBegun = 0xA8DAF511;
    static constexpr uint32 kMsgStrikeEnded = 0xA8DAF512;
    static constexpr uint32 kMsgJailbreakBegun = 0x2A614891;
    static constexpr const char* kJailbreakOccupantGroup = "jailbreak";
    static constexpr uint32 kMsgJailbreakEnded = 0x2A614892;
    // Posted when a police station is inserted, removed or changed; a building that is only a jail
    // does not cause it.
    static constexpr uint32 kMsgStationsChanged = 0xA949569A;
    static constexpr uint32 kMsgCoverageCycleEnded = 0xA8DAF510;
    static constexpr uint32 kHistoryCrimes = 0x0A5CC155;
    static constexpr uint32 kHistoryArrests = 0x0A5CC156;
    static constexpr uint32 kHistoryPercentCoverage = 0x4A11D354;
    static constexpr uint32 kHistoryAverageCoverage = 0x4A11D355;

    cVQMPoliceSimulator();

    // cIHBUnknown.

    // cIVQMPoliceSimulator.
    bool Init() override;
    bool Shutdown() override;
    cIVQMSimGrid<uint8>* GetPolicePowerGrid() const override;
    cIVQMDepartmentBudget* GetDepartmentBudget() const override;
    bool GetStationFunding(cIVQMOccupant* station, int32* cost, VQMPercentage* funding) const override;
    bool SetStationFunding(cIVQMOccupant* station, const VQMPercentage& funding) override;
    // Borrowed, without a reference for the caller. Null when no department could be made and
    // after Shutdown.
    cIVQMDepartmentBudget* GetJailDepartmentBudget() const override;
    bool IsOnStrike() override;
    float GetChanceOfStrike() override;
    bool BeginStrike(cIVQMOccupant* station) override;
    bool EndStrike() override;
    uint32 GetStrikeStartDate() override;
    int32 GetStrikeLength() override;
    uint32 GetStrikingStations(ilist<cIVQMOccupant*>& stations) override;
    bool IsStationOnStrike(cIVQMOccupant* station) override;
    float GetAverageCoverage() override;
    const VQMPercentage& GetPercentCoverage() override;
    bool GetOccupantCoverage(cIVQMOccupant* station, float level, float& levelRadius, float& radius) override;
    void GetPoliceStations(ilist<cIVQMOccupant*>& stations) override;
    bool IsPoliceStation(cIVQMOccupant* occupant) override;
    float GetStationDispatchRadius(cIVQMOccupant* station) override;
    uint32 GetPoliceStationCount() override;
    float GetStationEfficiency(cIVQMOccupant* station) override;
    uint32 GetTotalDispatchCount() override;
    // Changes the simulator as it answers: the number returned is handed over, and a second call
    // straight after gives 0.
    int32 ResetUnjailedCriminals() override;
    // The cached total of the last recalculation; the overload that takes a jail works its figure
    // out afresh from the property and JailEfficiency.
    int32 GetJailCapacity() override;
    // What the jails hold, rounded jail by jail. GetCriminalCount can be higher, as it also counts
    // those there is no room for.
    int32 GetJailPopulation() override;
    int32 GetCriminalCount() override;
    uint32 GetJails(ilist<cIVQMOccupant*>& jails) override;
    bool IsJail(cIVQMOccupant* occupant) const override;
    // The last closed month, not the running one.
    int32 GetArrestCount() override;
    uint32 GetJailCount() override;
    int32 GetJailCapacity(cIVQMOccupant* jail) override;
    float GetJailedPercentage() override;
    int64 GetJailCurrentUpkeepCost(cIVQMOccupant* jail) override;
    // DoMonthlySimulation does not call this, so the running counters stay open until a user of
    // the interface does.
    void ProcessMonthlyCrimeStats() override;
    bool IsInJailbreak(cIVQMOccupant* jail) override;
    bool BeginJailbreak(cIVQMOccupant* jail) override;
    bool EndJailbreak(cIVQMOccupant* jail) override;
    uint32 GetJailbreakBuildings(ilist<cIVQMOccupant*>& jails) override;
    uint32 GetPoliceStationArrestCount(cIVQMOccupant* station) override;
    uint32 GetPoliceStationCrimeCount(cIVQMOccupant* station) override;

    // cIHBMessageTarget2.
    bool DoMessage(cIHBMessage2* message) override;

    // cIHBSerializable. Read refuses newer versions, jail lists past the
    // bytes left and negative counts, and leaves the simulator as it was
    // when it refuses.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // cIVQMDispatchSource.
    bool CanHandleDispatchType(uint32 type) const override { return type == kDispatchType; }
    bool GetDispatchesAtStation(cIVQMOccupant* station, uint32* flags, uint32* base, uint32* count) override;
    bool GetDispatchAutomataProperties(const cIVQMOccupant* station, uint32& automataGroup,
                                       cHBPersistResourceKey& key, uint32& automatonFlags,
                                       const cQ3DVector3& destination) override;

    // The protection base.
    void DoMonthlySimulation() override;
    void DoDailySimulation(uint32 day) override;
    void DoOccupantInserted(cIVQMOccupant* occupant) override;
    void DoOccupantRemoved(cIVQMOccupant* occupant) override;
    void DoOccupantChanged(cIVQMOccupant* occupant) override;
    void ProtectionSetStationAvailabilityFlags(cIVQMOccupant* station, uint32 flags) override;
    bool ProtectionGetStationFunding(cIVQMOccupant* station, int32* cost) const override;
    bool ProtectionGetDispatchEffect(cIVQMOccupant* station, ProtectionEffect* effect) override;
    uint32 ProtectionGetDispatchType() override { return kDispatchType; }
    bool ProtectionGetStationEffect(cIVQMOccupant* station, ProtectionEffect* effect) override;
    void ProtectionSetStationBaseCallNumber(cIVQMOccupant* station, uint32 base) override;
    // No work per cell: the police results go out once, in ProtectionEndOfCycle.
    void ProtectionProcessCell(int32, int32, int32) override {}
    void ProtectionEndOfCycle() override;

    // The tuning exemplar read again over the defaults.
    void ReadTuning();
    // Refers to the live tuning, so a held reference sees what ReadTuning changes later.
    const tVQMPoliceTuning& GetTuning() const { return mTuning; }
    // Borrowed, and null once Shutdown has run.
    cVQMPoliceHelicopterDispatchSource* GetHelicopterSource() const { return mpHelicopterSource; }

protected:
    // Protected because the object lives by its reference count; the last release shuts it down
    // and deletes it.
    ~cVQMPoliceSimulator() override;

private:
    using tOccupants = std::list<cIVQMOccupant*>;

    // Set-up.
    void CreateDepartments();
    cJXAutoRefCount<cIVQMDepartmentBudget> CreateDepartment(uint32 id, uint32 nameInstance);
    void StartHelicopters();
    void ReleaseLists();
    void RecordHistory(uint32 id, int32 value);

    // Funding.
    bool FindItem(cIVQMOccupant* occupant, uint32 purpose, int64& cost, VQMPercentage& funding,
                  cIVQMDepartmentBudget** department) const;
    float FundingFor(cIVQMOccupant* occupant, uint32 purpose, float withoutItem) const;
    float ItemFunding(cIVQMOccupant* station) const;
    float JailEfficiency(cIVQMOccupant* jail) const;

    // Crimes and custody.
    void CountCrime(cIHBUnknown* attached);
    // Static, so these three work on the station they are given and cannot reach the monthly
    // counters below.
    static void AddToStatistics(cIVQMOccupant* station, bool arrest);
    static void CloseStatisticsMonth(cIVQMOccupant* station);
    static uint32 StatisticsEntry(cIVQMOccupant* station, size_t entry);
    // Has to follow a change to mJails or to jail funding, or the totals and the jails' own
    // properties go stale.
    void RecalculateCriminalStatistics();
    void Rehabilitate();
    void ReleaseCriminals(int32 count);
    void InsertJail(cIVQMOccupant* jail);
    void RemoveJail(cIVQMOccupant* jail);

    // Strikes and jailbreaks.
    float StationStrikeChance(cIVQMOccupant* station) const override;
    bool IsFundedToEndStrike(cIVQMOccupant* station) const override;
    uint32 MaxStrikeDays() const override;
    const char* StrikerOccupantGroup() const override { return "striking_police"; }
    void CheckForStrikeStartOrEnd();
    float GetChanceOfJailbreak(cIVQMOccupant* jail);
    void EndJailbreaks();
    void StartJailbreaks();

    // The record's own part.
    struct tPoliceRecord;
    // Const, and filling a separate record, so a read that fails halfway has altered nothing;
    // AdoptPoliceRecord takes over a complete one.
    bool ReadPoliceRecord(cIHBIStream& stream, uint16 version, tPoliceRecord& record) const;
    void AdoptPoliceRecord(tPoliceRecord& record);

    bool mbInitialized = false;
    cJXAutoRefCount<cVQMPoliceHelicopterDispatchSource> mpHelicopterSource;
    cJXAutoRefCount<cIVQMCrimeSimulator> mpCrimeSimulator;
    cJXAutoRefCount<cIVQMDepartmentBudget> mpJailDepartmentBudget;
    // InsertJail takes one reference per entry and lets no jail in twice.
    tOccupants mJails;
    // Sum of the jails' scaled capacities, as of the last recalculation.
    int32 mnJailCapacity = 0;
    int32 mnJailPopulation = 0;
    // Criminals in custody, with or without room for them; the part the jails can hold is
    // mnJailPopulation.
    int32 mnCriminalCount = 0;
    int32 mnLastMonthArrests = 0;
    int32 mnLastMonthCrimes = 0;
    // The two running counters move to the mnLastMonth members when the month is closed.
    int32 mnArrestsThisMonth = 0;
    int32 mnCrimesThisMonth = 0;
    // Runs on across months until ResetUnjailedCriminals hands it out and zeroes it.
    int32 mnUnsolvedCrimes = 0;
    // Jails announced to their department as locally funded. The list holds its own reference, so
    // a jail on both lists carries two.
    tOccupants mFundedJails;
    tVQMPoliceTuning mTuning;
    tOccupants mJailbreaks;
};
