/*
 * Times two traffic map passes of the simulator and, for each, a plain loop over an equal city,
 * then pairs the timings as ratios. Each benchmark builds its own cBenchCity, which fills a test
 * world with networks, traffic and switches and tunes the simulator. The first pass turns traffic
 * into volume, congestion ratio and road load grids; the final pass turns volume and ratio into
 * the air and congestion grids, so its benchmarks run WorkOnCreateMaps once before timing.
 * Iterator position, road loads and posted messages outlive a run, so the loops reset them.
 */
#include "VQM000App/tests/City/TrafficMapsWorld.h"
#include "VQMSim/Traffic/VQMTrafficMapValues.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>

namespace bench_traffic
{
// The traffic map states on a 256 x 256 city with network information on
// every cell: the simulator's WorkOnCreateMaps and WorkOnCreateFinalMap,
// which walk the cells through the resumable scanner and check the clock,
// against plain loops doing the same arithmetic on the same grids.
namespace
{
constexpr int kCells = 256;
constexpr uint8 kRoadType = 0;
constexpr uint8 kRailType = 1;

using cBenchTraffic = cTrafficMapsSimulator;

// Roads everywhere, a rail line every eighth row, junctions every fourth
// cell, traffic of all sizes, a transit switch every 64 cells.
struct cBenchCity
{
    cBenchCity() : world(kCells, kCells), sim(*world.mpSim)
    {
        sim.mTuning.mfTrafficDecay = 1.0f; // traffic stays the same from run to run
        sim.mTuning.mfInverseCapacity[kRoadType] = 1.0f / 400.0f;
        // The curve is a static member, so it is shared by every simulator in the process and not
        // owned by this city. BM_PlainCreateFinalMap reads it by class name for the same reason.
        cVQMTrafficSimulator::mCongestionToInverseSpeedCurve.SetResponseCurveData(
            std::vector<VQMPoint<float>>{{0.0f, 1.0f}, {1.0f, 1.5f}, {3.0f, 4.0f}});
        sim.mTuning.mfCongestionDisplayScale = 255.0f / 3.0f;
        for (int x = 0; x < kCells; ++x)
        {
            for (int z = 0; z < kCells; ++z)
            {
                world.Network(1, x, z, kRoadType, 400.0f, (x & 3) == 0 ? 4 : 2);
                // Gives 0 to 899 against a road capacity of 400, so some roads are over capacity
                // and some are not. Cell (0, 0) gets 0 and cell (10, 20) gets 310 + 340 = 650.
                sim.Traffic(1, x, z) = float((x * 31 + z * 17) % 900);
                if ((z & 7) == 0)
                {
                    world.Network(2, x, z, kRailType, 600.0f);
                    sim.Traffic(2, x, z) = float((x * 7) % 700);
                }
                // As kCells is a multiple of 64, this picks z = 0, 64, 128 and 192 in every
                // column, 1,024 switches in all. The + 1 keeps cell (0, 0) from getting ID 0,
                // which PlainCreateMaps reads as no switch.
                if (((x * kCells + z) & 63) == 0)
                    sim.SetSwitch(x, z, uint32(x * kCells + z) + 1);
            }
        }
        for (auto& [id, record] : sim.mTransitSwitches)
        {
            record.mCapacity = 100.0f;
            // Against the capacity of 100 the usage ratio stays below 3: ID 65 gives 0.65 and ID
            // 257 gives 2.57.
            record.mUsage = float(id % 300);
            record.mKindMask = uint8(1u << (id % 8));
        }
    }

