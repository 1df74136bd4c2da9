/*
 * Fills a city's land value, park and trip grids with fixed patterns and times two ways of turning
 * them into growth terms for each tract. Run hands the work to the developer under test, while
 * RunPlain reads the same grids itself and evaluates the same curves. Each benchmark builds its
 * world once, before its timing loop, with the benchmark argument as the tract size, so the setup
 * is not measured.
 */
#include "VQM000App/tests/Growth/GrowthDeveloperWorld.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench_growthmap
{
// A growth developer's whole map update (steps 1 to 20: base value, land
// value, park and trip length terms, publishing, occupancy, feedback and
// ranking) over a 256 x 256 city at tract sizes 1 and 4, against a plain
// loop that applies the same three curves to the same grids.
namespace
{
constexpr int32 kSide = 256;

class cGrowthMapBench : public GrowthDeveloperWorld
{
public:
    explicit cGrowthMapBench(uint8 tractSize) : GrowthDeveloperWorld(kSide)
    {
        // The base is a test fixture and no test runner drives it here, so the constructor and
        // destructor call SetUp and TearDown themselves.
        SetUp();
        cKZPropertyHelp::SetPropertyValue(&mExemplar, Dev::kPropTractSize, tractSize);
        Curve(Dev::kCurveProperties[Dev::kCurveLandValue], kLandValueCurve);
        Curve(Dev::kCurveProperties[Dev::kCurvePark], kParkCurve);
        Curve(Dev::kCurveProperties[Dev::kCurveTripLength], kTripCurve);
        for (int x = 0; x < kSide; ++x)
            for (int z = 0; z < kSide; ++z)
            {
                mLandValue.mpTotal->SetTractValue(x, z, uint8((x * 7 + z * 3) & 0xFF));
                // x ^ z runs from 0 to 255, so the park values run from -50 to 149 and stay within
                // the ends of kParkCurve: 255 ^ 0 gives 55 - 50 = 5.
                mAura.mpPark->SetTractValue(x, z, int16((x ^ z) % 200 - 50));
                mTraffic.mpTrips->SetTractValue(x, z, uint8((x + z) % 40));
            }
        mZones.mZone = 1;
        mCatalogue.mCellCapacity = 3.0f;
        Developer().UpdateMaxCapacity({0, 0, kSide - 1, kSide - 1});
        Developer().GetCapacityMap()->SetTractValues(30);
    }
    ~cGrowthMapBench() override { TearDown(); }
    void TestBody() override {}

    void Run()
    {
        RunMapUpdate();
        benchmark::DoNotOptimize(Developer().GetGrowthList().data());
    }

    // The same terms, tract by tract, straight from the grids.
    void RunPlain(std::vector<int16>& out)
    {
        const int32 size = Developer().GetTractSize();
        const int32 count = kSide / size;
        out.resize(size_t(count) * count);
        cVQMResponseCurve land, park, trips;
        land.SetResponseCurveData(Points(kLandValueCurve));
        park.SetResponseCurveData(Points(kParkCurve));
        trips.SetResponseCurveData(Points(kTripCurve));
        for (int tx = 0; tx < count; ++tx)
            for (int tz = 0; tz < count; ++tz)
            {
                int64 landSum = 0, parkSum = 0;
                // A tract without trips keeps 255, the last point of kTripCurve, where the term is
                // -40.
                uint8 shortest = 255;
                for (int x = tx * size; x < (tx + 1) * size; ++x)
                    for (int z = tz * size; z < (tz + 1) * size; ++z)
                    {
                        landSum += mLandValue.mpTotal->GetTractValue(x, z);
                        parkSum += mAura.mpPark->GetTractValue(x, z);
                        // A zero counts as no trip and is skipped; otherwise it would win the
                        // minimum.
                        if (const uint8 trip = mTraffic.mpTrips->GetTractValue(x, z); trip)
                            shortest = std::min(shortest, trip);
                    }
                const int64 cells = int64(size) * size;
                // Each term loses its fraction before the addition, and the averages are already
                // whole numbers, rounded towards zero. Averages of 100 and 0 with a shortest trip
                // of 20 fall on curve points and give 80 + 10 + 0 + 0 = 90.
                const int64 sum = 80 + int64(std::trunc(land.GetOutputValue(float(landSum / cells)))) +
                                  int64(std::trunc(park.GetOutputValue(float(parkSum / cells)))) +
                                  int64(std::trunc(trips.GetOutputValue(float(shortest))));
                out[size_t(tx) * count + tz] = int16(std::clamp<int64>(sum, -32768, 32767));
            }
        benchmark::DoNotOptimize(out.data());
    }

private:
    static std::vector<VQMPoint<float>> Points(const std::vector<float>& numbers)
    {
        std::vector<VQMPoint<float>> points;
        // Takes the numbers in pairs, so 0, -20, 100, 10 becomes (0, -20) and (100, 10); a last
        // number without a partner is dropped.
        for (size_t i = 0; i + 1 < numbers.size(); i += 2)
            points.push_back({numbers[i], numbers[i + 1]});
        return points;
    }
    inline static const std::vector<float> kLandValueCurve = {0, -20, 100, 10, 255, 40};
    inline static const std::vector<float> kParkCurve = {-50, -10, 0, 0, 150, 30};
    inline static const std::vector<float> kTripCurve = {0, 20, 20, 0, 255, -40};
};

void BM_GrowthMapUpdate(benchmark::State& state)
{
    cGrowthMapBench world(uint8(state.range(0)));
    for (auto _ : state)
        world.Run();
}

void BM_GrowthMapPlainLoop(benchmark::State& state)
{
    cGrowthMapBench world(uint8(state.range(0)));
    std::vector<int16> out;
    for (auto _ : state)
        world.RunPlain(out);
}
} // namespace

QM_BENCHMARK(BM_GrowthMapUpdate)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_GrowthMapPlainLoop)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
} // namespace bench_growthmap
