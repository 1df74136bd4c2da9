// One grid: its flood from a cell, its supply and the sharing of its power
// among its blocks, and the publication of the blocks whose power changed.
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/WUBitmaps.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/Simulator/VQMNeighborDeals.h"

#include <algorithm>
#include <numeric>

// Works out one connected grid at a time and later publishes what changed. UpdatePowerGrid floods
// the wires from a cell, adds up the plants and purchases that touch the flood, serves sales and
// then the city's blocks, and charges the power used to purchases first and to the plants after
// that. The flood map belongs to the current grid alone, while mNextPoweredMap, the totals and the
// deal amounts build up over all grids of a cycle. UpdatePoweredLots runs after the maps have been
// swapped.
VQMRect<int> cVQMPowerSimulator::BlockRect(int blockX, int blockZ) const
{
    const int x = blockX * kBlockSide, z = blockZ * kBlockSide;
    // Both corners are inclusive, hence the minus one. With a block side of 4, for example, block
    // (2, 1) would cover x 8 to 11 and z 4 to 7.
    return {x, z, x + kBlockSide - 1, z + kBlockSide - 1};
}

bool cVQMPowerSimulator::PlantCells(cIVQMOccupant* plant, VQMRect<int>& cells) const
{
    float min[3] = {}, max[3] = {};
    plant->GetBoundingBox(min, max);
    PositionToCell(min[0], min[2], cells.x1, cells.z1);
    PositionToCell(max[0], max[2], cells.x2, cells.z2);
    // A box reaching past the city counts with the cells inside it.
    const int32 lastX = MapSide() - 1, lastZ = (mpCity ? mpCity->CellCountZ() : 0) - 1;
    // A box wholly outside is refused here; clamping it would place the plant on edge cells it
    // does not touch.
    if (cells.x2 < 0 || cells.z2 < 0 || cells.x1 > lastX || cells.z1 > lastZ)
        return false;
    cells = {std::max(cells.x1, 0), std::max(cells.z1, 0), std::min(cells.x2, lastX),
             std::min(cells.z2, lastZ)};
    return true;
}

void cVQMPowerSimulator::UpdatePowerGrid(uint32 x, uint32 z)
{
    const int side = MapSide();
    if (!CellInCity(int(x), int(z)))
        return;
    // The flood map is shared by the helpers below, which take it as the current grid, so it
    // starts again from the one given cell.
    MapClear(mFloodMap, side);
    MapSetRect(mFloodMap, side, {int(x), int(z), int(x), int(z)});
    int first = int(z), end = int(z) + 1;
    // The growth also narrows the rows to look at, and ServeBlocks is given only the block rows
    // between them.
    MapGrow(mFloodMap, mWireMap, side, kMaxFloodPasses, first, end);
    if (first > end)
        first = int(z), end = int(z) + 1;
    end = std::min(end, mpCity->CellCountZ() - 1);

    int32 supply = 0;
    for (PowerPlantNode& node : mPlants)
    {
        VQMRect<int> cells;
        // One cell of the plant on the flood is enough to join the grid. A state other than 0
        // means its output has already been counted.
        if (node.state != 0 || !PlantCells(node.plant, cells) || !MapRectTestAny(mFloodMap, side, cells))
            continue;
        supply = WrapAdd(supply, GetCurrentPowerProduced(node.plant));
        node.state = 1;
    }
    mTotals.production = WrapAdd(mTotals.production, supply);
    const int32 available = WrapAdd(BoughtPowerAvailable(), Truncate<int32>(float(supply) * kSupplyMargin));
    // The ordinance factor is applied by stretching the budget instead of shrinking each demand.
    // With 600 available and a factor of 0.5 the budget is 1200.
    int32 budget = Truncate<int32>(float(available) / mfOrdinanceFactor);
    // Neighbours that buy are served before the city's own consumers.
    SellPower(budget);
    const bool served =
        ServeBlocks(first / kBlockSide, std::max(end / kBlockSide, first / kBlockSide), budget);
    // What is left is scaled back before it is subtracted: of that 1200, a demand of 800 leaves
    // 400, worth 200, so 400 of the 600 were used. If any block went unserved, all available power
    // counts as used.
    int32 used = WrapSubtract(available, Truncate<int32>(float(served ? budget : 0) * mfOrdinanceFactor));
    mTotals.consumption = WrapAdd(mTotals.consumption, used);
    used = BookBoughtPower(used);
    // The larger number as divisor keeps the plants' share from going above 1.
    MarkPowerPlantsAsVisited(used, std::max(supply, used));
}

