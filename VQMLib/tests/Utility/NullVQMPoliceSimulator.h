/*
 * Describes a city with no police: grids and budgets are null, counts and costs are zero, and
 * strikes or jailbreaks cannot be started. Nothing is recorded, so a request to begin something
 * leaves the matching query at false. Lists passed in are left as they came.
 */
#pragma once
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"

// A police simulator of a city without police stations or jails.
class cNullVQMPoliceSimulator : public cIVQMPoliceSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Null rather than a grid of zeros, so code that reads cells through it needs a test that
    // overrides this.
    cIVQMSimGrid<uint8>* GetPolicePowerGrid() const override { return nullptr; }
    cIVQMDepartmentBudget* GetDepartmentBudget() const override { return nullptr; }
    // Neither pointer is written through, so the amounts are meaningful after a true result only.
    bool GetStationFunding(cIVQMOccupant*, int32*, VQMPercentage*) const override { return false; }
    bool SetStationFunding(cIVQMOccupant*, const VQMPercentage&) override { return false; }
    cIVQMDepartmentBudget* GetJailDepartmentBudget() const override { return nullptr; }
    bool IsOnStrike() override { return false; }
    float GetChanceOfStrike() override { return 0.0f; }
    bool BeginStrike(cIVQMOccupant*) override { return false; }
    bool EndStrike() override { return false; }
    uint32 GetStrikeStartDate() override { return 0; }
    // Minus one sets the absence of a strike apart from one that has lasted 0 days.
    int32 GetStrikeLength() override { return -1; }
    // The count is the answer: the list is not cleared, so a caller that passes a used list would
    // still find its old entries there.
    uint32 GetStrikingStations(ilist<cIVQMOccupant*>&) override { return 0; }
    bool IsStationOnStrike(cIVQMOccupant*) override { return false; }
    float GetAverageCoverage() override { return 0.0f; }
    // The result is a reference, so it refers to a shared constant; a local value would be gone
    // once the call returned.
    const VQMPercentage& GetPercentCoverage() override { return kVQMPercentageZero; }
    // Leaves both output floats untouched, so they must not be read after false.
    bool GetOccupantCoverage(cIVQMOccupant*, float, float&, float&) override { return false; }
    // Has no count to return and does not clear the list, so a caller should pass an empty one.
    void GetPoliceStations(ilist<cIVQMOccupant*>&) override {}
    bool IsPoliceStation(cIVQMOccupant*) override { return false; }
    float GetStationDispatchRadius(cIVQMOccupant*) override { return 0.0f; }
    uint32 GetPoliceStationCount() override { return 0; }
    float GetStationEfficiency(cIVQMOccupant*) override { return 0.0f; }
    uint32 GetTotalDispatchCount() override { return 0; }
    int32 ResetUnjailedCriminals() override { return 0; }
    int32 GetJailCapacity() override { return 0; }
    int32 GetJailPopulation() override { return 0; }
    int32 GetCriminalCount() override { return 0; }
    uint32 GetJails(ilist<cIVQMOccupant*>&) override { return 0; }
    bool IsJail(cIVQMOccupant*) const override { return false; }
    int32 GetArrestCount() override { return 0; }
    uint32 GetJailCount() override { return 0; }
    // This overload asks about one jail and the one without an argument about the whole city; both
    // give 0, so the totals agree. Overriding just one in a derived class hides the other there.
    int32 GetJailCapacity(cIVQMOccupant*) override { return 0; }
    float GetJailedPercentage() override { return 0.0f; }
    int64 GetJailCurrentUpkeepCost(cIVQMOccupant*) override { return 0; }
    void ProcessMonthlyCrimeStats() override {}
    bool IsInJailbreak(cIVQMOccupant*) override { return false; }
    // Refuses to start, which keeps IsInJailbreak at false and the list of jailbreak buildings
    // without additions.
    bool BeginJailbreak(cIVQMOccupant*) override { return false; }
    bool EndJailbreak(cIVQMOccupant*) override { return false; }
    uint32 GetJailbreakBuildings(ilist<cIVQMOccupant*>&) override { return 0; }
    uint32 GetPoliceStationArrestCount(cIVQMOccupant*) override { return 0; }
    uint32 GetPoliceStationCrimeCount(cIVQMOccupant*) override { return 0; }
};
