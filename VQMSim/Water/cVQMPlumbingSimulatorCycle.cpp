// The water cycle: its states, the producers' production at its start and
// the bookkeeping and publishing at its end.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Simulator/VQMNeighborDeals.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"

#include <algorithm>

namespace
{
// The history series of a cycle's figures.
constexpr uint32 kHistoryProduction = 0x0A14EBB4;
constexpr uint32 kHistoryConsumption = 0xCA14EBD0;
constexpr uint32 kHistoryImport = 0xCAB2F27B;
constexpr uint32 kHistoryExport = 0x8AB2F280;
constexpr uint32 kHistoryPipes = 0xCA14EBFE;
constexpr uint32 kHistorySpare = 0xCA14EC19;
constexpr uint32 kHistoryWatered = 0xCA78A955;
constexpr uint32 kHistoryUnwatered = 0x8A78AB06;
} // namespace

// Each call advances the cycle by at most one step. True means there was nothing to do or the step
// ended; false comes only from a time-limited step that has to be called again in the same state.
bool cVQMPlumbingSimulator::DoIdle(uint32 milliseconds)
{
    // A cycle needs a cell-state byte and a value of both grids for every
    // city cell.
    const auto fits = [this](const cIVQMSimGrid<uint8>* grid)
    {
        // A grid may be larger than the city but not smaller, while the cell-state array below
        // must match exactly, since its index is x + z * mnCellCountX.
        return grid && uint32(grid->GetTractCountX()) >= mnCellCountX &&
               uint32(grid->GetTractCountZ()) >= mnCellCountZ;
    };
    // A state number above kStateRest has to be turned away here, because StepCycle's default
    // branch would take it for bookkeeping.
    if (!mbActive || !mbHaveCityData || mnCycleState > kStateRest || !fits(mpBackGrid) ||
        !fits(mpFrontGrid) || mCellState.size() != size_t(mnCellCountX) * mnCellCountZ)
        return true;
    return StepCycle(milliseconds);
}

bool cVQMPlumbingSimulator::StepCycle(uint32 milliseconds)
{
    switch (mnCycleState)
    {
    case kStateRest:
        if (!mbDirty)
            return true;
        // The flag is cleared before the cycle starts rather than at its end, so a change flagged
        // while the cycle runs is kept and starts another one after it.
        mbDirty = false;
        BeginCycle();
        return true;
    case kStateBegin:
        BeginCycle();
        return true;
    case kStateProduction:
        UpdateWaterProduction();
        mnCycleState = kStateClearGrid;
        return true;
    case kStateClearGrid:
        ClearBackGrid();
        return true;
    case kStateNextNetwork:
        NextNetwork();
        return true;
    case kStateServeNetwork:
        return ServeNetwork(milliseconds);
    case kStatePipes:
    case kStateLots:
        return MarkPipesAndLots(milliseconds);
    case kStateRedisplay:
        return RedisplayChanges(milliseconds);
    default:
        DoBookkeeping();
        return true;
    }
}

// Resets what one cycle accumulates: the use booked against purchase deals, the connections'
// visited marks, the running counts and the totals. The figures the getters return, such as
// mReported and mnConsumerCount, keep the last finished cycle's values until DoBookkeeping
// replaces them.
void cVQMPlumbingSimulator::BeginCycle()
{
    mnCycleCount = WrapAdd(mnCycleCount, 1);
    cIVQMOrdinanceSimulator* ordinances = WL::spOrdinanceSim;
    mfOrdinanceFactor = ordinances ? ordinances->GetCumulativeFactor(kOrdinanceConsumptionFactor, 0) : 1.0f;
    VQMClearDealsUsed(mpNeighborsSimulator, cIVQMNeighborDeal::kBuyWater);
    ForEachPipeConnection([](cIVQMNeighborConnection& connection) { connection.SetVisitedThisCycle(0); });
    mnCycleConsumerCount = mnCycleWateredConsumerCount = 0;
    mTotals = {};
    mnCycleState = kStateProduction;
}

void cVQMPlumbingSimulator::ForEachPipeConnection(
    const std::function<void(cIVQMNeighborConnection&)>& visit) const
{
    if (!mpNeighborsSimulator)
        return;
    // The list holds its own references, so a connection stays alive while the visitor works on
    // it.
    std::list<cJXAutoRefCount<cIVQMNeighborConnection>> connections;
    mpNeighborsSimulator->GetAllConnections(connections);
    for (cIVQMNeighborConnection* connection : connections)
        if (connection && connection->GetType() == kPipeConnectionType)
            visit(*connection);
}

