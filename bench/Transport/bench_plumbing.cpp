/*
 * Builds a piped city around a water simulator and times its cycles, whole and in slices, beside a
 * bare sum over its cell states. The constructor of cPlumbingBenchCity installs the cell-indexed
 * occupant and lot stores first, then creates the simulator, lays pipes and inserts producers and
 * consumers. RunCycle marks the simulator dirty and calls DoIdle until it rests, timing each call
 * by the state it began in. The sliced benchmark reports an error when the longest slice passes
 * its limit.
 */
#include "VQMSim/tests/Water/WaterFixture.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

namespace bench_plumbing
{
// One full water cycle of a 256 x 256 city with a road every 8 cells and a
// pipe under every road cell, 16 producers and 20,000 consumers, against a
// plain pass over its 64 KB cell-state array, the floor of any pass that
// looks at every cell; and the longest 5 ms slice of the time-sliced states.
namespace
{
constexpr int kCells = 256;
constexpr int kRoadSpacing = 8;
constexpr int kProducers = 16;
constexpr int kConsumers = 20000;
constexpr uint32 kSliceMilliseconds = 5;

// Occupants filed by cell, so that a query of one cell costs what it holds.
class cCellOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    cCellOccupants() : mCells(size_t(kCells) * kCells) {}
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return false; }
    // Both corners are inclusive and clamped to the city, so a range reaching outside is cut, not
    // refused. Matches are appended to the list, and an occupant filed in several cells is added
    // once for each of them in range: a 2 x 2 producer queried over its whole lot comes up four
    // times.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         uint32 type, uint32) override
    {
        for (int z = std::max(min[1], 0); z <= std::min(max[1], kCells - 1); ++z)
            for (int x = std::max(min[0], 0); x <= std::min(max[0], kCells - 1); ++x)
                for (cIVQMOccupant* occupant : mCells[size_t(x) + size_t(z) * kCells])
                    if (occupant->GetType() == type)
                        list.push_back(occupant);
        return true;
    }
    void File(cIVQMOccupant* occupant, const VQMRect<int>& cells)
    {
        for (int z = cells.z1; z <= cells.z2; ++z)
            for (int x = cells.x1; x <= cells.x2; ++x)
                mCells[size_t(x) + size_t(z) * kCells].push_back(occupant);
    }
    std::vector<std::vector<cIVQMOccupant*>> mCells;
};

class cCellLots : public cUncounted<cNullVQMLotManager>
{
public:
    cCellLots() : mCells(size_t(kCells) * kCells) {}
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        // The bounds test must come first: x = -1 with z = 1 would otherwise index 255, the last
        // cell of the row before.
        return x >= 0 && z >= 0 && x < kCells && z < kCells ? mCells[size_t(x) + size_t(z) * kCells]
                                                            : nullptr;
    }
    cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) override
    {
        const auto found = mOwners.find(occupant);
        return found == mOwners.end() ? nullptr : found->second;
    }
    // Files the lot under its occupant and under each cell it covers; a later lot on the same cell
    // replaces the earlier one there.
    void File(cIVQMOccupant* occupant, cWaterLot* lot)
    {
        mOwners[occupant] = lot;
        for (int z = lot->mCells.z1; z <= lot->mCells.z2; ++z)
            for (int x = lot->mCells.x1; x <= lot->mCells.x2; ++x)
                mCells[size_t(x) + size_t(z) * kCells] = lot;
    }
    std::vector<cIVQMLot*> mCells;
    std::unordered_map<cIVQMOccupant*, cIVQMLot*> mOwners;
};

