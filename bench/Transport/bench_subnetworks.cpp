/*
 * Numbers the connected road edges of a street grid with the simulator and with a plain
 * queue-based fill, and times both. cBenchStreetGrid writes the connection masks into the
 * simulator; cPlainFill copies them into flat arrays and floods them from seeds taken in a fixed
 * order. A flood state is a cell together with the edge it is entered by, so one cell can carry up
 * to four numbers. After timing the simulator, its numbers are compared with those of the plain
 * fill, and any difference is reported as an error.
 */
#include "VQM000App/tests/City/TrafficMapsWorld.h"
#include "VQMLib/Utility/VQMRouteEdges.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <bit>
#include <queue>
#include <vector>

namespace bench_subnetworks
{
// Numbering the road subnetworks of a 256 x 256 city laid out as a street
// grid (a street every fourth row and column, four-way junctions where they
// cross): the simulator's UpdateSubnetworks, a depth-first flood over its
// linked cell records, against a plain breadth-first fill over flat arrays of
// the same connection masks, seeded in the same order.
namespace
{
constexpr int kCells = 256;
constexpr uint8 kStreet = 3;
constexpr uint8 kCar = cIVQMTrafficSimulator::kTravelTypeCar;
constexpr int kRoad = cIVQMTrafficSimulator::kTransitNetworkRoad;

// Four bits per entry edge, one for each exit: Bit(0, 2) is 4 and Bit(2, 0) is 256, so the two
// directions are separate connections.
uint16 Bit(int entry, int exit)
{
    return uint16(1u << (4 * entry + exit));
}

struct cBenchStreetGrid
{
    cBenchStreetGrid() : world(kCells, kCells), sim(*world.mpSim)
    {
        for (int x = 0; x < kCells; ++x)
            for (int z = 0; z < kCells; ++z)
                if (const uint16 mask = StreetMask(x, z))
                {
                    // The population count is of directed connections: 2 on a straight street, 12
                    // at a crossing.
                    world.Network(kRoad, x, z, kStreet, 400.0f, uint8(std::popcount(mask)));
                    sim.mpPathNodeInfo[(x << 8) | z].mConnections[kCar] = mask;
                }
    }
    // Streets along x open edges 0 and 2, along z edges 1 and 3.
    static uint16 StreetMask(int x, int z)
    {
        // Indexed by edge % 2. Cell (1, 0) opens only edges 0 and 2 and gets 4 + 256 = 260; a cell
        // off the streets gets 0, which the constructor skips. Streets keep their outward edges at
        // the city border.
        const bool open[2] = {z % 4 == 0, x % 4 == 0};
        uint16 mask = 0;
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b)
                if (a != b && open[a % 2] && open[b % 2])
                    mask |= Bit(a, b);
        return mask;
    }