void cVQMPlumbingSimulator::UpdateWaterProduction()
{
    mnAverageSourcePollution = 0;
    // The curve works in percent on both sides: funding of 1.0 is looked up as 100, and an output
    // of 80 becomes a factor of 0.8.
    const float funding = mProductionByFunding.GetOutputValue(DepartmentFunding() * 100.0f) * 0.01f;
    mnPollutedSourceCount = 0;
    for (WaterProducer& producer : mProducers)
        UpdateProducer(producer, funding);
    // With no producers the average stays 0 and the division by zero is avoided.
    if (!mProducers.empty())
        mnAverageSourcePollution /= uint32(mProducers.size());
}

// Production is the capacity cut by distance to water, then multiplied by funding and condition.
// For example, capacity 1000 with water two cells away at 20 percent leaves 200; full funding and
// a condition factor of 0.5 make that 100.
void cVQMPlumbingSimulator::UpdateProducer(WaterProducer& producer, float funding)
{
    int pollution = 0;
    if (!mpPollutionSimulator ||
        !mpPollutionSimulator->GetWaterValue(uint32(producer.x), uint32(producer.z), pollution))
        pollution = 0;
    // Added before the power check, so that unpowered producers count too; the caller divides by
    // the number of all producers.
    mnAverageSourcePollution = WrapAdd(mnAverageSourcePollution, uint32(pollution));
    cIVQMOccupant* building = producer.occupant;
    cIVQMLotManager* lots = WL::spLotManager;
    const cIVQMLot* lot = lots ? lots->GetOccupantLot(building) : nullptr;
    if (lot && lot->GetNeedsPower() && !lot->GetHasPower())
    {
        producer.production = 0;
        producer.efficiency = 0.0f;
        return;
    }
    uint32 water = producer.capacity;
    WaterSourceType type = 0;
    cKZPropertyHelp::GetPropertyValue(building->AsPropertyHolder(), kPropSourceType, type);
    if (type == 0)
    {
        const int32 distance = NearestWater(producer.x, producer.z, 0, int32(mnNearWaterRadius));
        // Water in the producer's own cell or a touching one gives full capacity; from distance 2
        // up to the radius only the far-water percentage remains.
        water = distance < 0   ? 0
                : distance < 2 ? producer.capacity
                               : mnFarWaterPercent * producer.capacity / 100;
    }
    else if (type == 1 && NearestWater(producer.x, producer.z, 1, int32(mnAdjacentWaterRadius)) < 0)
        water = 0;
    producer.polluted = false;
    float efficiency = funding;
    // Pollution equal to the limit does not yet stop a producer, and one without capacity is not
    // counted as polluted. The comparison is made in int64 because pollution is signed and the
    // limit is not.
    if (producer.capacity > 0 && int64(pollution) > int64(mnPollutionShutdown))
    {
        ++mnPollutedSourceCount;
        producer.polluted = true;
        efficiency = 0.0f;
    }
    cVQMResponseCurve condition;
    if (condition.SetResponseCurveData(BuildingProperty(building, kPropConditionCurve)))
        efficiency *= condition.GetOutputValue(GetPropertyFloat(building, kPropWear, 0.0f));
    // Only production reflects the distance to water. A producer with no water near it makes 0 yet
    // keeps the efficiency that funding, pollution and condition give it.
    producer.production = Truncate<uint32>(float(water) * efficiency);
    producer.efficiency = efficiency;
}

// Rings are square, so a diagonal neighbour is at distance 1, just like a direct one.
int32 cVQMPlumbingSimulator::NearestWater(int32 x, int32 z, WaterSourceType type, int32 radius) const
{
    if (type >= 2)
        return 0;
    cITRNTerrain* terrain = mpCity ? mpCity->GetTerrain() : nullptr;
    if (!terrain)
        return -1;
    // The upper bound limits the search and keeps the sums below from overflowing; a negative
    // radius becomes 0, which tests only the cell itself.
    radius = std::clamp(radius, 0, int32(kMaxCityCells));
    const int32 left = std::max(x - radius, 0), top = std::max(z - radius, 0);
    const int32 right = std::min(x + radius, int32(terrain->CellCountX()) - 1);
    const int32 bottom = std::min(z + radius, int32(terrain->CellCountZ()) - 1);
    const auto wet = [terrain](int32 cx, int32 cz) { return terrain->CellHasWater(uint32(cx), uint32(cz)); };
    // Ring by ring outward, so that the first water found is the nearest.
    for (int32 ring = 0; ring <= radius; ++ring)
        for (int32 cz = std::max(z - ring, top); cz <= std::min(z + ring, bottom); ++cz)
        {
            bool found = false;
            // The ring's top and bottom rows are scanned whole. Rows between them need only their
            // two end cells, as smaller rings have already covered the inside.
            if (cz == z - ring || cz == z + ring)
                for (int32 cx = std::max(x - ring, left); cx <= std::min(x + ring, right) && !found; ++cx)
                    found = wet(cx, cz);
            else
                found = (x - ring >= left && wet(x - ring, cz)) || (x + ring <= right && wet(x + ring, cz));
            if (found)
                return ring;
        }
    return -1;
}

