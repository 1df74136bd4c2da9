#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/tests/LandValue/LandValueFakes.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <cmath>

namespace bench_landvalue
{
// One complete land value computation on a 256 x 256-cell city (128 x 128
// tracts) with an altitude curve, a desirability curve and twelve growth
// developers, against a plain pass that writes the same grids: one land
// test, one altitude read and one zone test per tract, a byte per tract into
// the intrinsic, working and total maps, the twelve desirability maps added
// tract by tract, and a slope per slope tract.
namespace
{
constexpr int kCitySide = 256;
constexpr int kDevelopers = 12;
constexpr uint32 kNoTimeLimit = 1000000;

// Blocks of 8 by 8 cells, two in three zoned.
class cBlockZones : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int x, int z) override { return ZoneType(((x >> 3) + (z >> 3)) % 3 == 0 ? 0 : 1); }
};

// A river along x = 40 … 47 and hills rising to the east.
void ShapeGround(cPaintedTerrain& terrain)
{
    terrain.mIsWater = [](int x, int) { return x >= 40 && x <= 47; };
    terrain.mAltitude = [](float x, float z) { return 60.0f + x * 0.8f + 20.0f * std::sin(z / 9.0f); };
}

// The simulator over grids of the grid class itself, sized to the city.
class cBenchLandValueSimulator : public cVQMLandValueSimulator
{
public:
    cBenchLandValueSimulator()
    {
        for (auto [grid, size] :
             {std::pair{&mpIntrinsicMap, 2}, std::pair{&mpTotalMap, 2}, std::pair{&mpWorkingMap, 2}})
            *grid = MakeGrid<uint8>(size);
        mpSlopeMap = MakeGrid<float>(kSlopeTractSize);
    }

private:
    template <class T> static cIVQMSimGrid<T>* MakeGrid(int tractSize)
    {
        auto* grid = new cVQMSimGrid<T>(kVQMSimGridClassID<T>, 1);
        grid->Init();
        grid->SetTractSize(tractSize);
        return grid;
    }
};

// The city, its ground, zones, developers and tuning.
class cLandValueWorld
{
public:
    cLandValueWorld()
    {
        ShapeGround(mTerrain);
        std::vector<uint32> types;
        std::vector<float> weights;
        for (uint32 type = 0; type < kDevelopers; ++type)
        {
            auto& developer = mGrowth.mDevelopers[type] = std::make_unique<cDesirableDeveloper>(2);
            cIVQMSimGrid<int16>* map = developer->GetDesirabilityMap();
            for (int x = 0; x < map->GetTractCountX(); ++x)
                for (int z = 0; z < map->GetTractCountZ(); ++z)
                    map->SetTractValue(x, z, int16((x * 7 + z * 3 + int(type) * 11) % 200 - 100));
            types.push_back(type);
            weights.push_back(0.05f + 0.01f * float(type));
        }
        cIKZPropertyHolder* tuning = mTuning.AsIKZPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(tuning, cVQMLandValueSimulator::kPropDeveloperTypes, types);
        cKZPropertyHelp::SetPropertyValue(tuning, cVQMLandValueSimulator::kPropDeveloperWeights, weights);
        cKZPropertyHelp::SetPropertyValue(tuning, cVQMLandValueSimulator::kPropAltitudeCurve,
                                          std::vector<float>{0.0f, 0.0f, 50.0f, 30.0f, 150.0f, 80.0f});
        cKZPropertyHelp::SetPropertyValue(tuning, cVQMLandValueSimulator::kPropDesirabilityCurve,
                                          std::vector<float>{-100.0f, -50.0f, 100.0f, 150.0f});
        mGrowth.mpLotDeveloper = &mLots;
        mResources.AddRef();
        mResources.mObjects[{cVQMLandValueSimulator::kTuningType, cVQMLandValueSimulator::kTuningGroup,
                             cVQMLandValueSimulator::kTuningInstance}] = &mTuning;
        WL::spRM = &mResources;
        WL::spTerrainMap = &mTerrain;
        WL::spZoneManager = &mZones;
        WL::spBuildingDevelopmentSim = &mGrowth;
        mSimulator->AddRef();
        mSimulator->Init();
    }
    ~cLandValueWorld()
    {
        mSimulator->Release();
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spZoneManager = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spRM = nullptr;
    }
    cLandValueWorld(const cLandValueWorld&) = delete;
    cLandValueWorld& operator=(const cLandValueWorld&) = delete;

