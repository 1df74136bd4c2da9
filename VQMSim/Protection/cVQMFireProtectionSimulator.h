/*
 * Joins three roles in one object: the fire service that the city questions, the dispatch source
 * for fire trucks, and the owner of a separate source for fire planes. The protection base drives
 * it through the Protection overrides, and at the end of a cycle coverage goes into the history
 * and a message is posted. Tuning is read at construction, at Init and when its exemplar changes.
 * A saved record belongs before Init, which keeps the department and planes it finds and creates
 * those that are absent.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cVQMFirePlaneDispatchSource.h"
#include "VQMSim/Protection/cVQMProtectionSimulator.h"

// The city's fire service on the protection base: what a fire station is
// and how far it covers, coverage scaled by funding, road access and
// strikes, the fire-fighters' strikes, the coverage history, fire trucks as
// dispatchable units and the fire planes it owns. Main thread only.
class cVQMFireProtectionSimulator
    : public cJXCountedObject<cVQMFireProtectionSimulator, eJXLastRelease::kShutdownThenDelete,
                              cIVQMFireProtectionSimulator, cVQMProtectionSimulator>
{
public:
    // The interfaces it answers: not every base it derives from.
    using tFaces =
        tJXFaces<cIVQMFireProtectionSimulator, cIHBMessageTarget2, cIVQMDispatchSource, cIHBSerializable>;
    static constexpr uint32 kCLSID = 0x2990C05A;
    // Write always stores this number and Read accepts 0 up to it. Version 3 is the first with
    // fire planes, so a change of layout needs a new number and a matching branch in Read.
    static constexpr uint16 kFireRecordVersion = 3;
    // Differs from the fire planes' type 5, which keeps truck and plane dispatches apart in the
    // manager.
    static constexpr uint32 kDispatchType = 1;
    static constexpr uint32 kPurpose = 0xEA567BC3;
    static constexpr uint32 kCoverageInstance = 0x49D5B8F9;
    static constexpr uint32 kUnadjustedInstance = 0x89D5B91A;
    static constexpr int32 kTractSize = 2;
    static constexpr int32 kDaysPerCycle = 50;
    static constexpr uint32 kDepartmentID = 0x28F55A9F;
    static constexpr uint32 kDepartmentGroup = 0x4A357B40;
    static constexpr uint32 kDepartmentNameGroup = 0x6A3FF01C;
    static constexpr uint32 kDepartmentNameInstance = 0xAA4935FE;
    static constexpr uint32 kLineItem = 1;
    static constexpr uint32 kAutomataGroup = 0x4202;
    static constexpr uint32 kAutomatonFlags = 0x11882;

    static constexpr uint32 kTuningType = 0x6534284A;
    // DoMessage compares the group and the instance of a changed exemplar with these two, not its
    // type.
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0x68F5524A;

    // Station properties.
    static constexpr uint32 kPropStrength = 0x08F55DC0;
    static constexpr uint32 kPropEdgeStrength = 0x08F55DC1;
    // Its mere presence makes an occupant a fire station for IsFireStation.
    static constexpr uint32 kPropRadius = 0x08F55DC2;
    static constexpr uint32 kPropTrucks = 0x08F55DC5;
    static constexpr uint32 kPropBaseCallNumber = 0x69B425DD;
    static constexpr uint32 kPropAvailability = 0x69B425DE;
    static constexpr uint32 kPropDispatchStrength = 0x29233E9A;
    static constexpr uint32 kPropDispatchEdgeStrength = 0x29233E9B;
    static constexpr uint32 kPropDispatchRadius = 0x29233E9C;

    static constexpr uint32 kMsgStrikeBegun = 0x68F54CE1;
    static constexpr uint32 kMsgStrikeEnded = 0x68F54CE2;
    // Posted after the cycle's history is recorded, and also when there is no history to record
    // into.
    static constexpr uint32 kMsgCycleEnded = 0x68F54CE0;
    // A whole percent, cut rather than rounded: a fraction of 0.678 is recorded as 67.
    static constexpr uint32 kHistoryPercentCoverage = 0x2A11D203;
    static constexpr uint32 kHistoryAverageCoverage = 0x2A11D204;
    // The mean of police and fire coverage. Police at 80 and fire at 61 give 70.5, recorded as 70;
    // without police the same fire coverage gives 30.
    static constexpr uint32 kHistorySafetyCoverage = 0xAAAD4D87;

    cVQMFireProtectionSimulator();

    // cIHBUnknown.

    // cIVQMFireProtectionSimulator.
    bool Init() override;
    // Does nothing and returns true unless Init has run. It drops the planes and the department,
    // so a later Init builds or finds them anew.
    bool Shutdown() override;
    cIVQMSimGrid<uint8>* GetFireProtectionGrid() override;
    cIVQMDepartmentBudget* GetDepartmentBudget() override;
    bool IsFireStation(cIVQMOccupant* occupant) override;
    bool GetStationFunding(cIVQMOccupant* station, int32* cost, VQMPercentage* funding) override;
    bool SetStationFunding(cIVQMOccupant* station, const VQMPercentage& funding) override;
    float GetStationEfficiency(cIVQMOccupant* station) override;
    bool IsOnStrike() override;
    float GetChanceOfStrike() override;
    bool BeginStrike(cIVQMOccupant* station) override;
    bool EndStrike() override;
    uint32 GetStrikeStartDate() override;
    uint32 GetStrikeLength() override;
    uint32 GetStrikingStations(ilist<cIVQMOccupant*>& stations) override;
    bool IsStationOnStrike(cIVQMOccupant* station) override;
    float GetAverageCoverage() override;
    const VQMPercentage& GetPercentCoverage() override;
    bool GetOccupantCoverage(cIVQMOccupant* station, float level, float& first, float& radius) override;
    void GetFireStations(ilist<cIVQMOccupant*>& stations) override;
    uint32 GetFireStationCount() override;
    float GetStationDispatchRadius(cIVQMOccupant* station) override;
    uint32 GetTotalDispatchCount() override;

    // cIHBMessageTarget2: the base's messages, then a change of the tuning.
    bool DoMessage(cIHBMessage2* message) override;

    // cIHBSerializable. Older versions carry no fire planes; Init makes them.
    bool Write(cIHBOStream& stream) const override;
    // The planes read replace the current source but are not initialised here, so Init has to
    // follow. A saved source with another class ID is dropped, which leaves none until Init makes
    // one.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // cIVQMDispatchSource.
    bool CanHandleDispatchType(uint32 type) const override;
    bool GetDispatchesAtStation(cIVQMOccupant* station, uint32* flags, uint32* base, uint32* count) override;
    bool GetDispatchAutomataProperties(const cIVQMOccupant* station, uint32& group,
                                       cHBPersistResourceKey& key, uint32& flags,
                                       const cQ3DVector3& destination) override;

    // The protection base.
    void DoDailySimulation(uint32 day) override;
    void DoMonthlySimulation() override;
    void ProtectionSetStationAvailabilityFlags(cIVQMOccupant* station, uint32 flags) override;
    bool ProtectionGetStationFunding(cIVQMOccupant* station, int32* cost) const override;
    bool ProtectionGetDispatchEffect(cIVQMOccupant* station, ProtectionEffect* effect) override;
    uint32 ProtectionGetDispatchType() override { return kDispatchType; }
    bool ProtectionGetStationEffect(cIVQMOccupant* station, ProtectionEffect* effect) override;
    void ProtectionSetStationBaseCallNumber(cIVQMOccupant* station, uint32 base) override;
    // Empty because the fire service has no work of its own for a single cell.
    void ProtectionProcessCell(int32, int32, int32) override {}
    void ProtectionEndOfCycle() override;

protected:
    // Protected, since the object's life is ended by its last release, which runs Shutdown first.
    ~cVQMFireProtectionSimulator() override;

    // Set-up.
    void ReadTuning();
    void CreateDepartment();

    // Funding and strikes.
    // The department's view of the station's funding, for its efficiency.
    bool GetStationItemFunding(cIVQMOccupant* station, VQMPercentage& funding) const;
    // The station's item: its cost and its own funding; false without one.
    bool ReadStationItem(cIVQMOccupant* station, int32* cost, VQMPercentage* funding) const;
    // The item's own funding as a percent, 100 without an item.
    float StrikeFundingPercent(cIVQMOccupant* station) const;
    float StationStrikeChance(cIVQMOccupant* station) const override;
    bool IsFundedToEndStrike(cIVQMOccupant* station) const override;
    uint32 MaxStrikeDays() const override;
    const char* StrikerOccupantGroup() const override { return "striking_fire"; }

    // Guards Init and Shutdown, so that a second call of either succeeds without acting.
    bool mbInitialized = false;
    // Set by Read once the whole record is adopted, never by a failed one.
    bool mbLoaded = false;
    // Null until Init unless Read supplied one, and null again after Shutdown.
    cJXAutoRefCount<cVQMFirePlaneDispatchSource> mpFirePlaneSource;

    // Tuning.
    cVQMResponseCurve mStationEfficiencyCurve;
    VQMPercentage mMaxFunding;
    // The defaults written here are in place before the constructor calls ReadTuning and hold for
    // as long as it does not replace them.
    float mfStrikeEfficiency = 0.5f;
    int32 mnMaxStrikeDays = 60;
    VQMPercentage mfStrikeEndFunding;
    cVQMResponseCurve mStrikeChanceCurve;
    float mfNoRoadAccessEfficiency = 0.8f;

private:
};
