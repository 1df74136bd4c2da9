/*
 * Times a complete aura cycle of the simulator against hand-written loops that do similar
 * arithmetic on the same lots and grids. A world object builds the city, the saved grids, the lots
 * and the simulator, and publishes the lots through a global pointer before the simulator is
 * initialised. One benchmark drives the simulator with messages and watches its step counter to
 * see when the cycle is over. The other sends no messages and writes straight into the simulator's
 * working, smoothed and aura grids. Each benchmark builds its own world, so neither starts from
 * grids the other has changed.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Growth/GrowthClasses.h"
#include "VQMSim/tests/Simulator/SavedTestGrid.h"
#include "VQMSim/tests/Simulator/ScopedClassDirector.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace bench_aura
{
// One aura cycle on a 256 x 256-cell city of 20,000 residential lots, run as
// the clock runs it (idle calls of 5 ms), against a plain loop over the
// same lots and grids: each lot's base aura seeded over its cells, the
// cells averaged into tracts and blended, and the tracts rated.
namespace
{
constexpr int kCitySide = 256;
constexpr int kLotCount = 20000;
constexpr uint32 kSliceMilliseconds = 5;

// A lot of two cells with low- or medium-wealth residents.
class cBenchAuraLot : public cUncounted<cNullVQMLot>
{
public:
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    // The building is a member of the lot, so the pointer is only good while the lot lives. The
    // cast is needed because this const method has to return a pointer to a non-const building.
    cIVQMBuildingOccupant* GetBuilding() const override { return const_cast<cStandingBuilding*>(&mBuilding); }
    const PopulationGroups& GetPopulations() const override { return mPopulations; }
    VQMRect<int> mCells;
    cStandingBuilding mBuilding;
    PopulationGroups mPopulations;
};

class cBenchAuraLots : public cUncounted<cNullVQMLotManager>
{
public:
    cBenchAuraLots()
    {
        for (int i = 0; i < kLotCount; ++i)
        {
            cBenchAuraLot& lot = mLots.emplace_back();
            // Lots fill rows of 128, each two cells wide. Lot 130 gets x = (130 % 128) * 2 = 4 and
            // z = 1, so it covers cells 4 and 5 of row 1. The last lot, 19,999, lies in row 156,
            // and the rows after it stay empty.
            const int x = (i % (kCitySide / 2)) * 2, z = i / (kCitySide / 2);
            lot.mCells = {x, z, x + 1, z};
            // Each lot gets one entry of 5 to 44 people. The count is never zero, which the plain
            // loop relies on when it divides by the total. Lot 3, for example, has 8 people of
            // type 0x1020.
            lot.mPopulations = {{{i % 3 == 0 ? 0x1020u : 0x1010u, uint16(5 + i % 40)}}};
            mList.Append(&lot);
        }
    }
    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override { return mList.GetIterator(); }
    uint32 GetLotCount() override { return uint32(mLots.size()); }
    // A deque leaves its elements in place when it grows at the end. mList holds their addresses,
    // which a growing vector would make invalid.
    std::deque<cBenchAuraLot> mLots;
    cVQMSafeList<cIVQMLot*> mList;
};

// Gives the benchmarks access to inherited state: the step that tells whether a cycle is still
// running, and the two grids the plain loop fills itself.
class cBenchAuraSimulator : public cVQMAuraSimulator
{
public:
    int32 Step() const { return mnCycleStep; }
    cIVQMSimGrid<int8>* Smoothed() { return mpSmoothedGrid; }
    cIVQMSimGrid<int8>* Working() { return mpWorkingGrid; }
};

// The city, its lots and the simulator over saved test grids.
class cAuraWorld
{
public:
    cAuraWorld()
    {
        WL::spLotManager = &mLots;
        // All benchmarks share one program and these globals, so clearing the pointers keeps
        // objects set by an earlier benchmark out of this cycle.
        WL::spMS2 = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spResidentialSim = nullptr;
        WL::spOrdinanceSim = nullptr;
        WL::spHistoryWarehouse = nullptr;
        WL::spDisasterLayer = nullptr;
        WL::spPollutionSim = nullptr;
        WL::spCrimeSim = nullptr;
        WL::spTrafficSim = nullptr;
        WL::spLandValueSim = nullptr;
        mSimulator->AddRef();
        mSimulator->Init();
    }
    ~cAuraWorld()
    {
        // The simulator is released in the destructor's body, while the lots, the grids and the
        // city still exist, because members are destroyed only after the body ends.
        mSimulator->Release();
        WL::spLotManager = nullptr;
    }
    cAuraWorld(const cAuraWorld&) = delete;
    cAuraWorld& operator=(const cAuraWorld&) = delete;

    cBenchAuraSimulator& Simulator() { return *mSimulator; }
    cBenchAuraLots& Lots() { return mLots; }

private:
    // Members are constructed in this order, so the city and the grid director are in place before
    // the simulator is created.
    cSizedCity mCity{kCitySide, kCitySide};
    cScopedClassDirector<cSavedTestGridDirector> mGrids;
    cBenchAuraLots mLots;
    cBenchAuraSimulator* mSimulator = new cBenchAuraSimulator();
};

void BM_AuraCycle(benchmark::State& state)
{
    cAuraWorld world;
    cBenchAuraSimulator& simulator = world.Simulator();
    cJXAutoRefCount<cJXMessage2Standard> month(new cJXMessage2Standard()), idle(new cJXMessage2Standard());
    month->SetType(cVQMSimulator::kMsgNewMonth);
    idle->SetType(cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalIdle);
    idle->SetData3(kSliceMilliseconds);
    int64 calls = 0, cycles = 0;
    for (auto _ : state)
    {
        simulator.DoMessage(month);
        // The month message starts the cycle and idle messages carry it on until the step returns
        // to 0. If the month message started nothing, this loop would be skipped and the calls
        // counter would report 0.
        while (simulator.Step() != 0)
        {
            simulator.DoMessage(idle);
            ++calls;
        }
        ++cycles;
        benchmark::ClobberMemory();
    }
    state.counters["calls"] = double(calls) / double(std::max<int64>(cycles, 1));
}

// The least a cycle does: every lot's residents averaged and written over
// its cells, the cells averaged into tracts and blended with the old value,
// and the tracts summed for the rating.
void BM_PlainAuraLoop(benchmark::State& state)
{
    cAuraWorld world;
    cBenchAuraSimulator& simulator = world.Simulator();
    // Rows are indexed by x first and then z. The pointers are fetched once, so the grids must
    // keep their storage for the whole run.
    int8** cells = simulator.Working()->GetGridData();
    int8** tracts = simulator.Smoothed()->GetGridData();
    int8** aura = simulator.GetAuraGrid()->GetGridData();
    // The loops below take 4 cells a side for each tract, so this count has to match a tract size
    // of 4, giving 256 / 4 = 64 tracts a side.
    const int32 tractCount = kCitySide / cVQMAuraSimulator::kTractSize;
    for (auto _ : state)
    {
        // The seeding below keeps the larger value, so without this reset cells would keep values
        // from the iteration before.
        simulator.Working()->SetTractValues(cVQMAuraSimulator::kNoValue);
        for (cBenchAuraLot& lot : world.Lots().mLots)
        {
            int64 sum = 0, total = 0;
            for (const auto& group : lot.GetPopulations())
                for (const auto& [type, people] : group)
                {
                    sum += (type == 0x1010 ? 20 : -10) * int64(people);
                    total += people;
                }
            // With a single entry per lot the average is that type's weight: 6 people of type
            // 0x1010 give 120 / 6 = 20, and 8 of type 0x1020 give -80 / 8 = -10.
            const auto value = int8(std::clamp<int64>(sum / total, -127, 127));
            for (int x = lot.mCells.x1; x <= lot.mCells.x2; ++x)
                for (int z = lot.mCells.z1; z <= lot.mCells.z2; ++z)
                    cells[x][z] = std::max(cells[x][z], value);
        }
        int64 rated = 0;
        for (int32 x = 0; x < tractCount; ++x)
            for (int32 z = 0; z < tractCount; ++z)
            {
                int32 sum = 0, count = 0;
                for (int32 cx = x * 4; cx < x * 4 + 4; ++cx)
                    for (int32 cz = z * 4; cz < z * 4 + 4; ++cz)
                        if (cells[cx][cz] != cVQMAuraSimulator::kNoValue)
                        {
                            sum += cells[cx][cz];
                            ++count;
                        }
                const int32 target = count ? sum / count : 0;
                // Moves the old value two fifths of the way to the target, in whole numbers. From
                // 0 towards 20 it goes 8, 12, 15, 17, 18 and then stays, since 2 * 2 / 5 is 0. The
                // smoothed values carry over from one iteration to the next.
                tracts[x][z] = int8(tracts[x][z] + (target - tracts[x][z]) * 2 / 5);
                // A tract without any seeded cell shows 0 at once, while its smoothed value only
                // drifts towards 0.
                aura[x][z] = count ? tracts[x][z] : 0;
                rated += aura[x][z];
            }
        benchmark::DoNotOptimize(rated);
        benchmark::ClobberMemory();
    }
}
} // namespace

QM_BENCHMARK(BM_AuraCycle)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_PlainAuraLoop)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_AuraCycle", "BM_PlainAuraLoop");
} // namespace bench_aura
