/*
 * Three benchmarks drive the residential simulator through a test fixture that is used as an
 * ordinary object. Each one builds its own world outside the timed loop: tunables are loaded
 * first, then population and quality grids are filled, then schools and hospitals are announced to
 * the simulator. The timed code sets the simulator's state by hand and calls its daily step, or
 * copies the grids it exposes. The ratio at the end sets the full cycle against the copy.
 */
#include "VQMSim/tests/Residents/ResidentsFixture.h"

#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <vector>

namespace bench_residents
{
// One monthly cycle of the residential simulator, all sixteen states, on a
// 256 x 256-cell city (64 x 64 population tracts) with residents of every
// wealth on every tract and 100 schools and 100 hospitals, against a copy
// of the grids the cycle writes. The population pass alone is timed too:
// the game gives it 5 ms a day, so its time in 5 ms slices is the days it
// takes.
namespace
{
constexpr int32 kSide = 256;
// PlaceServices turns the index into a column and a row of ten, so 100 fills the square exactly.
// Index 100 would start an eleventh row at z = 409.6 * 10.25 = 4198.4, past the city's 4096 m
// edge.
constexpr int32 kBuildingsPerKind = 100;
constexpr uint32 kWholeSlice = 1000000;
constexpr uint32 kSchoolCapacity = 0x8922041B;
constexpr uint32 kSchoolRadius = 0x691B42B3;
constexpr uint32 kHospitalCapacity = 0x69220415;
constexpr uint32 kHospitalRadius = 0x091B42A2;
constexpr uint32 kBuildingType = 0x5C00;
constexpr double kDailySliceMicroseconds = 5000.0;

// No test runner drives this fixture, so the constructor calls SetUp and the destructor calls
// TearDown.
class cResidentsBench : public ResidentsTest
{
public:
    cResidentsBench()
    {
        // The size is set ahead of SetUp, and the two tunables below ahead of
        // ReadSimulatorTunableValues, so that each step finds its input in place.
        mCity.mCells = kSide;
        SetUp();
        for (uint32 id : {0xEC43826Bu, 0xAC43826Du})
            cKZPropertyHelp::SetPropertyValue(mTuning.AsIKZPropertyHolder(), id, std::vector<uint32>(7, 100));
        Start();
        mSimulator->ReadSimulatorTunableValues();
        SettleResidents();
        PlaceServices();
    }
    // The simulator belongs to the base class and mFaces to this one, so without the explicit drop
    // the faces would be destroyed first.
    ~cResidentsBench() override
    {
        // The lists hold the faces: the simulator goes before them.
        Drop(mSimulator);
        TearDown();
    }
    cResidentsBench(const cResidentsBench&) = delete;
    cResidentsBench& operator=(const cResidentsBench&) = delete;
    // GoogleTest leaves TestBody pure virtual; the empty body lets the class be created directly.
    void TestBody() override {}

