/*
 * Measures a full cycle of the power simulator and, for scale, a plain sum over its consumption
 * map. Both benchmarks build the same cPowerBenchCity, whose constructor registers a budget
 * simulator, zones every cell, and inserts plants and consumers before it activates the grid.
 * RunCycle then marks the grid dirty and drives it through idle calls, timing each one so that the
 * longest can be reported beside the average.
 */
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/tests/Power/PowerFixture.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <vector>

namespace bench_power
{
// One full grid cycle (states 0 to 3) of a 256 x 256 city, zoned throughout,
// with 50 plants and 20,000 consumers, and its longest step, the flood from
// the plants, against a plain pass summing the same consumption, the floor
// of any pass that looks at every consumer.
namespace
{
constexpr int kCells = 256;
constexpr int kPlants = 50;
constexpr int kConsumers = 20000;

class cPowerBenchCity : public cPowerWorld
{
public:
    // The order matters: the budget simulator is registered before the power simulator is made,
    // and the zones are set before CellChanged announces the whole city.
    cPowerBenchCity()
    {
        mCells = kCells;
        Enter(&mServer);
        mBudget = new cVQMBudgetSimulator();
        mBudget->AddRef();
        WL::spBudgetSim = mBudget;
        mSimulator = NewSimulator();
        mSimulator->Init();
        for (int x = 0; x < kCells; ++x)
            for (int z = 0; z < kCells; ++z)
                mCity.mZones.mZones[{x, z}] = 1;
        mSimulator->CellChanged({0, 0, kCells - 1, kCells - 1});
        for (int i = 0; i < kPlants; ++i)
        {
            // The modulus of 254 leaves room for the second cell of each plant. Plant 7 lies at x
            // = 259 % 254 = 5, z = 637 % 254 = 129. Nominal capacity totals 1,000,000 against a
            // consumption of 590,000.
            const int x = (i * 37) % (kCells - 2), z = (i * 91) % (kCells - 2);
            auto& plant = Add(x, z, x + 1, z + 1, 0, 20000);
            cKZPropertyHolder* holder = &plant.mProperties;
            cKZPropertyHelp::SetPropertyValue(holder, cVQMPowerSimulator::kPropConditionCurve,
                                              std::vector<float>{0.0f, 1.0f});
            cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropItemDepartment,
                                              std::vector<uint32>{cVQMPowerSimulator::kDepartmentID});
            cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropItemPurpose,
                                              std::vector<uint32>{cVQMPowerSimulator::kGenerationPurpose});
            mSimulator->DoOccupantInserted(&plant);
        }
        for (int i = 0; i < kConsumers; ++i)
        {
            // Consumer 3 lands on (205, 203). The product i * 104729 reaches 2,094,475,271 for the
            // last consumer, close under the int limit of 2,147,483,647, so raising kConsumers
            // much would overflow it.
            const int x = (i * 7919) % kCells, z = (i * 104729 / kCells) % kCells;
            mSimulator->DoOccupantInserted(&Add(x, z, x, z, 10 + i % 40, 0));
        }
        mSimulator->mbGridActive = true;
    }
    // The power simulator goes first, while the budget simulator is registered and the buildings
    // it was given still exist.
    ~cPowerBenchCity()
    {
        cPowerWorld::Drop(mSimulator);
        WL::spBudgetSim = nullptr;
        static_cast<cIVQMBudgetSimulator*>(mBudget)->Release();
        Leave();
    }
    cPowerBuilding& Add(int x1, int z1, int x2, int z2, uint32 consumption, uint32 capacity)
    {
        // Held by pointer, so a building keeps its address as the vector grows; the simulator is
        // handed these addresses.
        mBuildings.push_back(std::make_unique<cPowerBuilding>(x1, z1, x2, z2, consumption, capacity));
        return *mBuildings.back();
    }
    // States 0 to 3 of one cycle; the longest step, in milliseconds.
    double RunCycle()
    {
        // Set anew for each cycle, so that there is work to do although nothing in the city has
        // changed.
        mSimulator->mbDirty = true;
        double longest = 0.0;
        for (int step = 0; step < 5; ++step)
        {
            const auto start = std::chrono::steady_clock::now();
            mSimulator->DoIdle(0);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            longest = std::max(longest, took.count());
        }
        return longest;
    }

    cPowerMessageServer mServer;
    cVQMBudgetSimulator* mBudget = nullptr;
    cTestPowerSimulator* mSimulator = nullptr;
    std::vector<std::unique_ptr<cPowerBuilding>> mBuildings;
};

void BM_FullGridCycle(benchmark::State& state)
{
    cPowerBenchCity city;
    // An untimed first cycle keeps start-up costs out of both the average and the longest step.
    city.RunCycle();
    double longest = 0.0;
    for (auto _ : state)
    {
        longest = std::max(longest, city.RunCycle());
        // The server and its base class each have a list named mPosted. Both are emptied, or they
        // could grow with every iteration.
        city.mServer.mPosted.clear();
        city.mServer.cFakeMessageServer2::mPosted.clear();
        benchmark::DoNotOptimize(city.mSimulator->GetPoweredConsumerCount());
    }
    state.counters["longest_step_ms"] = longest;
}

void BM_PlainConsumptionSum(benchmark::State& state)
{
    cPowerBenchCity city;
    std::vector<std::vector<int16>>* map = nullptr;
    // The map belongs to the simulator, so the pointer is good only while the city lives.
    city.mSimulator->GetMonthlyConsumptionMapPtr(map);
    for (auto _ : state)
    {
        int64 total = 0;
        for (const std::vector<int16>& column : *map)
            total = std::accumulate(column.begin(), column.end(), total);
        benchmark::DoNotOptimize(total);
    }
}
} // namespace

QM_BENCHMARK(BM_FullGridCycle)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_PlainConsumptionSum)->Unit(benchmark::kMicrosecond);
} // namespace bench_power