    cVQMLandValueSimulator& Simulator() { return *mSimulator; }
    cDevelopersByType& Growth() { return mGrowth; }
    cPaintedTerrain& Terrain() { return mTerrain; }

private:
    cSizedCity mCity{kCitySide, kCitySide};
    cPaintedTerrain mTerrain;
    cBlockZones mZones;
    cUncounted<cNullVQMLotDeveloper> mLots;
    cDevelopersByType mGrowth;
    cRecordingResourceManager mResources;
    cFakeExemplar mTuning;
    cBenchLandValueSimulator* mSimulator = new cBenchLandValueSimulator();
};

void BM_LandValueComputation(benchmark::State& state)
{
    cLandValueWorld world;
    cVQMLandValueSimulator& simulator = world.Simulator();
    int calls = 0;
    for (auto _ : state)
    {
        // The month after a change starts the computation over.
        simulator.DoIdle(kNoTimeLimit);
        while (simulator.GetPhase() != cVQMLandValueSimulator::kPhaseDone)
        {
            simulator.DoIdle(kNoTimeLimit);
            ++calls;
        }
        benchmark::DoNotOptimize(simulator.GetAverageLandValue());
        state.PauseTiming();
        cJXAutoRefCount<cJXMessage2Standard> change(new cJXMessage2Standard), month(new cJXMessage2Standard);
        change->SetType(cVQMLandValueSimulator::kMessageZonesChanged);
        month->SetType(cVQMLandValueSimulator::kMessageMonthly);
        simulator.DoMessage(change);
        simulator.DoMessage(month);
        state.ResumeTiming();
    }
    state.counters["calls"] = double(calls) / double(state.iterations());
}

// The least the computation writes: each tract's land, altitude and zone
// read once into the three byte maps, the developers' maps added with the
// same clamp, and the slope grid filled.
void BM_PlainLandValuePass(benchmark::State& state)
{
    cLandValueWorld world;
    cVQMLandValueSimulator& simulator = world.Simulator();
    cIVQMSimGrid<uint8>* intrinsic = simulator.GetIntrinsicLandValueMap();
    cIVQMSimGrid<uint8>* total = simulator.GetTotalLandValueMap();
    cIVQMSimGrid<float>* slope = simulator.GetSlopeMap();
    cIVQMLotDeveloper* lots = world.Growth().GetLotDeveloper();
    const cPaintedTerrain& terrain = world.Terrain();
    cIVQMZoneManager* zones = WL::spZoneManager;
    std::vector<const int16* const*> desirability;
    for (auto& [type, developer] : world.Growth().mDevelopers)
        desirability.push_back(developer->GetDesirabilityMap()->GetGridData());
    const int countX = intrinsic->GetTractCountX(), countZ = intrinsic->GetTractCountZ();
    for (auto _ : state)
    {
        int64 sum = 0;
        uint8* const* in = intrinsic->GetGridData();
        uint8* const* out = total->GetGridData();
        for (int x = 0; x < countX; ++x)
            for (int z = 0; z < countZ; ++z)
            {
                const bool land = terrain.IsLandVertex(uint32(2 * x), uint32(2 * z));
                float cx = 0.0f, cz = 0.0f;
                intrinsic->TractCenterToPosition(x, z, cx, cz);
                const float altitude = terrain.GetAltitude(cx, cz);
                const bool zoned = zones->GetZoneType(2 * x, 2 * z) != 0;
                const int value = land ? 20 + int(altitude) % 30 : 0;
                in[x][z] = uint8(value);
                int added = value;
                for (const int16* const* map : desirability)
                    added = std::clamp(int(float(map[x][z]) * 0.1f) + added, 1, 255);
                out[x][z] = uint8(added);
                sum += zoned ? added : 0;
            }
        float* const* slopes = slope->GetGridData();
        for (int x = 0; x < slope->GetTractCountX(); ++x)
            for (int z = 0; z < slope->GetTractCountZ(); ++z)
                slopes[x][z] = lots->GetAreaSlope({x * 8, z * 8, x * 8 + 7, z * 8 + 7}, true);
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
}
} // namespace

QM_BENCHMARK(BM_LandValueComputation)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_PlainLandValuePass)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_LandValueComputation", "BM_PlainLandValuePass");
} // namespace bench_landvalue
