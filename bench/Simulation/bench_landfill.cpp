/*
 * Times a landfill developer's monthly step against a bare loop over an array of heaps.
 * cLandfillWorld points the global service accessors at small fakes that answer with constants,
 * then lays out the landfills through DoZoneChange. The globals are set before the developer's
 * Init and cleared only after its release. Neither benchmark resets its landfill between
 * iterations, so a later month starts from what the earlier ones left.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Landfill/VQMLandfillTuning.h"
#include "VQMSim/Landfill/cVQMLandfillDeveloper.h"
#include "VQMSim/Landfill/cVQMLandfillZone.h"
#include "VQMSim/tests/Simulator/NullVQMPollutionSimulator.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench_landfill
{
// One landfill month over 20 zones of 16 x 16 cells, every one reached by
// road and fed from a supply that never runs dry, against a plain pass over
// the same heaps that decays each and tops it up.
namespace
{
constexpr int kZoneSide = 16;
constexpr int kZonesPerRow = 5;
constexpr int kZoneCount = 20;
// One unzoned cell between zones, so that each stays a zone of its own.
constexpr int kZonePitch = kZoneSide + 2;
constexpr int kCitySide = 128;
constexpr int32 kMonthlySupply = 40000;

class cLandfillBenchZones : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int, int) override { return kLandfill; }
};

class cLandfillBenchPollution : public cUncounted<cNullVQMPollutionSimulator>
{
public:
    int32 GetGarbageSupply() override { return kMonthlySupply; }
    uint32 GetLandfillTileCapacity() override { return 1000; }
};

class cLandfillBenchTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    void GetSubnetworksInRegion(const VQMCellRegion<int>&, std::vector<uint32>& subnetworks) const override
    {
        // Assignment replaces whatever the caller's vector held, so the answer is subnetwork 0
        // alone, for which the method below reports a count of 1.
        subnetworks = {0};
    }
    void GetOccupantCountForAllSubnetworks(uint32, std::vector<uint32>& counts) const override
    {
        counts = {1};
    }
};

class cLandfillWorld
{
public:
    cLandfillWorld()
    {
        VQMLandfillTuning::sCurrent = {};
        WL::spZoneManager = &mZones;
        WL::spPollutionSim = &mPollution;
        WL::spTrafficSim = &mTraffic;
        WL::spOccupantManager = nullptr;
        WL::spPropManager = nullptr;
        WL::spLotDeveloper = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spMS2 = nullptr;
        WL::spRM = nullptr;
        mDeveloper->AddRef();
        mDeveloper->Init();
        for (int index = 0; index < kZoneCount; ++index)
        {
            const int x = 1 + (index % kZonesPerRow) * kZonePitch;
            const int z = 1 + (index / kZonesPerRow) * kZonePitch;
            // Both corners are inclusive, hence the - 1. Index 7 is column 2, row 1 and covers x
            // 37 to 52 and z 19 to 34; the last zone ends at x 88 and z 70, inside the 128-cell
            // city.
            const VQMRect<int> rect{x, z, x + kZoneSide - 1, z + kZoneSide - 1};
            VQMCellRegion<int> region(rect);
            region.SetRectInclusion(rect, true);
            mDeveloper->DoZoneChange(region, cVQMLandfillZone::kLandfillZone);
        }
    }
    ~cLandfillWorld()
    {
        // The developer goes first, while the globals still point at live fakes; the fakes are
        // members and outlast this body.
        mDeveloper->Release();
        WL::spTrafficSim = nullptr;
        WL::spPollutionSim = nullptr;
        WL::spZoneManager = nullptr;
    }
    cLandfillWorld(const cLandfillWorld&) = delete;
    cLandfillWorld& operator=(const cLandfillWorld&) = delete;

    cVQMLandfillDeveloper& Developer() { return *mDeveloper; }

private:
    cSizedCity mCity{kCitySide, kCitySide};
    cLandfillBenchZones mZones;
    cLandfillBenchPollution mPollution;
    cLandfillBenchTraffic mTraffic;
    cVQMLandfillDeveloper* mDeveloper = new cVQMLandfillDeveloper();
};

void BM_LandfillMonth(benchmark::State& state)
{
    cLandfillWorld world;
    cVQMLandfillDeveloper& developer = world.Developer();
    for (auto _ : state)
    {
        developer.DoMonthlySimulation();
        benchmark::ClobberMemory();
    }
    uint32 used = 0, capacity = 0;
    developer.GetLandfillUsage(used, capacity);
    state.counters["zones"] = double(developer.GetZones().size());
    state.counters["used"] = double(used);
}

// The least a month needs: each heap of the same zones decayed by the rate
// and topped up from the same supply.
void BM_BareHeapPass(benchmark::State& state)
{
    struct Heap
    {
        uint32 amount;
        uint32 capacity;
    };
    // 15 x 15 = 225 heaps a zone, 4,500 in all.
    constexpr int kHeapsPerZone = (kZoneSide - 1) * (kZoneSide - 1);
    std::vector<Heap> heaps(size_t(kZoneCount) * kHeapsPerZone, Heap{0, 1138});
    for (auto _ : state)
    {
        int32 supply = kMonthlySupply;
        for (Heap& heap : heaps)
        {
            // An amount of 4 would decay by 0.4, rounded to 0, so the loss is raised to at least
            // 1; the outer minimum keeps the unsigned amount from wrapping below zero.
            if (heap.amount > 0)
                heap.amount -= std::min(
                    heap.amount, std::max<uint32>(1, uint32(std::nearbyint(float(heap.amount) * 0.1f))));
            // The first pass fills 35 heaps with 39,830, gives the 36th the remaining 170 and the
            // rest nothing. supply never drops below zero, since taken is capped by it, and that
            // keeps the cast to unsigned valid.
            const uint32 taken = std::min<uint32>(heap.capacity - heap.amount, uint32(supply));
            heap.amount += taken;
            supply -= int32(taken);
        }
        benchmark::DoNotOptimize(heaps.data());
        benchmark::ClobberMemory();
    }
}
} // namespace

QM_BENCHMARK(BM_LandfillMonth)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_BareHeapPass)->Unit(benchmark::kMicrosecond);
// The ratio names its benchmarks by string, so these must follow any renaming of the functions.
QM_BENCH_RATIO("BM_LandfillMonth", "BM_BareHeapPass");
} // namespace bench_landfill