    // Must stay declared before sim, whose initializer dereferences the simulator pointer held by
    // this member.
    cTrafficMapsWorld world;
    cBenchTraffic& sim;
};

void BM_TrafficCreateMaps(benchmark::State& state)
{
    cBenchCity city;
    const cVQMLimitTimer unlimited(1.0e9f);
    for (auto _ : state)
    {
        city.sim.ResetWorkingStatistics();
        // Road loads are gathered as maxima, so values left from the last run would hide the work
        // of this one. The iterator is put back as well, since the scan resumes from where it
        // stands.
        city.sim.mpRoadLoadMap->SetTractValues(0);
        city.sim.mpCellIterator->Reset();
        benchmark::DoNotOptimize(city.sim.WorkOnCreateMaps(unlimited));
    }
}
QM_BENCHMARK(BM_TrafficCreateMaps);

// The same arithmetic as the map state in two plain loops over the cells.
void PlainCreateMaps(cBenchTraffic& sim)
{
    float** volume = sim.mpTrafficVolumeMap->GetGridData();
    float** ratio = sim.mpCongestionRatioMap->GetGridData();
    uint8** load = sim.mpRoadLoadMap->GetGridData();
    const uint32* const* switches = sim.mpTransitSwitchMap->GetGridData();
    const float inverseRoad = sim.mTuning.mfInverseCapacity[kRoadType];
    const float decay = sim.mTuning.mfTrafficDecay;
    // Indexed by network type, so each type on the map must be below 14.
    float sums[14] = {};
    uint32 counts[14] = {};
    float maxima[14] = {};
    uint32 over[14] = {};
    for (int x = 0; x < kCells; ++x)
    {
        for (int z = 0; z < kCells; ++z)
        {
            float v = 0.0f;
            float r = 0.0f;
            bool touched = false;
            for (const auto* info = sim.mNetworkInfo[size_t(x) * kCells + size_t(z)]; info;
                 info = info->mpNext)
            {
                float& d = sim.mpTransitNetworkTrafficMaps[info->mTransitNetwork]->GetGridData()[x][z];
                // Networks 2 and 3 add nothing to volume or road load, but their congestion still
                // counts in the ratio, the sums and the accident check below.
                if (info->mTransitNetwork != 2 && info->mTransitNetwork != 3)
                {
                    v = std::max(v, d);
                    if (d != 0.0f)
                    {
                        const uint8 b = VQMTrafficMapValues::RoadLoad(d, inverseRoad);
                        // One tract covers 4 x 4 cells and keeps the highest load among them:
                        // cells 4 to 7 on an axis all land in tract 1.
                        uint8& tract = load[x >> 2][z >> 2];
                        tract = std::max(tract, b);
                    }
                }
                const float c = info->mInverseCapacity * d;
                r = std::max(r, c);
                if (info->mConnectionCount >= 4 && sim.mTuning.mAccidentRiskCurve.GetOutputValue(c) > 0.0f)
                    sim.mPotentialAccidents.push_back({x, z, c});
                sums[info->mNetworkType] += c;
                ++counts[info->mNetworkType];
                maxima[info->mNetworkType] = std::max(maxima[info->mNetworkType], c);
                over[info->mNetworkType] += c > 1.0f;
                // d refers to the grid itself, so the decay has to come after every use of the old
                // traffic value.
                d *= decay;
                touched = true;
            }
            if (const uint32 id = switches[x][z])
            {
                auto& record = sim.mTransitSwitches[id];
                r = std::max(r, record.mUsage / record.mCapacity);
                touched = true;
            }
            // A cell with a network or switch but no traffic gets volume 1, because the final map
            // treats 0 as nothing there and writes 0 for both outputs.
            volume[x][z] = touched ? std::max(v, 1.0f) : v;
            ratio[x][z] = r;
        }
    }
    benchmark::DoNotOptimize(sums);
    benchmark::DoNotOptimize(counts);
    benchmark::DoNotOptimize(maxima);
    benchmark::DoNotOptimize(over);
    // Without this the list would grow by another full set of junctions on each run.
    sim.mPotentialAccidents.clear();
}

void BM_PlainCreateMaps(benchmark::State& state)
{
    cBenchCity city;
    for (auto _ : state)
    {
        city.sim.mpRoadLoadMap->SetTractValues(0);
        PlainCreateMaps(city.sim);
    }
}
QM_BENCHMARK(BM_PlainCreateMaps);

void BM_TrafficCreateFinalMap(benchmark::State& state)
{
    cBenchCity city;
    const cVQMLimitTimer unlimited(1.0e9f);
    city.sim.mpCellIterator->Reset();
    city.sim.WorkOnCreateMaps(unlimited);
    for (auto _ : state)
    {
        city.sim.mpCellIterator->Reset();
        benchmark::DoNotOptimize(city.sim.WorkOnCreateFinalMap(unlimited));
        // Empties what the test server has collected, so that it does not pile up from run to run.
        city.world.mServer.mPosted.clear();
    }
}
QM_BENCHMARK(BM_TrafficCreateFinalMap);

void BM_PlainCreateFinalMap(benchmark::State& state)
{
    cBenchCity city;
    city.sim.mpCellIterator->Reset();
    city.sim.WorkOnCreateMaps(cVQMLimitTimer(1.0e9f));
    cBenchTraffic& sim = city.sim;
    for (auto _ : state)
    {
        const float* const* volume = sim.mpTrafficVolumeMap->GetGridData();
        const float* const* ratio = sim.mpCongestionRatioMap->GetGridData();
        uint8** air = sim.mpAirPollutingTrafficMap->GetGridData();
        uint8** congestion = sim.mpCongestionMap->GetGridData();
        for (int x = 0; x < kCells; ++x)
        {
            for (int z = 0; z < kCells; ++z)
            {
                const float v = volume[x][z];
                air[x][z] = v == 0.0f ? 0 : VQMTrafficMapValues::AirPollutingTraffic(v);
                congestion[x][z] =
                    v == 0.0f ? 0
                              : VQMTrafficMapValues::Congestion(
                                    cVQMTrafficSimulator::mCongestionToInverseSpeedCurve.GetOutputValue(
                                        ratio[x][z]),
                                    sim.mTuning.mfCongestionDisplayScale);
            }
        }
        benchmark::DoNotOptimize(congestion[0][0]);
    }
}
QM_BENCHMARK(BM_PlainCreateFinalMap);

QM_BENCH_RATIO("BM_TrafficCreateMaps", "BM_PlainCreateMaps");
QM_BENCH_RATIO("BM_TrafficCreateFinalMap", "BM_PlainCreateFinalMap");
} // namespace
} // namespace bench_traffic
