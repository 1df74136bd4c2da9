/*
 * Amounts and counts are zero, plants and strikes are absent, and start and stop succeed.
 * Conversions between its own cells and standard city cells pass coordinates through, while
 * conversions to and from positions collapse to the origin. The one piece of state is a public
 * grid pointer, which a test may set and the grid calls hand out; no other answer depends on it.
 */
#pragma once
#include "VQMSim/Power/cIVQMPowerSimulator.h"

// A power simulator under which nothing is powered, for stand-ins that
// answer its interface; its powered grid is whatever a test hands it.
class cNullVQMPowerSimulator : public cIVQMPowerSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Every position lands in cell (0, 0) and every cell at position (0, 0), so a round trip does
    // not bring back its input.
    void PositionToCell(float, float, int& x, int& z) const override { x = z = 0; }
    void CellToPosition(int, int, float& x, float& z) const override { x = z = 0.0f; }
    // Cell (3, 5) comes back as (3, 5), as if both grids had the same cell size. The inputs are
    // copies, so the outputs may be the caller's same variables.
    void CellToStandardCityCell(int x, int z, int& outX, int& outZ) override { outX = x, outZ = z; }
    void StandardCityCellToCell(int x, int z, int& outX, int& outZ) override { outX = x, outZ = z; }
    int32 GetAnnualConsumption() override { return 0; }
    int32 GetAnnualConsumptionByPowerType(int) override { return 0; }
    int32 GetMonthlyRequirement() override { return 0; }
    int32 GetMonthlyProduction() override { return 0; }
    int32 GetMonthlyImport() override { return 0; }
    int32 GetMonthlyExport() override { return 0; }
    int32 GetMonthlyDemand() override { return 0; }
    int32 GetMonthlyConsumption() override { return 0; }
    int32 GetMonthlyConsumption(int, int) override { return 0; }
    // The caller's pointer is set to null, not left as it was, so a map from an earlier call is
    // not reused by mistake.
    void GetMonthlyConsumptionMapPtr(std::vector<std::vector<int16>>*& map) override { map = nullptr; }
    uint32 GetSupplyValue(int, int) override { return 0; }
    // Hands out the same pointer as GetPoweredGrid, so a supply map and a powered grid asked for
    // here share their cells.
    void GetSupplyValueMapPtr(cIVQMSimGrid<uint8>*& grid) override { grid = mpPoweredGrid; }
    int32 GetUnpoweredConsumerCount() override { return 0; }
    int32 GetPoweredConsumerCount() override { return 0; }
    int32 GetPowerPlantCount() override { return 0; }
    int32 GetPowerPlantCount(PowerSourceType) override { return 0; }
    // Succeeds without adding a plant; entries the list already holds remain.
    bool GetPowerPlants(ilist<cIVQMOccupant*>&) override { return true; }
    uint32 GetPowerPoleCount() override { return 0; }
    int32 GetOverworkedPowerPlantCount() override { return 0; }
    int32 GetAgedPowerPlantCount() override { return 0; }
    int32 GetDistressedPowerPlantCount() override { return 0; }
    // True, but the percentage and the count are not written, so the caller's starting values are
    // what it reads afterwards.
    bool FindPowerPlants(cIVQMOccupant**, VQMPercentage&, cIVQMOccupant**, int&) override { return true; }
    bool IsOccupantPowered(cIVQMOccupant*) override { return false; }
    // The consumed and produced queries return false and leave their amounts unwritten, so these
    // are usable only if set beforehand.
    bool GetOccupantPowerConsumed(cIVQMOccupant*, uint32&) override { return false; }
    bool GetOccupantPowerProduced(cIVQMOccupant*, uint32&, uint32&) override { return false; }
    bool GetOccupantMaxPowerProduced(cIVQMOccupant*, uint32&) override { return false; }
    const cIVQMSimGrid<uint8>* GetPoweredGrid() const override { return mpPoweredGrid; }
    cIVQMSimGrid<uint8>* GetPoweredGrid() override { return mpPoweredGrid; }
    // Ignores the grid: a cell marked there through mpPoweredGrid is still unpowered here.
    bool IsPowered(int, int) const override { return false; }
    bool IsWired(int, int) const override { return false; }
    bool IsOnStrike() override { return false; }
    float GetChanceOfStrike() override { return 0.0f; }
    bool BeginStrike() override { return false; }
    bool EndStrike() override { return false; }
    uint32 GetStrikeStartDate() override { return 0; }
    // Minus one, not zero, so a caller must not treat the length as unsigned or add it up
    // unchecked.
    int32 GetStrikeLength() override { return -1; }
    float GetCurrentPlantEfficiencyPercent(cIVQMOccupant*) override { return 0.0f; }
    float GetCurrentPlantConditionPercent(cIVQMOccupant*) override { return 0.0f; }
    float GetStrikeEfficiencyPercent() override { return 0.0f; }
    float GetFundingPercent() override { return 0.0f; }
    bool GetMonthlyPowerGenerationCost(cIVQMOccupant*, int64&) override { return false; }
    bool GetPowerPlantFundingPercentage(cIVQMOccupant*, VQMPercentage&) override { return false; }
    bool SetPowerPlantFundingPercentage(cIVQMOccupant*, const VQMPercentage&) override { return false; }

    // Held without a reference or a release, so whoever sets it must keep the grid alive as long
    // as it is in use.
    cIVQMSimGrid<uint8>* mpPoweredGrid = nullptr;
};
