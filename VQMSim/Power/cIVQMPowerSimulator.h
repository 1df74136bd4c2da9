#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/ilist.h"

#include <vector>

class cIVQMOccupant;
class VQMPercentage;
template <class T> class cIVQMSimGrid;

// The city's power: which cells conduct, which are powered, and the
// plants, poles and consumers behind them. Cells are city cells.
class cIVQMPowerSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE9E7BFF5;

    // A plant's source (building property 0x27812853); 0 and 4 carry no
    // name. The index of every per-type count.
    enum PowerSourceType : int32
    {
        kCoal = 1,
        kFusion = 2,
        kGas = 3,
        kNuclear = 5,
        kOil = 6,
        kSolar = 7,
        kWasteToEnergy = 8,
        kWind = 9,
    };
    static constexpr int32 kPowerSourceTypeCount = 10;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // World position to cell and back, truncated.
    virtual void PositionToCell(float x, float z, int& cellX, int& cellZ) const = 0;
    virtual void CellToPosition(int cellX, int cellZ, float& x, float& z) const = 0;
    // Power cells are standard city cells: both copy the values.
    virtual void CellToStandardCityCell(int x, int z, int& standardX, int& standardZ) = 0;
    virtual void StandardCityCellToCell(int standardX, int standardZ, int& x, int& z) = 0;

    // Power delivered over the last twelve cycles, in all and by type.
    virtual int32 GetAnnualConsumption() = 0;
    virtual int32 GetAnnualConsumptionByPowerType(int type) = 0;
    // The consumption of every consumer together.
    virtual int32 GetMonthlyRequirement() = 0;
    // The totals of the last finished grid cycle.
    virtual int32 GetMonthlyProduction() = 0;
    virtual int32 GetMonthlyImport() = 0;
    virtual int32 GetMonthlyExport() = 0;
    virtual int32 GetMonthlyDemand() = 0;
    virtual int32 GetMonthlyConsumption() = 0;
    // The consumption of the consumers centred on the cell.
    virtual int32 GetMonthlyConsumption(int x, int z) = 0;
    // Points the argument at the per-cell consumption, [x][z]; not a copy.
    virtual void GetMonthlyConsumptionMapPtr(std::vector<std::vector<int16>>*& map) = 0;
    // 1 where the cell is powered, else 0.
    virtual uint32 GetSupplyValue(int x, int z) = 0;
    // The supply grid (not counted): 0 unwired, 1 wired, 2 wired and powered.
    virtual void GetSupplyValueMapPtr(cIVQMSimGrid<uint8>*& grid) = 0;

    virtual int32 GetUnpoweredConsumerCount() = 0;
    virtual int32 GetPoweredConsumerCount() = 0;
    virtual int32 GetPowerPlantCount() = 0;
    virtual int32 GetPowerPlantCount(PowerSourceType type) = 0;
    // Appends every plant, each with a reference added.
    virtual bool GetPowerPlants(ilist<cIVQMOccupant*>& plants) = 0;
    virtual uint32 GetPowerPoleCount() = 0;
    // The counts of the last ageing of the plants.
    virtual int32 GetOverworkedPowerPlantCount() = 0;
    virtual int32 GetAgedPowerPlantCount() = 0;
    virtual int32 GetDistressedPowerPlantCount() = 0;
    // The locally funded plant with the lowest funding and the plant
    // nearest its wear limits; each found plant comes with a reference.
    // Null outputs are skipped.
    virtual bool FindPowerPlants(cIVQMOccupant** leastFunded, VQMPercentage& funding,
                                 cIVQMOccupant** mostWorn, int& wornPercent) = 0;

    // Whether the occupant's lot is powered; a lot that needs no power
    // counts as powered, an occupant without a lot as not.
    virtual bool IsOccupantPowered(cIVQMOccupant* occupant) = 0;
    // False when the occupant has no such property.
    virtual bool GetOccupantPowerConsumed(cIVQMOccupant* occupant, uint32& consumed) = 0;
    virtual bool GetOccupantPowerProduced(cIVQMOccupant* occupant, uint32& current, uint32& delivered) = 0;
    virtual bool GetOccupantMaxPowerProduced(cIVQMOccupant* occupant, uint32& capacity) = 0;

    // The supply grid, as GetSupplyValueMapPtr gives it; 2 where a cell is
    // powered. Null before the simulator has one.
    virtual const cIVQMSimGrid<uint8>* GetPoweredGrid() const = 0;
    virtual cIVQMSimGrid<uint8>* GetPoweredGrid() = 0;
    virtual bool IsPowered(int x, int z) const = 0;
    virtual bool IsWired(int x, int z) const = 0;

    // Power staff do not strike.
    virtual bool IsOnStrike() = 0;
    virtual float GetChanceOfStrike() = 0;
    virtual bool BeginStrike() = 0;
    virtual bool EndStrike() = 0;
    // The day number the strike began, 0 for none; its length in days, -1
    // for none.
    virtual uint32 GetStrikeStartDate() = 0;
    virtual int32 GetStrikeLength() = 0;

    // Fractions: funding efficiency times condition, and the condition the
    // plant's wear leaves.
    virtual float GetCurrentPlantEfficiencyPercent(cIVQMOccupant* plant) = 0;
    virtual float GetCurrentPlantConditionPercent(cIVQMOccupant* plant) = 0;
    virtual float GetStrikeEfficiencyPercent() = 0;
    // The power department's funding, as a fraction.
    virtual float GetFundingPercent() = 0;
    // The plant's generation budget item: its monthly cost and local
    // funding; false without one.
    virtual bool GetMonthlyPowerGenerationCost(cIVQMOccupant* plant, int64& cost) = 0;
    virtual bool GetPowerPlantFundingPercentage(cIVQMOccupant* plant, VQMPercentage& funding) = 0;
    virtual bool SetPowerPlantFundingPercentage(cIVQMOccupant* plant, const VQMPercentage& funding) = 0;
};
