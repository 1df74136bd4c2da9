#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/ilist.h"

class cIVQMOccupant;
class VQMPercentage;
template <class T> class cIVQMSimGrid;

// The city's water: which cells and buildings have it, and the producers,
// pipes and figures behind it. Cells are city cells.
class cIVQMPlumbingSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x47782CCC;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The published supply grid's value at the cell (see GetWateredGrid).
    virtual uint32 GetSupplyValue(int x, int z) = 0;
    // The published supply grid, no reference added.
    virtual void GetSupplyValueMapPtr(cIVQMSimGrid<uint8>*& grid) = 0;
    // One value per cell: bit 0 watered, bit 1 buildings, bit 2 a producer's
    // lot, bit 3 a pipe under the cell. Null before the simulator has one.
    virtual cIVQMSimGrid<uint8>* GetWateredGrid() = 0;
    virtual bool AreWateredBuildingsInCell(int x, int z) = 0;
    // Whether the building's position lies on a watered building cell.
    virtual bool IsBuildingWatered(cIVQMOccupant* building) = 0;
    // A producer's production this cycle; 0 for any other occupant.
    virtual uint32 GetWaterProduction(cIVQMOccupant* building) = 0;
    virtual bool IsCellWatered(int x, int z) = 0;

    virtual uint32 GetNumWaterSources() = 0;
    virtual uint32 GetNumPollutedWaterSources() = 0;
    // The totals of the last finished cycle.
    virtual uint32 GetWaterProductionCapacity() = 0;
    virtual uint32 GetWaterConsumed() = 0;
    virtual uint32 GetWaterImported() = 0;
    virtual uint32 GetWaterExported() = 0;
    virtual uint32 GetNumPipes() = 0;
    virtual uint32 GetNumDistressedPipes() = 0;
    virtual uint32 GetNumBurstPipes() = 0;
    // Consumer cells of the last finished cycle with and without water.
    virtual int32 GetNumWateredBuildings() = 0;
    virtual int32 GetNumUnwateredBuildings() = 0;
    // What every consumer in the city asks for together.
    virtual uint32 GetWaterDemand() = 0;

    // False when the building is no producer; else fills each output given.
    virtual bool GetWaterProducerInfo(cIVQMOccupant* building, uint32* production, uint32* capacity,
                                      VQMPercentage* efficiency, bool* polluted, uint32* delivered) = 0;
    // The condition the producer's wear leaves; false without wear or curve.
    virtual bool GetWaterProducerConditionPercent(cIVQMOccupant* building, VQMPercentage& condition) = 0;
    // The monthly cost of the building's water budget item; false without one.
    virtual bool GetOccupantMonthlyUpkeepCost(cIVQMOccupant* building, int64& cost) = 0;
    // The locally funded producer with the lowest funding and the producer
    // nearest its wear limits; each found one comes with a reference. Null
    // outputs are skipped, outputs without a candidate left unchanged.
    virtual bool FindWaterBuildings(cIVQMOccupant** leastFunded, VQMPercentage& funding,
                                    cIVQMOccupant** mostWorn, int& wornPercent) = 0;
    // Appends every producer, each with a reference added.
    virtual bool GetWaterProducers(ilist<cIVQMOccupant*>& producers) = 0;
};
