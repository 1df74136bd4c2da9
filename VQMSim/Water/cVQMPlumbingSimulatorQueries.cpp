// The plumbing simulator's answers about cells, buildings and producers.
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"

// The other cell queries read through here. A missing grid or a cell outside it gives 0, which has
// no flag set, so callers see such a cell as dry and unbuilt and need no bounds check of their
// own.
uint32 cVQMPlumbingSimulator::GetSupplyValue(int x, int z)
{
    return mpFrontGrid && mpFrontGrid->TractIsInBounds(x, z) ? mpFrontGrid->GetTractValue(x, z) : 0;
}

bool cVQMPlumbingSimulator::AreWateredBuildingsInCell(int x, int z)
{
    // Both bits must be set in the same cell, hence the comparison with the whole mask; a plain
    // non-zero test would also accept a dry building or watered empty ground.
    constexpr uint32 kWateredBuilding = kSupplyWatered | kSupplyBuilding;
    return (GetSupplyValue(x, z) & kWateredBuilding) == kWateredBuilding;
}

bool cVQMPlumbingSimulator::IsCellWatered(int x, int z)
{
    return (GetSupplyValue(x, z) & kSupplyWatered) != 0;
}

bool cVQMPlumbingSimulator::IsBuildingWatered(cIVQMOccupant* building)
{
    // The grid is tested here as well as in GetSupplyValue because PositionToTract is called on it
    // first.
    if (!building || !mpFrontGrid)
        return false;
    float position[3] = {};
    building->GetPosition(position);
    int x = 0, z = 0;
    // Elements 0 and 2 are the ground axes; element 1 plays no part. Only the one cell under the
    // building's position is asked, not its whole lot.
    mpFrontGrid->PositionToTract(position[0], position[2], x, z);
    return AreWateredBuildingsInCell(x, z);
}

uint32 cVQMPlumbingSimulator::GetWaterProduction(cIVQMOccupant* building)
{
    const WaterProducer* producer = ProducerOf(building);
    return producer ? producer->production : 0;
}

// Each output pointer may be null, and none is written when the building is no producer.
bool cVQMPlumbingSimulator::GetWaterProducerInfo(cIVQMOccupant* building, uint32* production,
                                                 uint32* capacity, VQMPercentage* efficiency, bool* polluted,
                                                 uint32* delivered)
{
    const WaterProducer* producer = ProducerOf(building);
    if (!producer)
        return false;
    if (production)
        *production = producer->production;
    if (capacity)
        *capacity = producer->capacity;
    if (efficiency)
        *efficiency = VQMPercentage(producer->efficiency);
    if (polluted)
        *polluted = producer->polluted;
    // Unlike the other figures, this one is read from the building's own property, and the result
    // of that read does not change the return value.
    if (delivered)
        cKZPropertyHelp::GetPropertyValue(building->AsPropertyHolder(), kPropDelivered, *delivered);
    return true;
}

bool cVQMPlumbingSimulator::GetWaterProducerConditionPercent(cIVQMOccupant* building,
                                                             VQMPercentage& condition)
{
    const cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    float wear = 0.0f;
    cVQMResponseCurve curve;
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, kPropWear, wear) ||
        !curve.SetResponseCurveData(holder->GetProperty(kPropConditionCurve)))
        return false;
    // Written only once the wear and the curve have both been read, so a false return leaves the
    // caller's value alone.
    condition = VQMPercentage(curve.GetOutputValue(wear));
    return true;
}

bool cVQMPlumbingSimulator::GetOccupantMonthlyUpkeepCost(cIVQMOccupant* building, int64& cost)
{
    cIVQMBudgetSimulator::BudgetItem item;
    if (!GetWaterItem(building, item))
        return false;
    cost = item.monthlyCost;
    return true;
}

bool cVQMPlumbingSimulator::GetWaterProducers(ilist<cIVQMOccupant*>& producers)
{
    for (const WaterProducer& producer : mProducers)
    {
        // The list holds plain pointers, so each entry carries a reference that the caller has to
        // release. Entries are appended to whatever the list already held.
        producer.occupant->AddRef();
        producers.push_back(producer.occupant);
    }
    return true;
}