    // From the start of a cycle to the wait for the month; the states run.
    int RunCycle()
    {
        // Forcing the state starts a new cycle at once, wherever the last call left the simulator.
        mSimulator->meDailyState = cResidential::kStateBeginCycle;
        int states = 0;
        while (mSimulator->meDailyState != cResidential::kStateWaiting)
        {
            // One call counts as one state, which holds as long as the slice is large enough for a
            // state to finish within a single call.
            mSimulator->DoDailySimulation(kWholeSlice);
            ++states;
        }
        // The waiting state ends the loop without being run, so it is added here: 15 calls make 16
        // states.
        return states + 1;
    }
    void RunPopulationPass()
    {
        // The cycle's next state resets the walk after each pass.
        mSimulator->mScanIterator.Reset();
        // The first call runs the state set here and the second runs the one it leads to. The rest
        // of the cycle is left out.
        mSimulator->meDailyState = cResidential::kStateBeginPopulation;
        mSimulator->DoDailySimulation(kWholeSlice);
        mSimulator->DoDailySimulation(kWholeSlice);
    }
    // Every grid the cycle writes, as its tract columns.
    std::vector<cIVQMSimGrid<uint8>*> ByteGrids() const
    {
        // The pointers are borrowed from the simulator and are good only while it lives.
        std::vector<cIVQMSimGrid<uint8>*> grids;
        for (const auto* maps : {&mSimulator->mSchoolCoverageMaps, &mSimulator->mHospitalCoverageMaps})
            for (const auto& map : *maps)
                grids.push_back(map);
        grids.push_back(mSimulator->mpAverageAgeMap);
        // GetProximityMap counts wealth from 1, whereas the population and quality grids are
        // indexed from 0.
        for (int32 wealth = 1; wealth <= 3; ++wealth)
            grids.push_back(mSimulator->GetProximityMap(wealth));
        return grids;
    }
    std::vector<cIVQMSimGrid<float>*> FloatGrids() const
    {
        std::vector<cIVQMSimGrid<float>*> grids;
        for (const auto* wealthGrids : {&mSimulator->mpEQGrids, &mSimulator->mpHQGrids})
            for (const auto& grid : *wealthGrids)
                grids.push_back(grid);
        grids.push_back(mSimulator->mpSchoolGradeMap);
        grids.push_back(mSimulator->GetHospitalAverageGradeMap());
        return grids;
    }
    std::vector<cIVQMSimGrid<uint16>*> PopulationGrids() const
    {
        // The three wealths are written out, so a change to kWealthCount has to be made here as
        // well.
        return {mSimulator->mpPopulationGrids[0], mSimulator->mpPopulationGrids[1],
                mSimulator->mpPopulationGrids[2]};
    }

private:
    void SettleResidents()
    {
        for (size_t wealth = 0; wealth < cResidential::kWealthCount; ++wealth)
        {
            auto& developed = *mGrowth.mDevelopers[cResidential::kResidentialDeveloperTypes[wealth]]->mpMap;
            cIVQMSimGrid<uint16>* population = mSimulator->mpPopulationGrids[wealth];
            for (int32 x = 0; x < population->GetTractCountX(); ++x)
                for (int32 z = 0; z < population->GetTractCountZ(); ++z)
                {
                    // Counts run from 40 to 159, so no tract is empty. Tract (3, 2) at wealth 1
                    // gets 40 + (21 + 26 + 5) % 120 = 92.
                    const auto count = uint16(40 + (x * 7 + z * 13 + int32(wealth) * 5) % 120);
                    population->SetTractValue(x, z, count);
                    // The developer's figure lies within 4 of the population, above, below or
                    // equal, and stays positive. Tract (3, 2) with 92 residents gets 92 + 5 - 4 =
                    // 93.
                    developed.SetTractValue(x, z, int16(count + (x + z) % 9 - 4));
                    // EQ runs from 30 to 89 and HQ from 40 to 89; tract (3, 2) gets 35 and 46.
                    mSimulator->mpEQGrids[wealth]->SetTractValue(x, z, float(30 + (x + z) % 60));
                    mSimulator->mpHQGrids[wealth]->SetTractValue(x, z, float(40 + (x * z) % 50));
                }
        }
    }
    // Ten by ten of each, spread over the city, the hospitals between the
    // schools.
    void PlaceServices()
    {
        // 256 cells of 16 m make 4096 m, so the spacing is 409.6 m. Schools start at 102.4 m, and
        // the last hospital stands at 9.75 spacings, 3993.6 m, still inside the city.
        const float spacing = float(kSide) * 16.0f / 10.0f;
        for (int32 i = 0; i < kBuildingsPerKind; ++i)
        {
            const float x = spacing * (float(i % 10) + 0.25f), z = spacing * (float(i / 10) + 0.25f);
            Place(Service({0x150F, 0x1503}, kSchoolCapacity, kSchoolRadius, 1500, x, z));
            Place(
                Service({0x1507}, kHospitalCapacity, kHospitalRadius, 900, x + spacing / 2, z + spacing / 2));
        }
    }
    cResidentsBuilding& Service(std::initializer_list<uint32> groups, uint32 capacityProperty,
                                uint32 radiusProperty, uint32 capacity, float x, float z)
    {
        cResidentsBuilding& building = Building(groups);
        building.Set(capacityProperty, capacity);
        building.Set(radiusProperty, 600.0f);
        // Equal minimum and maximum make the building a point on the ground plane; its height
        // bounds are left alone.
        building.mMin[0] = building.mMax[0] = x;
        building.mMin[2] = building.mMax[2] = z;
        return building;
    }
    void Place(cResidentsBuilding& building)
    {
        mFaces.emplace_back(building, kBuildingType);
        mSimulator->DoBuildingChanged(&mFaces.back(), true);
    }

