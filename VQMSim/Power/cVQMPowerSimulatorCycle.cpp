// The grid cycle: one state per day or idle step, from the month slot and
// the floods to the published powered map and the statistics.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/Simulator/VQMNeighborDeals.h"

#include <algorithm>

// Spreads the recalculation of the power supply over many idle calls, each running one state of
// the cycle. The totals and plant states are cleared first, then the grids are flooded from the
// plants and their costs booked, then grids reached through purchase deals are added and the new
// map is published, and last the histories are written. The states share mTotals, the node states,
// the current month slot and the two powered maps, so their order matters. After the last state
// the cycle rests until mbDirty is set. Changes are announced through the message server.
void cVQMPowerSimulator::DoIdle(uint32)
{
    if (!mbGridActive || !mbHaveCityData)
        return;
    // Wire changes are applied before the state runs, so a flood in this same call already sees
    // them.
    if (mbPendingRect)
    {
        ResetWireBits(mPendingRect);
        UpdateWireBits(mPendingRect, nullptr);
        mbPendingRect = false;
    }
    switch (mnCycleState)
    {
    case 0:
        BeginCycle();
        break;
    case 1:
        FloodFromPlants();
        break;
    case 2:
        PublishGrid();
        break;
    case 3:
        RecordStatistics();
        break;
    default:
        // The flag is looked at only here, so a change made during a running cycle does not
        // restart it but leads to another full cycle afterwards.
        if (mbDirty)
        {
            mbDirty = false;
            mnCycleState = 0;
        }
        break;
    }
}

void cVQMPowerSimulator::AdvanceMonthSlot()
{
    // The index runs from 0 to 11 and then starts again; a negative index also becomes 0.
    // MarkPowerPlantsAsVisited and RecordStatistics index the slots with it unchecked, so it must
    // have been advanced at least once before them.
    mnMonthIndex = mnMonthIndex >= 11 || mnMonthIndex < 0 ? 0 : mnMonthIndex + 1;
    auto& slot = mMonthlyProduction[size_t(mnMonthIndex)];
    for (size_t type = 0; type < slot.size(); ++type)
    {
        // The old content leaves the annual sum before the slot is cleared. With 5000 in the sum
        // and 400 in the slot, 4600 remains until RecordStatistics adds the new figure.
        mAnnualProduction[type] = WrapSubtract(mAnnualProduction[type], slot[type]);
        slot[type] = 0;
    }
}

// Has two uses: with false it clears the visited marks for a new cycle, with true it stores
// whether each connection's cell has power at the end of one.
void cVQMPowerSimulator::ResetConnections(bool recordActivity)
{
    if (!mpNeighborsSimulator)
        return;
    cIVQMNeighborsSimulator::tConnectionList connections;
    mpNeighborsSimulator->GetConnectionsOfType(kPowerConnectionType, connections);
    for (cIVQMNeighborConnection* connection : connections)
    {
        if (!recordActivity)
        {
            connection->SetVisitedThisCycle(0);
            continue;
        }
        int x = 0, z = 0;
        ConnectionCell(*connection, x, z);
        connection->SetIsActive(IsPowered(x, z) ? 1 : 0);
    }
}

void cVQMPowerSimulator::ConnectionCell(const cIVQMNeighborConnection& connection, int& x, int& z) const
{
    // The connection's cell may lie just outside the city.
    connection.GetConnectionCell(x, z);
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires; without a
    // city z becomes 0.
    x = std::clamp(x, 0, std::max(MapSide() - 1, 0));
    z = std::clamp(z, 0, std::max((mpCity ? mpCity->CellCountZ() : 0) - 1, 0));
}

void cVQMPowerSimulator::BeginCycle()
{
    AdvanceMonthSlot();
    VQMClearDealsUsed(mpNeighborsSimulator, cIVQMNeighborDeal::kBuyPower);
    ResetConnections(false);
    mTotals = {};
    mnPoweredConsumerCount = 0;
    mnUnpoweredConsumerCount = 0;
    // State 0 means not yet reached by a flood. UpdatePowerGrid sets 1 while it works on the
    // plant's grid, and MarkPowerPlantsAsVisited sets 2 when the grid is done.
    for (PowerPlantNode& node : mPlants)
        node.state = 0;
    MapClear(mNextPoweredMap, MapSide());
    mnCycleState = 1;
    mbChangedThisCycle = false;
}

