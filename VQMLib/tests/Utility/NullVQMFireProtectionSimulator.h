/*
 * Answers as a city with no stations, no coverage and no strikes, using fixed values. The
 * protection grid alone can vary, through a public pointer that GetFireProtectionGrid returns as
 * it stands.
 */
#pragma once
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"

// A fire protection simulator of a city without fire stations; its
// protection grid is whatever a test hands it.
class cNullVQMFireProtectionSimulator : public cIVQMFireProtectionSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMSimGrid<uint8>* GetFireProtectionGrid() override { return mpProtectionGrid; }
    cIVQMDepartmentBudget* GetDepartmentBudget() override { return nullptr; }
    bool IsFireStation(cIVQMOccupant*) override { return false; }
    // Funding and percentage are left unwritten when this returns false.
    bool GetStationFunding(cIVQMOccupant*, int32*, VQMPercentage*) override { return false; }
    bool SetStationFunding(cIVQMOccupant*, const VQMPercentage&) override { return false; }
    float GetStationEfficiency(cIVQMOccupant*) override { return 0.0f; }
    bool IsOnStrike() override { return false; }
    float GetChanceOfStrike() override { return 0.0f; }
    bool BeginStrike(cIVQMOccupant*) override { return false; }
    bool EndStrike() override { return false; }
    uint32 GetStrikeStartDate() override { return 0; }
    // This is the largest uint32 and not 0, even with no strike on. Adding 1 to it wraps round to
    // 0.
    uint32 GetStrikeLength() override { return 0xFFFFFFFF; }
    uint32 GetStrikingStations(ilist<cIVQMOccupant*>&) override { return 0; }
    bool IsStationOnStrike(cIVQMOccupant*) override { return false; }
    float GetAverageCoverage() override { return 0.0f; }
    // Refers to a shared constant, so no member is needed to back the reference.
    const VQMPercentage& GetPercentCoverage() override { return kVQMPercentageZero; }
    bool GetOccupantCoverage(cIVQMOccupant*, float, float&, float&) override { return false; }
    // The list is not cleared, so a caller should pass in an empty one to match the station count
    // of 0.
    void GetFireStations(ilist<cIVQMOccupant*>&) override {}
    uint32 GetFireStationCount() override { return 0; }
    float GetStationDispatchRadius(cIVQMOccupant*) override { return 0.0f; }
    uint32 GetTotalDispatchCount() override { return 0; }

    // Null until a test sets it, and not deleted here, so the test keeps ownership of the grid.
    cIVQMSimGrid<uint8>* mpProtectionGrid = nullptr;
};
