#include "VQMAutomata/tests/Watercraft/WaterNavigationWorld.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <vector>

namespace bench_watercraft
{
// 500 boats on the 64-cell lake. The manager's crossing-plan test over
// plans of 10 cells that share no cell, so that every pair is compared in
// full, against a plain loop measuring the distance of every pair of the
// same boats; and one tick of the manager with the 500 boats wandering.
namespace
{
constexpr int kBoats = 500;
constexpr int kPlanCells = 10;
constexpr int kSpotsPerRow = cBoatWorld::kCells / 2;
constexpr float kFrameMs = 33.0f;
// Enough frames to measure, few enough that the fleet stays out.
constexpr int kTickFrames = 60;

class cFleetManager : public cVQMWatercraftManager
{
public:
    using cVQMWatercraftManager::ResolveCrossingPaths;
};

// The boats stand on every other cell, heading east, ticked by the manager
// whether seen or not.
class cFleet
{
public:
    cFleet()
    {
        mManager->AddRef();
        mWorld.mpManager = mManager;
        mManager->Init();
        mManager->SetMaxCount(2 * kBoats);
        WL::spWatercraftManager = mManager;
        WL::spSurfaceWater = &mLake;
        for (int index = 0; index < kBoats; ++index)
        {
            cTestBoat& boat = mWorld.MakeBoat(
                cBoatWorld::kPlainGroup,
                cBoatWorld::CellCentre(2 * (index % kSpotsPerRow) + 1, 2 * (index / kSpotsPerRow) + 1));
            boat.SetFlag(cIVQMOccupant::kFlagVisible);
            mBoats.push_back(&boat);
        }
    }
    ~cFleet() { WL::spSurfaceWater = nullptr; }
    cFleet(const cFleet&) = delete;
    cFleet& operator=(const cFleet&) = delete;

    // Plans in rows of 25 across 250 cells, one row a boat's line: no two
    // plans meet, which the test learns only by comparing every cell.
    void PlanApart()
    {
        for (int index = 0; index < kBoats; ++index)
        {
            std::vector<cVQMWatercraft::TravelPoint>& plan = mBoats[size_t(index)]->mLookahead;
            plan.clear();
            for (int cell = 0; cell < kPlanCells; ++cell)
                plan.push_back({(index % 25) * kPlanCells + cell, index / 25, 0, 2});
        }
    }
    std::vector<cQ3DVector3> Positions() const
    {
        std::vector<cQ3DVector3> positions;
        for (cTestBoat* boat : mBoats)
            positions.push_back(boat->AutomatonPosition());
        return positions;
    }

    cNavigableLake mLake;
    cBoatWorld mWorld;
    cFleetManager* mManager = new cFleetManager;
    std::vector<cTestBoat*> mBoats;
};

void BM_CrossingPlansOf500Boats(benchmark::State& state)
{
    cFleet fleet;
    fleet.PlanApart();
    for (auto _ : state)
        fleet.mManager->ResolveCrossingPaths();
}
QM_BENCHMARK(BM_CrossingPlansOf500Boats);

void BM_PlainPairwiseDistances(benchmark::State& state)
{
    cFleet fleet;
    const std::vector<cQ3DVector3> positions = fleet.Positions();
    const float reach = 2.0f * cTestBoat::kRadius;
    for (auto _ : state)
    {
        int close = 0;
        for (size_t a = 0; a < positions.size(); ++a)
            for (size_t b = 0; b < positions.size(); ++b)
            {
                const float dx = positions[a].x - positions[b].x;
                const float dz = positions[a].z - positions[b].z;
                close += a != b && std::sqrt(dx * dx + dz * dz) < reach;
            }
        benchmark::DoNotOptimize(close);
    }
}
QM_BENCHMARK(BM_PlainPairwiseDistances);
QM_BENCH_RATIO("BM_CrossingPlansOf500Boats", "BM_PlainPairwiseDistances");

// The manager's frame: its own passes, then every boat's tick, each boat
// planning, steering and asking the manager about the others near it.
void BM_ManagerTickWith500Boats(benchmark::State& state)
{
    cFleet fleet;
    uint32 tick = 0;
    for (auto _ : state)
        fleet.mManager->DoAnimationTick(++tick, kFrameMs);
    state.counters["boats left"] = double(fleet.mManager->GetAutomata().size());
}
QM_BENCHMARK(BM_ManagerTickWith500Boats)->Iterations(kTickFrames);
} // namespace
} // namespace bench_watercraft