cIVQMNeighborsSimulator::tDealList cVQMPowerSimulator::Deals(uint32 type) const
{
    return VQMFindDeals(mpNeighborsSimulator, type);
}

// Offers the full rest of every purchase deal that reaches this grid. It also marks the connection
// found as visited, so FloodFromBoughtPower does not start from it again.
int32 cVQMPowerSimulator::BoughtPowerAvailable()
{
    int32 bought = 0;
    for (cIVQMNeighborDeal* deal : Deals(cIVQMNeighborDeal::kBuyPower))
        if (VQMDealAmountLeft(*deal) > 0 &&
            IsNeighborConnectedToCurrentGrid(deal->GetCityOnOtherSideOfConnection(), true, false))
            bought = WrapAdd(bought, VQMDealAmountLeft(*deal));
    return bought;
}

void cVQMPowerSimulator::SellPower(int32& budget)
{
    for (cIVQMNeighborDeal* deal : Deals(cIVQMNeighborDeal::kSellPower))
    {
        const int32 left = VQMDealAmountLeft(*deal);
        // While budget is left the connection's cell is lit.
        if (left <= 0 ||
            !IsNeighborConnectedToCurrentGrid(deal->GetCityOnOtherSideOfConnection(), false, budget != 0))
            continue;
        const int32 give = std::min(left, budget);
        // The deal reaches this grid but the budget is used up, so it is flagged and nothing is
        // booked.
        if (give <= 0)
        {
            deal->SetFlags(cIVQMNeighborDeal::kOverCapacity, true);
            continue;
        }
        mTotals.exported = WrapAdd(mTotals.exported, give);
        deal->SetAmountUsed(deal->GetAmountUsed() + give);
        budget -= give;
    }
}

// Takes the used power from the purchase deals in turn and returns what the plants must cover.
// With 400 used and 100 left in a single deal, 100 is imported and 300 returned. The raised amount
// used leaves less of the deal for later grids.
int32 cVQMPowerSimulator::BookBoughtPower(int32 used)
{
    for (cIVQMNeighborDeal* deal : Deals(cIVQMNeighborDeal::kBuyPower))
    {
        const int32 left = VQMDealAmountLeft(*deal);
        if (left <= 0 ||
            !IsNeighborConnectedToCurrentGrid(deal->GetCityOnOtherSideOfConnection(), false, false))
            continue;
        const int32 take = std::min(left, used);
        mTotals.imported = WrapAdd(mTotals.imported, take);
        deal->SetAmountUsed(deal->GetAmountUsed() + take);
        used -= take;
    }
    return used;
}

// Stops at the first connection to that city lying on the flood, so only this one is marked or
// lit.
bool cVQMPowerSimulator::IsNeighborConnectedToCurrentGrid(cIVQMRegionalCity* city, bool markVisited,
                                                          bool setPowered)
{
    if (!mpNeighborsSimulator)
        return false;
    cIVQMNeighborsSimulator::tConnectionList connections;
    mpNeighborsSimulator->GetConnectionsOfTypeToCity(kPowerConnectionType, city, connections);
    const int side = MapSide();
    for (cIVQMNeighborConnection* connection : connections)
    {
        int x = 0, z = 0;
        ConnectionCell(*connection, x, z);
        if (!CellInCity(x, z) || !MapTest(mFloodMap, side, x, z))
            continue;
        if (markVisited)
            connection->SetVisitedThisCycle(1);
        if (setPowered)
            MapSetRect(mNextPoweredMap, side, {x, z, x, z});
        return true;
    }
    return false;
}