class cPlumbingBenchCity : public cWaterWorld
{
public:
    cPlumbingBenchCity()
    {
        mCells = kCells;
        EnterWater(&mServer);
        // The stores are in place before the simulator is created and initialised, and before
        // anything is inserted into it.
        WL::spOccupantManager = &mCellOccupants;
        WL::spLotManager = &mCellLots;
        mSimulator = NewWaterSimulator();
        mSimulator->Init();
        mSimulator->MakeGrids(kCells);
        LayPipes();
        for (int i = 0; i < kProducers; ++i)
        {
            // Its position cell, the lot's far corner, is a road crossing with
            // a pipe.
            const int x = (i % 4) * 64 + kRoadSpacing, z = (i / 4) * 64 + kRoadSpacing;
            cWaterBuilding& producer = Add(x - 1, z - 1, x, z);
            producer.Set(cVQMPlumbingSimulator::kPropCapacity, uint32(50000));
            producer.Set(cVQMPlumbingSimulator::kPropSourceType, uint8(2));
            mSimulator->DoOccupantInserted(&producer);
        }
        // Only a placed consumer advances the count, so the loop needs enough free cells: 224 x
        // 224 lie off the roads, well above 20,000.
        for (int i = 0, placed = 0; placed < kConsumers; ++i)
        {
            // A fixed scatter, so each run gets the same city: i = 0 falls on a road and is
            // skipped, i = 1 gives (239, 153). The 64-bit product is needed because x is a
            // multiple of 8 at every eighth i, which takes i beyond 22,000, where i * 104729 no
            // longer fits 32 signed bits.
            const int x = int((int64(i) * 7919) % kCells), z = int((int64(i) * 104729 / kCells) % kCells);
            if (x % kRoadSpacing == 0 || z % kRoadSpacing == 0 || mCellLots.GetLot(x, z, false))
                continue;
            cWaterBuilding& consumer = Add(x, z, x, z);
            consumer.Set(cVQMPlumbingSimulator::kPropConsumption, int32(10 + i % 20));
            mSimulator->DoOccupantInserted(&consumer);
            ++placed;
        }
        mSimulator->mbActive = true;
    }
    ~cPlumbingBenchCity()
    {
        // The simulator is dropped while the pipes, buildings, lots and stores still exist, since
        // members are destroyed only after this body.
        cWaterWorld::Drop(mSimulator);
        LeaveWater();
    }
    void LayPipes()
    {
        for (int z = 0; z < kCells; ++z)
            for (int x = 0; x < kCells; ++x)
            {
                const bool alongX = z % kRoadSpacing == 0, alongZ = x % kRoadSpacing == 0;
                if (!alongX && !alongZ)
                    continue;
                // Bits 1, 2, 4 and 8 open the edges towards lower x, lower z, higher x and higher
                // z, and none leads out of the city. An inner crossing gets 15, the corner (0, 0)
                // gets 4 + 8 = 12, and cell (8, 3), on a road along z, gets 2 + 8 = 10.
                const uint32 edges = (alongX ? (x > 0 ? 1u : 0u) | (x < kCells - 1 ? 4u : 0u) : 0u) |
                                     (alongZ ? (z > 0 ? 2u : 0u) | (z < kCells - 1 ? 8u : 0u) : 0u);
                mPipes.push_back(std::make_unique<cTestPipe>(x, z, edges));
                mSimulator->DoOccupantInserted(mPipes.back().get());
            }
    }
    cWaterBuilding& Add(int x1, int z1, int x2, int z2)
    {
        // Buildings are held by pointer, so the returned reference and the pointers filed in the
        // stores stay valid when the vector grows.
        mBuildings.push_back(std::make_unique<cWaterBuilding>(x1, z1, x2, z2));
        mLotsMade.push_back(std::make_unique<cWaterLot>(VQMRect<int>{x1, z1, x2, z2}, false));
        mCellOccupants.File(mBuildings.back().get(), {x1, z1, x2, z2});
        mCellLots.File(mBuildings.back().get(), mLotsMade.back().get());
        return *mBuildings.back();
    }
    // One cycle from its start back to rest; the longest slice of the
    // time-sliced states, in milliseconds, and the longest of the steps that
    // run whole.
    double RunCycle(uint32 milliseconds, double* longestWhole = nullptr)
    {
        mSimulator->mbDirty = true;
        double longest = 0.0;
        do
        {
            // Read before DoIdle, which may move to another state; the time is charged to the
            // state the call started in.
            const uint32 state = mSimulator->mnCycleState;
            const auto start = std::chrono::steady_clock::now();
            mSimulator->DoIdle(milliseconds);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            if (state >= cVQMPlumbingSimulator::kStateServeNetwork &&
                state <= cVQMPlumbingSimulator::kStateRedisplay)
            {
                longest = std::max(longest, took.count());
                // The array has four entries, serving first, so state 4 goes to index 0 and state
                // 7 to index 3. Another state inside this range would need a larger array and
                // another name in slicedStates.
                double& ofState = mLongestSliceOfState[state - cVQMPlumbingSimulator::kStateServeNetwork];
                ofState = std::max(ofState, took.count());
            }
            else if (longestWhole)
                *longestWhole = std::max(*longestWhole, took.count());
        } while (mSimulator->mnCycleState != cVQMPlumbingSimulator::kStateRest || mSimulator->mbDirty);
        // Emptied after each cycle so that messages do not pile up over the iterations. This lies
        // outside the slice timings but inside the benchmark's own timed loop.
        mServer.mPosted.clear();
        mServer.mData1.clear();
        mServer.cFakeMessageServer2::mPosted.clear();
        return longest;
    }