// The back grid starts over with nothing but pipe marks, so water from the previous cycle cannot
// linger. The front grid is left alone and goes on answering queries.
void cVQMPlumbingSimulator::ClearBackGrid()
{
    mScan.Reset();
    for (uint32 z = 0; z < mnCellCountZ; ++z)
        for (uint32 x = 0; x < mnCellCountX; ++x)
            if (mpBackGrid->TractIsInBounds(int32(x), int32(z)))
                mpBackGrid->SetTractValue(int32(x), int32(z),
                                          (CellState(int32(x), int32(z)) & kCellPipe) ? kSupplyPipe : 0);
    for (WaterProducer& producer : mProducers)
        producer.reached = producer.shareRecorded = false;
    mpCurrentProducer = nullptr;
    mnCycleState = kStateNextNetwork;
}

void cVQMPlumbingSimulator::DoBookkeeping()
{
    // Costs are booked before any ageing, so wear added below first counts in the next cycle.
    BookProducerCosts();
    // Both counts are replaced together, since the number of unwatered buildings is their
    // difference, and before RecordHistory, which reads them.
    mnConsumerCount = mnCycleConsumerCount;
    mnWateredConsumerCount = mnCycleWateredConsumerCount;
    if (mbAgeProducers)
    {
        // The request is used up here, so ageing does not depend on how many cycles run.
        mbAgeProducers = false;
        for (WaterProducer& producer : mProducers)
            AgeWaterProducer(producer);
    }
    Post(kMsgWaterCycleDone, 0, static_cast<cIVQMPlumbingSimulator*>(this));
    mReported = mTotals;
    RecordHistory();
    VQMFlagUnservedSales(mpNeighborsSimulator, cIVQMNeighborDeal::kSellWater);
    mnCycleState = kStateRest;
    Post(kMsgCommoditySupplyChanged, kCommodityWater, nullptr);
}

// Handles two separate costs. Delivered water times unit cost is only summed into
// mnProductionCost; the monthly cost scaled by wear goes to the building's budget item.
void cVQMPlumbingSimulator::BookProducerCosts()
{
    int64 total = 0;
    for (const WaterProducer& producer : mProducers)
    {
        cIVQMOccupant* building = producer.occupant;
        cIKZPropertyHolder* holder = building->AsPropertyHolder();
        int32 delivered = 0;
        int64 baseCost = 0;
        cKZPropertyHelp::GetPropertyValue(holder, kPropDelivered, delivered);
        cKZPropertyHelp::GetPropertyValue(holder, kPropMonthlyCost, baseCost);
        const float production = float(delivered) * GetPropertyFloat(building, kPropUnitCost, 0.0f);
        cVQMResponseCurve costByWear;
        cIVQMBudgetSimulator::BudgetItem item;
        if (costByWear.SetResponseCurveData(BuildingProperty(building, kPropCostCurve)))
        {
            const auto cost = Truncate<int64>(
                costByWear.GetOutputValue(GetPropertyFloat(building, kPropWear, 0.0f)) * float(baseCost));
            cIVQMLineItem* line = GetWaterItem(building, item) && cost != item.monthlyCost
                                      ? mpBudgetSimulator->GetLineItemFromBudgetItem(item)
                                      : nullptr;
            if (line)
            {
                // The line takes only the change: a cost rising from 200 to 300 adds 100, and a
                // falling one adds a negative amount.
                line->AddToFullExpenses(cost - item.monthlyCost);
                mpBudgetSimulator->ChangeBudgetItemCost(holder, item.index, cost);
            }
        }
        // Each producer's cost is truncated before it is added, so two costs of 1.5 sum to 2.
        total = WrapAdd(total, Truncate<int64>(production));
    }
    mnProductionCost = total;
}

// Totals are narrowed to 32 bits for the history, and the spare series gets a plain 0.
void cVQMPlumbingSimulator::RecordHistory() const
{
    cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse;
    if (!history)
        return;
    const std::pair<uint32, int32> values[] = {
        {kHistoryProduction, int32(mTotals.production)},
        {kHistoryConsumption, int32(mTotals.consumption)},
        {kHistoryImport, int32(mTotals.imported)},
        {kHistoryExport, int32(mTotals.exported)},
        {kHistoryPipes, int32(mnPipesCounted)},
        {kHistorySpare, 0},
        {kHistoryWatered, mnWateredConsumerCount},
        {kHistoryUnwatered, WrapAdd(mnConsumerCount, -mnWateredConsumerCount)},
    };
    for (const auto& [series, value] : values)
        history->RecordHistoryData(series, value);
}

// Without a message server the message is dropped silently. A null object leaves both object
// fields of the message unset.
void cVQMPlumbingSimulator::Post(uint32 type, uint32 data1, cIHBUnknown* object) const
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    message->SetData1(data1);
    if (object)
    {
        message->SetVoid1(object);
        message->SetIHBUnknown(object);
    }
    server->MessagePost(message, false);
}