    // Must stay declared before sim, which is bound to the simulator inside it.
    cTrafficMapsWorld world;
    cTrafficMapsSimulator& sim;
};

// The same numbering as flat arrays and a queue: numbers per cell edge.
class cPlainFill
{
public:
    // Takes a copy, so the grid must be complete by now; later changes in the simulator are not
    // seen.
    explicit cPlainFill(const cTrafficMapsSimulator& sim)
        : mMasks(kCells * kCells), mCounts(kCells * kCells), mRoads(kCells * kCells),
          mNumbers(kCells * kCells * 4), mVisited(kCells * kCells * 4)
    {
        for (int x = 0; x < kCells; ++x)
            for (int z = 0; z < kCells; ++z)
                if (const cVQMTrafficSimulator::NetworkInfo* info = sim.GetNetworkInfo(kRoad, x, z))
                {
                    const size_t cell = Cell(x, z);
                    mRoads[cell] = 1;
                    mCounts[cell] = info->mConnectionCount;
                    mMasks[cell] = sim.mpPathNodeInfo[(x << 8) | z].mConnections[kCar];
                }
    }
    void Fill()
    {
        // Both arrays must be cleared: Seed passes over numbered edges, and because numbers
        // restart at 1, old visit marks would block the new flood.
        std::fill(mNumbers.begin(), mNumbers.end(), uint16(0));
        std::fill(mVisited.begin(), mVisited.end(), uint16(0));
        mNext = 1;
        // The sweep order decides which network gets which number. SameNumbers compares the values
        // themselves, so changing this order would make equal networks look different.
        for (int x = 0; x < kCells; ++x)
            for (int z = 0; z < kCells; ++z)
                for (int edge = 0; edge < 2; ++edge)
                    Seed(x, z, edge);
        for (int x = kCells - 1; x >= 0; --x)
            for (int z = kCells - 1; z >= 0; --z)
                for (int edge = 2; edge < 4; ++edge)
                    Seed(x, z, edge);
    }
    uint16 Number(int x, int z, int edge) const { return mNumbers[Cell(x, z) * 4 + size_t(edge)]; }

private:
    static size_t Cell(int x, int z) { return size_t(x) * kCells + size_t(z); }
    void Seed(int x, int z, int edge)
    {
        const size_t cell = Cell(x, z);
        // Crossings, with more than two connections, never start a network; they are numbered when
        // a flood reaches them from a street.
        if (!mRoads[cell] || mCounts[cell] > 2 || mNumbers[cell * 4 + size_t(edge)] != 0)
            return;
        bool counted = false;
        Visit(cell * 4 + size_t(edge));
        while (!mQueue.empty())
        {
            const size_t state = mQueue.front();
            mQueue.pop();
            counted |= Expand(state);
        }
        // A number is used up only if some state had an exit. Edge 1 of cell (1, 0) has none, so
        // it stays 0 and the next seed tries the same number.
        if (counted)
            ++mNext;
    }
    void Visit(size_t state)
    {
        // The number is written only when a state is expanded, so mVisited is what keeps a waiting
        // state from being queued twice.
        if (mNumbers[state] == 0 && mVisited[state] != mNext)
        {
            mVisited[state] = mNext;
            mQueue.push(state);
        }
    }
    // Follows each exit open to this entry and returns whether there was one. State 1024 is cell
    // 256, edge 0, that is (1, 0) entered by edge 0; its exit 2 leads to the neighbour's opposite
    // edge.
    bool Expand(size_t state)
    {
        const size_t cell = state / 4;
        const int entry = int(state % 4);
        const int x = int(cell / kCells);
        const int z = int(cell % kCells);
        const uint16 mask = mMasks[cell];
        bool counted = false;
        for (int exit = 0; exit < 4; ++exit)
        {
            if (!(mask & Bit(entry, exit)))
                continue;
            counted = true;
            mNumbers[state] = mNext;
            const int nx = x + kDX[exit];
            const int nz = z + kDZ[exit];
            // An exit off the map has no neighbour to index. The flood turns round instead, if the
            // way back is open, so both directions of a street ending at the border share a
            // number.
            if (nx < 0 || nz < 0 || nx >= kCells || nz >= kCells)
            {
                if (mask & Bit(exit, entry))
                    Visit(cell * 4 + size_t(exit));
            }
            else if (mRoads[Cell(nx, nz)])
                Visit(Cell(nx, nz) * 4 + VQMOppositeEdge(uint8(exit)));
        }
        return counted;
    }

    std::vector<uint16> mMasks;
    std::vector<uint8> mCounts;
    std::vector<uint8> mRoads;
    std::vector<uint16> mNumbers;
    std::vector<uint16> mVisited;
    std::queue<size_t> mQueue;
    // Starts at 1 because 0 marks an edge without a number.
    uint16 mNext = 1;
};

bool SameNumbers(const cTrafficMapsSimulator& sim, const cPlainFill& plain)
{
    for (int x = 0; x < kCells; ++x)
        for (int z = 0; z < kCells; ++z)
            if (const cVQMTrafficSimulator::NetworkInfo* info = sim.GetNetworkInfo(kRoad, x, z))
                for (int edge = 0; edge < 4; ++edge)
                    if (info->mSubnetworks[edge] != plain.Number(x, z, edge))
                        return false;
    return true;
}

void BM_UpdateSubnetworksOnStreetGrid(benchmark::State& state)
{
    cBenchStreetGrid grid;
    for (auto _ : state)
        grid.sim.UpdateSubnetworks();
    // The check follows the timed loop, so neither the copy nor the plain fill is measured; it
    // covers the result of the last update.
    cPlainFill plain(grid.sim);
    plain.Fill();
    if (!SameNumbers(grid.sim, plain))
        state.SkipWithError("the flood and the plain fill disagree");
}
QM_BENCHMARK(BM_UpdateSubnetworksOnStreetGrid)->Unit(benchmark::kMillisecond);

void BM_PlainBreadthFirstFillOnStreetGrid(benchmark::State& state)
{
    cBenchStreetGrid grid;
    cPlainFill plain(grid.sim);
    for (auto _ : state)
    {
        plain.Fill();
        benchmark::DoNotOptimize(plain.Number(1, 0, 0));
    }
}
QM_BENCHMARK(BM_PlainBreadthFirstFillOnStreetGrid)->Unit(benchmark::kMillisecond);

QM_BENCH_RATIO("BM_UpdateSubnetworksOnStreetGrid", "BM_PlainBreadthFirstFillOnStreetGrid");
} // namespace
} // namespace bench_subnetworks