    // The simulator keeps the addresses of these elements. A deque leaves them in place when it
    // grows at the end; a vector would move them.
    std::deque<cResidentsBuildingOccupant> mFaces;
};

// The grid's values into the copy, column by column.
template <class T> void CopyGrid(const cIVQMSimGrid<T>* grid, std::vector<T>& copy)
{
    const size_t countZ = size_t(grid->GetTractCountZ());
    // Only the first copy allocates, since later calls find the buffer at its full size.
    copy.resize(size_t(grid->GetTractCountX()) * countZ);
    // The grid hands out one pointer per column, so each column is copied on its own. With 64
    // tracts in z, the value of tract (2, 5) lands at 2 * 64 + 5 = 133.
    const T* const* columns = grid->GetGridData();
    for (size_t x = 0; x < size_t(grid->GetTractCountX()); ++x)
        std::memcpy(copy.data() + x * countZ, columns[x], countZ * sizeof(T));
}

template <class T>
void CopyGrids(const std::vector<cIVQMSimGrid<T>*>& grids, std::vector<std::vector<T>>& copies)
{
    copies.resize(grids.size());
    for (size_t i = 0; i < grids.size(); ++i)
        CopyGrid(grids[i], copies[i]);
}

void BM_ResidentsMonthlyCycle(benchmark::State& state)
{
    cResidentsBench world;
    int states = 0;
    for (auto _ : state)
        states = world.RunCycle();
    state.counters["states"] = double(states);
}

// The grid lists are gathered before timing, and the copies outlive each iteration, so the loop
// measures copying rather than allocation. ClobberMemory keeps the compiler from dropping the
// writes.
void BM_CopyResidentsGrids(benchmark::State& state)
{
    cResidentsBench world;
    const auto bytes = world.ByteGrids();
    const auto floats = world.FloatGrids();
    const auto populations = world.PopulationGrids();
    std::vector<std::vector<uint8>> byteCopies;
    std::vector<std::vector<float>> floatCopies;
    std::vector<std::vector<uint16>> populationCopies;
    for (auto _ : state)
    {
        CopyGrids(bytes, byteCopies);
        CopyGrids(floats, floatCopies);
        CopyGrids(populations, populationCopies);
        benchmark::ClobberMemory();
    }
}

// The counter is a rate turned upside down: measured time divided by iterations times 0.005 s. Ten
// passes in 0.2 s give 0.2 / 0.05 = 4 slices each.
void BM_ResidentsPopulationPass(benchmark::State& state)
{
    cResidentsBench world;
    for (auto _ : state)
        world.RunPopulationPass();
    // The pass's time in daily slices.
    state.counters["slices"] = benchmark::Counter(double(state.iterations()) * kDailySliceMicroseconds * 1e-6,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

QM_BENCHMARK(BM_ResidentsMonthlyCycle)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_CopyResidentsGrids)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_ResidentsPopulationPass)->Unit(benchmark::kMillisecond);
// The names are plain strings, so renaming either function means changing them here too.
QM_BENCH_RATIO("BM_ResidentsMonthlyCycle", "BM_CopyResidentsGrids");
} // namespace bench_residents
