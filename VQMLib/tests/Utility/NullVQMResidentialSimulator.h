/*
 * Answers for a city with no residents, schools or hospitals: counts, costs, ratings and averages
 * are zero and grid pointers are null. The class adds no fields, so calls may come in any order
 * and no setter affects a getter. Output parameters are treated in two ways: grid pointers and
 * capacity figures are overwritten, while query data, funding percentages, coordinates and
 * building lists stay as the caller left them. The two EQ and HQ maxima are the only nonzero
 * numbers.
 */
#pragma once
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"

// A residential simulator of a city without residents.
class cNullVQMResidentialSimulator : public cIVQMResidentialSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMSimGrid<uint8>* GetProximityMap(WealthType) override { return nullptr; }
    bool SchoolIsOnStrike() override { return false; }
    bool HealthIsOnStrike() override { return false; }
    // False because there is never a strike to end, in step with SchoolIsOnStrike.
    bool EndSchoolStrike() override { return false; }
    bool EndHealthStrike() override { return false; }
    float ChanceOfSchoolStrike() override { return 0.0f; }
    float ChanceOfHealthStrike() override { return 0.0f; }
    float GetSchoolSystemRating() override { return 0.0f; }
    float GetHealthSystemRating() override { return 0.0f; }
    // The zero is the whole answer. The query data is not filled in, so a caller that reads it
    // must have initialised it.
    uint32 GetSchoolSystemTotals(tQueryData&, const std::vector<uint32>&) override { return 0; }
    uint32 GetHospitalSystemTotals(tQueryData&, const std::vector<uint32>&) override { return 0; }
    uint32 GetPopulation() override { return 0; }
    int64 GetTotalCityEducationUpkeepCost() override { return 0; }
    int64 GetTotalCityHealthUpkeepCost() override { return 0; }
    void SetOccupantFundingPercentages(cIVQMOccupant*, const VQMPercentage&, const VQMPercentage&,
                                       bool) override
    {
    }
    // Writes neither percentage, so a value given to the setter does not come back; the caller
    // reads what its own variables held.
    void GetOccupantFundingPercentages(cIVQMOccupant*, VQMPercentage&, VQMPercentage&, bool) override {}
    // Only the grid pointer is written. The two float pointers are never dereferenced, so they may
    // be null, and variables behind them keep their values.
    void GetAverageEQGrid(cIVQMSimGrid<float>*& grid, float*, float*) override { grid = nullptr; }
    void GetAverageHQGrid(cIVQMSimGrid<float>*& grid, float*, float*) override { grid = nullptr; }
    void GetEQGrids(cIVQMSimGrid<float>*& low, cIVQMSimGrid<float>*& medium,
                    cIVQMSimGrid<float>*& high) override
    {
        // The chain assigns from right to left, so all three caller pointers end up null and none
        // keeps an earlier grid.
        low = medium = high = nullptr;
    }
    void GetHQGrids(cIVQMSimGrid<float>*& low, cIVQMSimGrid<float>*& medium,
                    cIVQMSimGrid<float>*& high) override
    {
        low = medium = high = nullptr;
    }
    void GetPopulationGrids(cIVQMSimGrid<uint16>*& low, cIVQMSimGrid<uint16>*& medium,
                            cIVQMSimGrid<uint16>*& high) override
    {
        low = medium = high = nullptr;
    }
    bool GetSchoolQueryData(cIVQMOccupant*, tQueryData&) override { return false; }
    bool GetHospitalQueryData(cIVQMOccupant*, tQueryData&) override { return false; }
    void EstimateCurrentOccupantCapacity(cIVQMOccupant*, uint32& capacity, uint32& staff) override
    {
        capacity = staff = 0;
    }
    uint8 GetCellLifeExpectancy(uint32, uint32) override { return 0; }
    float GetCellWorkforcePercent(uint32, uint32) override { return 0.0f; }
    float GetGlobalWorkforcePercent() override { return 0.0f; }
    float GetGlobalEQ() override { return 0.0f; }
    float GetGlobalHQ() override { return 0.0f; }
    uint8 GetGlobalLE() override { return 0; }
    float GetCellEQ(uint32, uint32) override { return 0.0f; }
    float GetCellHQ(uint32, uint32) override { return 0.0f; }
    float GetCellEQByWealth(uint32, uint32, WealthType) override { return 0.0f; }
    float GetCellHQByWealth(uint32, uint32, WealthType) override { return 0.0f; }
    cIVQMSimGrid<float>* GetSchoolAverageGradeMap() override { return nullptr; }
    cIVQMSimGrid<float>* GetHospitalAverageGradeMap() override { return nullptr; }
    cIVQMSimGrid<uint8>* GetAverageAgeMap() override { return nullptr; }
    uint8 GetAverageNewAgeByWealth(WealthType) override { return 0; }
    // False tells that there are no extremes; the four coordinates and the two values stay
    // unwritten.
    bool GetEQMinAndMaxCellCoords(int32&, int32&, int32&, int32&, float&, float&) override { return false; }
    bool GetHQMinAndMaxCellCoords(int32&, int32&, int32&, int32&, float&, float&) override { return false; }
    bool GetOccupantCoverage(cIVQMOccupant*, float, float&, float&) override { return false; }
    uint32 GetSchoolBuildingCount() override { return 0; }
    // Neither appends nor clears, so the list agrees with a building count of 0 only if it was
    // empty on entry.
    void GetSchoolBuildings(ilist<cIVQMOccupant*>&, const std::vector<uint32>*) override {}
    uint32 GetHospitalBuildingCount() override { return 0; }
    void GetHospitalBuildings(ilist<cIVQMOccupant*>&, const std::vector<uint32>*) override {}
    // A nonzero maximum lets a caller divide by it: an EQ of 0 over 200 gives 0, where 0 over 0
    // would give NaN.
    float GetMaxEQ() override { return 200.0f; }
    float GetMaxHQ() override { return 200.0f; }
    bool GetGlobalAutoBudgetForSchools() override { return false; }
    // Drops the new setting, so the getter keeps answering false whatever was passed.
    bool SetGlobalAutoBudgetForSchools(bool) override { return false; }
    bool GetGlobalAutoBudgetForHospitals() override { return false; }
    bool SetGlobalAutoBudgetForHospitals(bool) override { return false; }
    bool GetAutoBudget(cIVQMOccupant*) override { return false; }
    bool SetAutoBudget(cIVQMOccupant*, bool) override { return false; }
    bool EstimateIdealFunding(cIVQMOccupant*, VQMPercentage&) override { return false; }
    void ToggleTractTracking(int32, int32) override {}
};