void cVQMPowerSimulator::FloodFromPlants()
{
    for (PowerPlantNode& node : mPlants)
    {
        // An earlier plant's flood has already taken in this one. Flooding again would count the
        // grid's demand twice.
        if (node.state != 0)
            continue;
        float position[3] = {};
        node.plant->GetPosition(position);
        int x = 0, z = 0;
        PositionToCell(position[0], position[2], x, z);
        if (CellInCity(x, z))
            UpdatePowerGrid(uint32(x), uint32(z));
    }
    // Costs are booked before the ageing, so they rest on the wear before this step and on plants
    // that may be demolished in it.
    BookGenerationCosts();
    if (mbAgePlants)
        AgePlants();
    mnCycleState = 2;
}

// Adds up pole upkeep and each plant's delivered power times its unit cost for the department's
// line item. The cost from the wear curve goes to the plant's own budget item instead and is not
// part of this total.
void cVQMPowerSimulator::BookGenerationCosts()
{
    int64 total = mnPoleUpkeep;
    for (const PowerPlantNode& node : mPlants)
    {
        cIVQMOccupant* plant = node.plant;
        cIKZPropertyHolder* holder = plant->AsPropertyHolder();
        int32 delivered = 0;
        cKZPropertyHelp::GetPropertyValue(holder, kPropDelivered, delivered);
        const float generation = float(delivered) * GetPropertyFloat(plant, kPropCostPerUnit, 0.0f);
        cVQMResponseCurve costCurve;
        cIVQMBudgetSimulator::BudgetItem item;
        cIKZProperty* curve = holder->GetProperty(kPropCostCurve);
        if (curve && costCurve.SetResponseCurveData(curve))
        {
            int64 monthlyCost = 0;
            cKZPropertyHelp::GetPropertyValue(holder, kPropMonthlyCost, monthlyCost);
            // The curve turns wear into a factor on the monthly cost: an output of 1.5 on a cost
            // of 200 gives 300.
            const auto cost = Truncate<int64>(
                costCurve.GetOutputValue(GetPropertyFloat(plant, kPropWear, 0.0f)) * float(monthlyCost));
            cIVQMDepartmentBudget* department = nullptr;
            // The budget is touched only when the plant has an item, its cost differs and its
            // department exists.
            if (GetGenerationItem(plant, item) && item.monthlyCost != cost &&
                (department = mpBudgetSimulator->GetDepartmentBudget(item.departmentID)))
            {
                department->SetLocalFullFunding(holder, cost, kGenerationPurpose);
                mpBudgetSimulator->ChangeBudgetItemCost(holder, item.index, cost);
            }
        }
        total = WrapAdd(total, Truncate<int64>(generation));
    }
    if (cIVQMLineItem* line = mpDepartment ? mpDepartment->GetLineItem(kGenerationLineItem) : nullptr)
        line->SetFullExpenses(total);
}

void cVQMPowerSimulator::PublishGrid()
{
    FloodFromBoughtPower();
    // After the swap mPoweredMap holds the new result and mNextPoweredMap the previous one, which
    // UpdatePoweredLots needs for its comparison.
    mNextPoweredMap.swap(mPoweredMap);
    UpdatePoweredLots();
    if (mbChangedThisCycle)
        Post(kMsgPoweredLotsChanged);
    mnCycleState = 3;
}

void cVQMPowerSimulator::FloodFromBoughtPower()
{
    if (!mpNeighborsSimulator)
        return;
    // Floods from connections that no grid has claimed yet, as long as the deal has power left.
    for (cIVQMNeighborDeal* deal : Deals(cIVQMNeighborDeal::kBuyPower))
        while (VQMDealAmountLeft(*deal) > 0)
        {
            cIVQMNeighborConnection* connection = mpNeighborsSimulator->FindUnvisitedConnection(
                kPowerConnectionType, deal->GetCityOnOtherSideOfConnection());
            if (!connection)
                break;
            // The mark is set before the tests below, so each pass uses up one connection and the
            // loop ends even when the other side is missing or inactive.
            connection->SetVisitedThisCycle(1);
            const cIVQMNeighborConnection* other =
                mpNeighborsSimulator->FindConnectionOnOtherSide(connection);
            if (!other || !other->GetIsActive())
                continue;
            int x = 0, z = 0;
            ConnectionCell(*connection, x, z);
            UpdatePowerGrid(uint32(x), uint32(z));
        }
}