// Serves whole blocks or none, and returns false if any block on the grid went without. A budget
// of 100 against demands of 60, 50 and 30, in that order, lights the first and third and leaves
// 10.
bool cVQMPowerSimulator::ServeBlocks(int firstRow, int lastRow, int32& budget)
{
    const int side = MapSide();
    const int lastColumn = std::max(side / kBlockSide - 1, 0);
    std::vector<std::pair<int, int>> blocks;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = 0; column <= lastColumn; ++column)
            blocks.emplace_back(column, row);
    // The random order keeps a shortage from always falling on the same blocks.
    std::shuffle(blocks.begin(), blocks.end(), mRandom);
    bool served = true;
    for (const auto& [column, row] : blocks)
    {
        const VQMRect<int> block = BlockRect(column, row);
        if (!MapRectTestAny(mFloodMap, side, block))
            continue;
        int32 demand = 0, consumers = 0;
        BlockDemand(block, demand, consumers);
        mTotals.demand = WrapAdd(mTotals.demand, demand);
        // A budget of zero lights nothing, not even a block whose demand is zero.
        if (budget > 0 && budget >= demand)
        {
            // Only the flooded cells of the block are added, so cells lit by another grid in the
            // same block stay lit.
            MapRectOr(mNextPoweredMap, mFloodMap, side, block);
            mnPoweredConsumerCount = WrapAdd(mnPoweredConsumerCount, consumers);
            budget -= demand;
        }
        else
            served = false;
    }
    return served;
}

// Adds to demand and consumers without clearing them, so the caller passes zeros. Only flooded
// cells with a positive consumption count.
void cVQMPowerSimulator::BlockDemand(const VQMRect<int>& block, int32& demand, int32& consumers) const
{
    const int side = MapSide();
    // The loop reads the map through its raw data, so the size has to be checked beforehand.
    if (!mpCity || !MapFits(mFloodMap, side))
        return;
    // The city's and the consumption map's bounds are taken once a block,
    // not once a cell: a big city's grid has tens of thousands of cells.
    const int lastX = std::min({block.x2, mpCity->CellCountX() - 1, int(mConsumption.size()) - 1});
    const int lastZ = std::min(block.z2, mpCity->CellCountZ() - 1);
    for (int x = std::max(block.x1, 0); x <= lastX; ++x)
    {
        const std::vector<int16>& column = mConsumption[size_t(x)];
        // Columns may differ in length, so each one sets its own limit.
        const int columnLastZ = std::min(lastZ, int(column.size()) - 1);
        for (int z = std::max(block.z1, 0); z <= columnLastZ; ++z)
            if (column[size_t(z)] > 0 && Bit1_PixelTest(mFloodMap.data(), side, x, z))
            {
                demand += column[size_t(z)];
                ++consumers;
            }
    }
}

void cVQMPowerSimulator::MarkPowerPlantsAsVisited(int32 used, int32 divisor)
{
    // Each plant of the grid delivers the same share of its output: 250 used of 500 is 0.5, and a
    // plant producing 200 delivers 100.
    float share = 0.0f;
    if (mTotals.production > 0)
        share = divisor == 0 ? 1.0f : float(used) / float(divisor);
    auto& slot = mMonthlyProduction[size_t(mnMonthIndex)];
    for (PowerPlantNode& node : mPlants)
    {
        if (node.state != 1)
            continue;
        const auto delivered = Truncate<int32>(float(GetCurrentPowerProduced(node.plant)) * share);
        // AgePowerPlant and BookGenerationCosts read this property later in the cycle for the load
        // and the cost.
        cKZPropertyHelp::SetPropertyValue(node.plant->AsPropertyHolder(), kPropDelivered, delivered);
        // A negative type keeps the plant out of the monthly slots, but its delivered amount is
        // still stored.
        if (const int32 type = CountPlantType(node.plant); type >= 0)
            slot[size_t(type)] = WrapAdd(slot[size_t(type)], delivered);
        node.state = 2;
    }
}

void cVQMPowerSimulator::UpdatePoweredLots()
{
    // The previous result, XORed with the new one, marks the changed cells.
    MapXor(mNextPoweredMap, mPoweredMap, MapSide());
    const int side = MapSide();
    const int lastBlock = std::max(side / kBlockSide - 1, 0);
    for (int row = 0; row <= lastBlock; ++row)
        for (int column = 0; column <= lastBlock; ++column)
        {
            const VQMRect<int> block = BlockRect(column, row);
            // Blocks without a changed cell are skipped, so they cause no writes and no message.
            if (!MapRectTestAny(mNextPoweredMap, side, block))
                continue;
            for (int x = block.x1; x <= block.x2; ++x)
                for (int z = block.z1; z <= block.z2; ++z)
                    if (CellInCity(x, z) && MapTest(mNextPoweredMap, side, x, z))
                        WriteSupplyValues({x, z, x, z});
            // Sent once per changed block, after the supply values of all its changed cells have
            // been written.
            PostBlockChange(block);
            mbChangedThisCycle = true;
        }
}
