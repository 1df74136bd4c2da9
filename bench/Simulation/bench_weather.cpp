#include "VQMSim/tests/Weather/WeatherFixture.h"

#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace bench_weather
{
// The weekly moisture map of a 256 x 256 city of rolling hills with a sea
// along one edge, against a copy of the map, the floor of any pass that
// writes it, and a plain 5 x 5 convolution of it, what the map's blur
// would cost without its separable filters.
namespace
{
constexpr int kCells = 256;

// Heights and water in flat arrays, so that the terrain's answers cost
// what the game's do.
class cHillyTerrain : public cFakeTerrain
{
public:
    cHillyTerrain() : mHeights(size_t(kCells + 1) * (kCells + 1)), mWater(size_t(kCells) * kCells)
    {
        for (int z = 0; z <= kCells; ++z)
            for (int x = 0; x <= kCells; ++x)
                mHeights[Vertex(x, z)] = 40.0f * std::sin(float(x) * 0.11f) * std::cos(float(z) * 0.07f) +
                                         (x < 24 ? -30.0f : 20.0f);
        for (int z = 0; z < kCells; ++z)
            for (int x = 0; x < kCells; ++x)
                mWater[size_t(x) * kCells + size_t(z)] = mHeights[Vertex(x, z)] < 0.0f;
    }
    uint32 CellCountX() override { return kCells; }
    uint32 CellCountZ() override { return kCells; }
    void GetAltitudes(const VQMRect<int>& r, float* out, long rowStep, long columnStep) override
    {
        for (int z = r.z1; z <= r.z2; ++z)
            for (int x = r.x1; x <= r.x2; ++x)
                out[(z - r.z1) * rowStep + (x - r.x1) * columnStep] = mHeights[Vertex(x, z)];
    }
    void GetVertexNormal(uint32, uint32, cQ3DVector3& n) override { n = {0.3f, 0.9f, 0.3f}; }
    bool CellHasWater(uint32 x, uint32 z) const override { return mWater[size_t(x) * kCells + z]; }

private:
    static size_t Vertex(int x, int z) { return size_t(z) * (kCells + 1) + size_t(x); }
    std::vector<float> mHeights;
    std::vector<uint8> mWater;
};

// The weather of the hilly city, as the game starts it.
class cMoistureWorld
{
public:
    cMoistureWorld()
    {
        WL::spMS2 = &mServer;
        WL::spTerrain = &mTerrain;
        mWeather = new cTestWeatherSimulator();
        mWeather->AddRef();
        mWeather->mRandom.Seed(1);
        mWeather->Init();
    }
    ~cMoistureWorld()
    {
        mWeather->Release();
        mServer.mPosted.clear();
        WL::spTerrain = nullptr;
        WL::spMS2 = nullptr;
    }
    void Step()
    {
        mWeather->SimulateMoisture({0, 0, kCells, kCells});
        mServer.mPosted.clear();
    }

    cFakeMessageServer2 mServer;
    cWeatherCity mCity{kCells};
    cHillyTerrain mTerrain;
    cTestWeatherSimulator* mWeather = nullptr;
};

void BM_SimulateMoisture(benchmark::State& state)
{
    cMoistureWorld world;
    for (auto _ : state)
    {
        world.Step();
        benchmark::DoNotOptimize(world.mWeather->mMoistureMap[1][1]);
    }
}

void BM_CopyMoistureMap(benchmark::State& state)
{
    std::vector<uint8> from(size_t(kCells) * kCells, 100), to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
}

void BM_PlainConvolution5x5(benchmark::State& state)
{
    std::vector<uint8> from(size_t(kCells) * kCells), to(from.size());
    for (size_t i = 0; i < from.size(); ++i)
        from[i] = uint8(i * 2654435761u >> 24);
    const int taps[5] = {1, 4, 6, 4, 1};
    for (auto _ : state)
    {
        for (int x = 0; x < kCells; ++x)
            for (int z = 0; z < kCells; ++z)
            {
                int sum = 0;
                for (int i = -2; i <= 2; ++i)
                    for (int j = -2; j <= 2; ++j)
                        sum += taps[i + 2] * taps[j + 2] *
                               from[size_t(std::clamp(x + i, 0, kCells - 1)) * kCells +
                                    size_t(std::clamp(z + j, 0, kCells - 1))];
                to[size_t(x) * kCells + size_t(z)] = uint8((sum + 128) / 256);
            }
        benchmark::ClobberMemory();
    }
}
} // namespace

QM_BENCHMARK(BM_SimulateMoisture)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_CopyMoistureMap)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_PlainConvolution5x5)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_SimulateMoisture", "BM_CopyMoistureMap");
QM_BENCH_RATIO("BM_SimulateMoisture", "BM_PlainConvolution5x5");
} // namespace bench_weather