void cVQMPowerSimulator::RecordStatistics()
{
    // The finished totals are copied because BeginCycle clears mTotals at the start of the next
    // cycle.
    mReported = mTotals;
    RecordHistory(kHistoryProduction, mTotals.production);
    RecordHistory(kHistoryImport, mTotals.imported);
    RecordHistory(kHistoryExport, mTotals.exported);
    // Exports are taken out because SellPower draws on the same budget from which consumption is
    // worked out.
    RecordHistory(
        kHistoryConsumption,
        Truncate<int32>(float(WrapSubtract(mTotals.consumption, mTotals.exported)) * mfOrdinanceFactor));
    RecordHistory(kHistoryDemand, Truncate<int32>(float(mTotals.demand) * mfOrdinanceFactor));
    RecordHistory(kHistorySurplus, WrapSubtract(mTotals.production, mTotals.consumption));
    VQMFlagUnservedSales(mpNeighborsSimulator, cIVQMNeighborDeal::kSellPower);
    // Consumption is the divisor, so no unit cost is recorded while it is zero.
    if (mTotals.consumption > 0 && mpBudgetSimulator && mpDepartment)
        RecordHistory(kHistoryCostPerUnit,
                      int32(mpBudgetSimulator->GetFunding(mpDepartment) / int64(mTotals.consumption)));
    // With 200 consumers of which 150 have power, this records 25. A city with no consumers
    // records 0.
    RecordHistory(
        kHistoryUnpoweredPercent,
        mnConsumerCount == 0
            ? 0
            : Truncate<int32>((1.0f - float(mnPoweredConsumerCount) / float(mnConsumerCount)) * 100.0f));
    const auto& slot = mMonthlyProduction[size_t(mnMonthIndex)];
    // Type 0 has no history series, hence the shifted index, but the annual sums below do include
    // it.
    for (size_t type = 1; type < slot.size(); ++type)
        RecordHistory(kProductionHistory[type - 1], slot[type]);
    for (size_t type = 0; type < slot.size(); ++type)
        mAnnualProduction[type] = WrapAdd(mAnnualProduction[type], slot[type]);
    mnUnpoweredConsumerCount = std::max(0, WrapSubtract(mnConsumerCount, mnPoweredConsumerCount));
    ResetConnections(true);
    mnCycleState = kCycleRest;
    Post(kMsgCommoditySupplyChanged, kCommodityPower);
}

void cVQMPowerSimulator::RecordHistory(uint32 series, int32 value) const
{
    // Without a history warehouse the value is dropped.
    if (cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse)
        history->RecordHistoryData(series, value);
}

namespace
{
cJXAutoRefCount<cJXMessage2Standard> NewPowerMessage(uint32 type)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    return message;
}

void PostPowerMessage(cJXMessage2Standard* message)
{
    if (cIHBMessageServer2* server = WL::spMS2)
        server->MessagePost(message, false);
}
} // namespace

// The object is optional. When given, it travels both as a plain pointer and as an interface.
void cVQMPowerSimulator::Post(uint32 type, uint32 data1, cIHBUnknown* object) const
{
    cJXAutoRefCount<cJXMessage2Standard> message = NewPowerMessage(type);
    message->SetData1(data1);
    if (object)
    {
        message->SetVoid1(object);
        message->SetIHBUnknown(object);
    }
    PostPowerMessage(message);
}

void cVQMPowerSimulator::PostBlockChange(const VQMRect<int>& block)
{
    // The four data fields hold the block's corner cells, and both corners belong to the block.
    cJXAutoRefCount<cJXMessage2Standard> message = NewPowerMessage(kMsgBlockPowerChanged);
    message->SetData1(uint32(block.x1));
    message->SetData2(uint32(block.z1));
    message->SetData3(uint32(block.x2));
    message->SetData4(uint32(block.z2));
    PostPowerMessage(message);
}
