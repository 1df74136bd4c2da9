// The pipe networks of a cycle: each one's search from its seed, the
// spreading of its water ring by ring, and the pipes' and connections' state.
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/WUBitmaps.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Simulator/VQMNeighborDeals.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"

#include <algorithm>

namespace
{
struct tWaterStep
{
    int32 dx;
    int32 dz;
};
constexpr tWaterStep kWaterSides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
constexpr tWaterStep kWaterDiagonals[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
// The pipe's direction bits in the order its neighbours are searched.
constexpr std::pair<uint8, tWaterStep> kPipeSteps[] = {{cVQMPlumbingSimulator::kCellLeft, {-1, 0}},
                                                       {cVQMPlumbingSimulator::kCellRight, {1, 0}},
                                                       {cVQMPlumbingSimulator::kCellUp, {0, -1}},
                                                       {cVQMPlumbingSimulator::kCellDown, {0, 1}}};
// The spreading of a big network takes several slices.
cVQMDynamicLimitTimer::History sWaterSpreadTimer;
} // namespace

// The bitmap belongs to the network searched last. It serves the pipe search, then the ring
// spreading, and also tells which neighbour connections the network touches.
bool cVQMPlumbingSimulator::Visited(int32 x, int32 z) const
{
    return Bit1_PixelTest(mVisited.data(), mnVisitedSide, x, z);
}

void cVQMPlumbingSimulator::MarkVisited(int32 x, int32 z)
{
    Bit1_PixelSet(mVisited.data(), mnVisitedSide, x, z);
}

// Each call takes one seed, collects its network and hands it to ServeNetwork, which returns to
// this state when done. When no seed is left, both scan positions are reset, because the pipe and
// lot passes that follow start from the beginning.
void cVQMPlumbingSimulator::NextNetwork()
{
    mnNetworkImport = 0;
    QueuePoint seed;
    int64 supply = 0;
    // Bought water seeds a network before the producers do.
    if (SeedFromBoughtWater(seed, supply))
        mnNetworkImport = supply;
    else if (!SeedFromProducer(seed, supply))
    {
        mScan.Reset();
        mnPipeScan = 0;
        mnCycleState = kStatePipes;
        return;
    }
    SearchPipes(seed, supply);
    // All cells the search reached form ring 0 together, so the water spreads outward from the
    // whole network at once and not from the seed alone.
    mnRingRemaining = int32(mReachedQueue.size());
    mnRing = 0;
    mbServing = false;
    mnCycleState = kStateServeNetwork;
}

bool cVQMPlumbingSimulator::SeedFromBoughtWater(QueuePoint& seed, int64& supply)
{
    if (!mpNeighborsSimulator)
        return false;
    for (cIVQMNeighborDeal* deal : VQMFindDeals(mpNeighborsSimulator, cIVQMNeighborDeal::kBuyWater))
    {
        if (VQMDealAmountLeft(*deal) <= 0)
            continue;
        cIVQMNeighborConnection* connection = mpNeighborsSimulator->FindUnvisitedConnection(
            kPipeConnectionType, deal->GetCityOnOtherSideOfConnection());
        if (!connection)
            continue;
        // Marked before the far side is checked, so a connection whose other side is absent or
        // inactive is used up for this cycle as well.
        connection->SetVisitedThisCycle(1);
        const cIVQMNeighborConnection* other = mpNeighborsSimulator->FindConnectionOnOtherSide(connection);
        if (!other || !other->GetIsActive())
            continue;
        int32 x = 0, z = 0;
        ConnectionCell(*connection, x, z);
        // Queue entries hold each coordinate in one byte, which limits them to cells 0 to 255.
        // ConnectionCell has already brought the position inside the city.
        seed = {uint8(x), uint8(z)};
        supply = VQMDealAmountLeft(*deal);
        mpCurrentProducer = nullptr;
        return true;
    }
    return false;
}

bool cVQMPlumbingSimulator::SeedFromProducer(QueuePoint& seed, int64& supply)
{
    for (WaterProducer& producer : mProducers)
    {
        if (producer.reached)
            continue;
        mpCurrentProducer = &producer;
        // Set before the search starts: VisitPipeCell adds the production of producers not yet
        // reached, and would otherwise count the seed's a second time.
        producer.reached = true;
        seed = {uint8(producer.x), uint8(producer.z)};
        supply = producer.production;
        return true;
    }
    return false;
}

// Two queues are filled in step. The search empties mSearchQueue, while mReachedQueue keeps the
// cells for SpreadWater. The bitmap is cleared here only, so it stays valid until the next network
// is searched.
void cVQMPlumbingSimulator::SearchPipes(const QueuePoint& seed, int64 supply)
{
    mSearchQueue.clear();
    mReachedQueue.clear();
    Bit1_Clear(mVisited.data(), mnVisitedSide);
    mSearchQueue.push_back(seed);
    mReachedQueue.push_back(seed);
    // The seed is marked by hand, as a neighbour leading back to it would otherwise queue it again
    // and its consumers would be served twice.
    MarkVisited(seed.x, seed.z);
    mnNetworkSupply = supply;
    mnNetworkUsed = 0;
    while (!mSearchQueue.empty())
    {
        const QueuePoint cell = mSearchQueue.front();
        mSearchQueue.pop_front();
        VisitPipeCell(cell.x, cell.z);
    }
}

void cVQMPlumbingSimulator::VisitPipeCell(int32 x, int32 z)
{
    const uint8 state = CellState(x, z);
    if (state & kCellProducerLot)
    {
        // Only a producer whose anchor the network reaches joins it.
        const auto anchored =
            std::find_if(mProducers.begin(), mProducers.end(),
                         [x, z](const WaterProducer& p) { return !p.reached && p.x == x && p.z == z; });
        if (anchored != mProducers.end())
        {
            mnNetworkSupply += anchored->production;
            anchored->reached = true;
        }
    }
    // A step needs this cell's direction bit and a pipe in the next cell; the neighbour's own bits
    // are not compared. A cell without direction bits adds nothing, so such a seed forms a network
    // of one cell.
    for (const auto& [bit, step] : kPipeSteps)
    {
        const int32 nx = x + step.dx, nz = z + step.dz;
        if (!(state & bit) || !InCity(nx, nz) || !(CellState(nx, nz) & kCellPipe) || Visited(nx, nz))
            continue;
        // Marked when queued, not when visited, so a cell next to two queued cells enters the
        // queues once.
        MarkVisited(nx, nz);
        mSearchQueue.push_back({uint8(nx), uint8(nz)});
        mReachedQueue.push_back({uint8(nx), uint8(nz)});
    }
}

// Can run over several slices. mbServing makes the opening step happen once, and the bookkeeping
// below runs only after SpreadWater reports that it has finished.
bool cVQMPlumbingSimulator::ServeNetwork(uint32 milliseconds)
{
    cVQMDynamicLimitTimer timer(float(milliseconds), sWaterSpreadTimer);
    if (!mbServing)
        BeginServing();
    if (!SpreadWater(timer))
        return false;
    // The city's consumption is booked before the sold water is added, so exports do not count as
    // consumed. The sum is needed afterwards, since imports and producers cover the sales too.
    mTotals.consumption = WrapAdd(mTotals.consumption, mnNetworkUsed);
    mnNetworkUsed += mnNetworkSold;
    if (mnNetworkImport > 0)
        BookBoughtWater();
    // What is left after the imports is the producers' part. With own production of 800, an import
    // of 300, sales of 200 and consumption of 700, the use is 900, the import covers 300, and 600
    // / 800 gives a share of 0.75.
    RecordProducerShares(mnNetworkOwn);
    mReachedQueue.clear();
    mpCurrentProducer = nullptr;
    mbServing = false;
    mnCycleState = kStateNextNetwork;
    return true;
}

void cVQMPlumbingSimulator::BeginServing()
{
    // Taken before SellWater lowers mnNetworkSupply, so that the producers' shares are later
    // measured against their full production.
    mnNetworkOwn = mnNetworkSupply - mnNetworkImport;
    mTotals.production = WrapAdd(mTotals.production, mnNetworkOwn);
    mnNetworkSold = SellWater();
    // A network with nothing to give spreads no water.
    if (mnNetworkSold <= 0 && mnNetworkSupply <= 0)
        mReachedQueue.clear();
    mbServing = true;
}

// Runs before the water spreads, so deals take their part ahead of the city's consumers. Earlier
// deals go first: with 300 in supply and 500 left on a deal, it takes all 300 and later deals find
// nothing.
int64 cVQMPlumbingSimulator::SellWater()
{
    int64 sold = 0;
    for (cIVQMNeighborDeal* deal : VQMFindDeals(mpNeighborsSimulator, cIVQMNeighborDeal::kSellWater))
    {
        const int64 take = std::min<int64>(VQMDealAmountLeft(*deal), mnNetworkSupply);
        if (take <= 0)
            continue;
        if (!IsNeighborConnectedToCurrentNetwork(deal->GetCityOnOtherSideOfConnection(), false))
        {
            deal->SetFlags(cIVQMNeighborDeal::kNoConnection, true);
            continue;
        }
        mTotals.exported = WrapAdd(mTotals.exported, take);
        mnNetworkSupply -= take;
        deal->SetAmountUsed(int32(deal->GetAmountUsed() + take));
        sold += take;
    }
    return sold;
}

void cVQMPlumbingSimulator::BookBoughtWater()
{
    // The visited cells now include those the water spread over: a
    // connection among them counts as connected.
    for (cIVQMNeighborDeal* deal : VQMFindDeals(mpNeighborsSimulator, cIVQMNeighborDeal::kBuyWater))
    {
        const int64 take = std::min<int64>(mnNetworkUsed, VQMDealAmountLeft(*deal));
        if (take <= 0 || !IsNeighborConnectedToCurrentNetwork(deal->GetCityOnOtherSideOfConnection(), false))
            continue;
        mTotals.imported = WrapAdd(mTotals.imported, take);
        // Each deal lowers the amount still to be covered, so a second deal is booked only for
        // what the first left over.
        mnNetworkUsed -= take;
        deal->SetAmountUsed(int32(deal->GetAmountUsed() + take));
    }
}

// A neighbour counts as connected when the cell of at least one of its pipe connections is marked
// in the current bitmap. The answer therefore depends on when it is asked: during SellWater only
// the searched pipe cells are marked.
bool cVQMPlumbingSimulator::IsNeighborConnectedToCurrentNetwork(cIVQMRegionalCity* city, bool markVisited)
{
    if (!mpNeighborsSimulator)
        return false;
    cIVQMNeighborsSimulator::tConnectionList connections;
    mpNeighborsSimulator->GetConnectionsOfTypeToCity(kPipeConnectionType, city, connections);
    for (cIVQMNeighborConnection* connection : connections)
    {
        int32 x = 0, z = 0;
        ConnectionCell(*connection, x, z);
        if (!InCity(x, z) || !Visited(x, z))
            continue;
        if (markVisited)
            connection->SetVisitedThisCycle(1);
        return true;
    }
    return false;
}

void cVQMPlumbingSimulator::ConnectionCell(const cIVQMNeighborConnection& connection, int32& x,
                                           int32& z) const
{
    // The connection's cell may lie just outside the city.
    connection.GetConnectionCell(x, z);
    // In a city 128 cells wide, x = 128 becomes 127 and x = -1 becomes 0. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp does not allow.
    x = std::clamp(x, 0, std::max(int32(mnCellCountX) - 1, 0));
    z = std::clamp(z, 0, std::max(int32(mnCellCountZ) - 1, 0));
}

// Returns true when the spreading has ended and false when only the time slice has. The queue, the
// ring counters and the amounts are members, so the next call goes on with the next cell.
bool cVQMPlumbingSimulator::SpreadWater(cVQMDynamicLimitTimer& timer)
{
    while (!mReachedQueue.empty())
    {
        if (mnRingRemaining <= 0)
        {
            // When the current ring is used up, the queue holds exactly the cells added while it
            // was served, which are the next ring. With mnSpillRings at 3, rings 0, 1 and 2 are
            // served and reaching 3 ends the loop.
            mnRingRemaining = int32(mReachedQueue.size());
            if (int64(++mnRing) >= int64(mnSpillRings))
                return true;
        }
        --mnRingRemaining;
        const QueuePoint cell = mReachedQueue.front();
        mReachedQueue.pop_front();
        if (CellState(cell.x, cell.z) & kCellConsumer)
        {
            const auto need = Truncate<int32>(float(BuildingConsumption(cell.x, cell.z)) * mfOrdinanceFactor);
            // The first consumer that cannot be served ends the spreading.
            if (mnNetworkUsed + need > mnNetworkSupply)
            {
                // The rest is booked as used although this cell stays dry. With a supply of 100,
                // 90 used and a need of 15, the use becomes 100 and the producers count as fully
                // drawn on.
                mnNetworkUsed = mnNetworkSupply;
                return true;
            }
            mnNetworkUsed += need;
        }
        // The bit is added to the cell's value, so marks already in the back grid are kept.
        mpBackGrid->SetTractValue(cell.x, cell.z,
                                  uint8(mpBackGrid->GetTractValue(cell.x, cell.z) | kSupplyWatered));
        TakeRingNeighbours(cell.x, cell.z);
        if (timer.IsExpired())
            return false;
    }
    return true;
}

void cVQMPlumbingSimulator::TakeRingNeighbours(int32 x, int32 z)
{
    const auto take = [this, x, z](const tWaterStep& step)
    {
        const int32 nx = x + step.dx, nz = z + step.dz;
        if (!InCity(nx, nz) || Visited(nx, nz))
            return;
        // Marking at once keeps a cell that borders several cells of the ring from being queued
        // and charged more than once. No pipe is required here, unlike in the search.
        MarkVisited(nx, nz);
        mReachedQueue.push_back({uint8(nx), uint8(nz)});
    };
    for (const tWaterStep& step : kWaterSides)
        take(step);
    // The first rings grow in eight directions, the later ones in four.
    if (int64(mnRing) < int64(mnSpillRings / 2))
        for (const tWaterStep& step : kWaterDiagonals)
            take(step);
}

void cVQMPlumbingSimulator::RecordProducerShares(int64 own)
{
    const float share = own > 0 ? float(double(mnNetworkUsed) / double(own)) : 0.0f;
    for (WaterProducer& producer : mProducers)
    {
        // The reached flag remains set on producers of networks served earlier, so shareRecorded
        // is what protects their delivered amounts from this network's share.
        if (!producer.reached || producer.shareRecorded)
            continue;
        // A production of 400 at a share of 0.75 stores 300, which AgeWaterProducer later reads to
        // work out the load.
        const auto delivered = Truncate<uint32>(float(producer.production) * share);
        cKZPropertyHelp::SetPropertyValue(producer.occupant->AsPropertyHolder(), kPropDelivered,
                                          int32(delivered));
        producer.shareRecorded = true;
    }
}

bool cVQMPlumbingSimulator::UpdatePipesAndConnections(cVQMDynamicLimitTimer& timer)
{
    // An index of 0 marks the start of a pass, so the counters are cleared there and not when a
    // later slice resumes.
    if (mnPipeScan == 0)
        mnPipesCounted = mnPipesCountedSpare = 0;
    while (mnPipeScan < mPipes.size())
    {
        // The index moves on before the timer is read, so a pipe finished at the end of a slice is
        // not counted again in the next.
        cIVQMPipeOccupant* pipe = mPipes[mnPipeScan++];
        uint32 x = 0, z = 0;
        pipe->AsNetworkOccupant()->GetOccupiedCell(x, z);
        const bool inCity = InCity(int32(x), int32(z));
        pipe->SetWateredState(inCity && (mpBackGrid->GetTractValue(int32(x), int32(z)) & kSupplyWatered));
        ++mnPipesCounted;
        if (timer.IsExpired())
            return false;
    }
    mnPipeScan = 0;
    ForEachPipeConnection(
        [this](cIVQMNeighborConnection& connection)
        {
            // A connection is active only while its cell is watered. This runs after all networks
            // are served, when the back grid's watered bits are final for the cycle.
            int32 x = 0, z = 0;
            ConnectionCell(connection, x, z);
            const bool wet = InCity(x, z) && (mpBackGrid->GetTractValue(x, z) & kSupplyWatered);
            connection.SetIsActive(wet ? 1 : 0);
        });
    mnCycleState = kStateLots;
    return true;
}