    // The longest slice of each time-sliced state, serving first.
    std::array<double, 4> mLongestSliceOfState{};
    cPowerMessageServer mServer;
    cCellOccupants mCellOccupants;
    cCellLots mCellLots;
    cTestPlumbingSimulator* mSimulator = nullptr;
    std::vector<std::unique_ptr<cWaterBuilding>> mBuildings;
    std::vector<std::unique_ptr<cWaterLot>> mLotsMade;
    std::vector<std::unique_ptr<cTestPipe>> mPipes;
};

void BM_FullWaterCycle(benchmark::State& state)
{
    cPlumbingBenchCity city;
    // An untimed first cycle, so the loop measures repeats on a settled city. The budget of
    // 1,000,000 ms is meant to keep slicing out of the measurement.
    city.RunCycle(1000000);
    for (auto _ : state)
    {
        city.RunCycle(1000000);
        benchmark::DoNotOptimize(city.mSimulator->GetNumWateredBuildings());
    }
    state.counters["watered"] = double(city.mSimulator->GetNumWateredBuildings());
    state.counters["dry"] = double(city.mSimulator->GetNumUnwateredBuildings());
}

void BM_PlainCellStatePass(benchmark::State& state)
{
    cPlumbingBenchCity city;
    const std::vector<uint8>& cells = city.mSimulator->mCellState;
    for (auto _ : state)
    {
        // The sum cannot overflow: 65,536 cells of at most 255 give 16,711,680.
        const uint32 total = std::accumulate(cells.begin(), cells.end(), uint32(0));
        benchmark::DoNotOptimize(total);
    }
}

// Cycles run in 5 ms slices; the counters are the longest slice of states 4
// to 7, which must stay within a millisecond of the budget, and the longest
// of the other states, which run whole.
void BM_WaterCycleIn5msSlices(benchmark::State& state)
{
    // There is no warm-up cycle here, so the first cycle of a fresh city counts towards the maxima
    // too.
    cPlumbingBenchCity city;
    double longest = 0.0, longestWhole = 0.0;
    for (auto _ : state)
        longest = std::max(longest, city.RunCycle(kSliceMilliseconds, &longestWhole));
    state.counters["longest_slice_ms"] = longest;
    state.counters["longest_whole_state_ms"] = longestWhole;
    const char* const slicedStates[] = {"serve_ms", "pipes_ms", "lots_ms", "redisplay_ms"};
    for (size_t index = 0; index < std::size(slicedStates); ++index)
        state.counters[slicedStates[index]] = city.mLongestSliceOfState[index];
    std::string overrun = "a 5 ms slice overran by more than 1 ms; longest slices:";
    for (size_t index = 0; index < std::size(slicedStates); ++index)
        overrun +=
            " " + std::string(slicedStates[index]) + " " + std::to_string(city.mLongestSliceOfState[index]);
    // The limit is 6 ms, and only the sliced states are held to it; longestWhole is reported but
    // not checked.
    if (longest > double(kSliceMilliseconds) + 1.0)
        state.SkipWithError(overrun.c_str());
}
} // namespace

QM_BENCHMARK(BM_FullWaterCycle)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_PlainCellStatePass)->Unit(benchmark::kMicrosecond);
// A fixed five cycles, so the maxima come from the same number of samples whatever the speed of
// the machine.
QM_BENCHMARK(BM_WaterCycleIn5msSlices)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace bench_plumbing
