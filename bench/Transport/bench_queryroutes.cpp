/*
 * Fills a city with lots whose trips carry compressed routes, then times drawing routes, summing
 * trip volumes and plainly decoding each route. The benchmarks share one city, built on first use
 * by BenchRouteCity, so its trips are written once and must not be changed by any of them. The
 * path view belongs to that city as well, which is why the drawing benchmark clears it before each
 * pass. Each query benchmark is then set against the plain decoding pass.
 */
#include "VQM000App/CityView/QueryRoutes/cVQMQueryRoutes.h"
#include "VQM000App/tests/CityView/QueryRoutesWorld.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

namespace bench_queryroutes
{
// The traffic query's route display over 10,000 lots of 2 x 2 cells in a
// 200 x 200 cell city, each with ten trips of 40 steps (20 along x, then 20
// along z), drawn into a path view that keeps the paths; and the sums of
// travellers by travel type. The baseline reads every route of every trip
// with the route reader and does nothing else: the least any display of
// these trips must do.
namespace
{
constexpr int kLotsPerSide = 100;
constexpr int kTripsPerLot = 10;
constexpr int kLegSteps = 20;
constexpr uint8 kBenchCar = 1;
// Corners are inclusive, as in the lots' own rectangles: 10 x 10 cells, the ground of 25 lots.
const VQMRect<int> kQueriedCells{90, 90, 99, 99};

struct cBenchRouteCity : cQueryRoutesSetting
{
    cBenchRouteCity()
    {
        for (int i = 0; i < kLotsPerSide * kLotsPerSide; ++i)
        {
            const int x = (i % kLotsPerSide) * 2;
            const int z = (i / kLotsPerSide) * 2;
            cRoutesTestLot& lot = AddLot({x, z, x + 1, z + 1});
            for (int trip = 0; trip < kTripsPerLot; ++trip)
            {
                // The start moves through the lot's four cells: trip 3 starts at (x + 1, z + 1),
                // and trip 4 is back at (x, z).
                cVQMTripData data = RoutesTestTrip(Route(x + trip % 2, z + trip / 2 % 2), uint32(1 + trip));
                data.mTravelTypesUsed = 1u << kBenchCar;
                lot.mSource.mTrips.push_back(std::move(data));
            }
        }
    }

    static std::vector<uint8> Route(int x, int z)
    {
        std::vector<uint8> route;
        uint32 types = 0;
        cVQMCompressedRouteWriter writer(route, types);
        // Forty steps visit 41 cells, hence the <=. From (10, 10), step 20 is at (30, 10), the
        // corner, and step 40 at (30, 30). The largest coordinate is 198 + 1 + 20 = 219, which
        // still fits the uint8 fields.
        for (int step = 0; step <= 2 * kLegSteps; ++step)
        {
            const int cellX = x + std::min(step, kLegSteps);
            const int cellZ = z + std::max(step - kLegSteps, 0);
            writer.Add({int16(cellX), int16(cellZ), kBenchCar, uint8(cellX), uint8(cellZ), false});
        }
        // The writer works on route by reference, so it has to finish before the vector is
        // returned.
        writer.Finish();
        return route;
    }
};

cBenchRouteCity& BenchRouteCity()
{
    // Built at the first call, which each benchmark makes ahead of its timed loop, so the
    // construction is not measured.
    static cBenchRouteCity city;
    return city;
}

void BM_ShowRoutesThroughARectangle(benchmark::State& state)
{
    cBenchRouteCity& city = BenchRouteCity();
    const cVQMQueryRoutes routes(city.Sources());
    for (auto _ : state)
    {
        city.mView->ClearPaths();
        routes.ShowAllRoutesThatIntersectCityRect(kQueriedCells, false, cVQMQueryRoutes::kAllTravelTypes,
                                                  *city.mView);
    }
    // As the view is cleared in each iteration, this is the number of paths from one pass, not a
    // total over the run.
    state.counters["paths"] = double(city.mView->GetPaths().size());
}
QM_BENCHMARK(BM_ShowRoutesThroughARectangle)->Unit(benchmark::kMillisecond);

void BM_TripVolumesOverARectangle(benchmark::State& state)
{
    const cVQMQueryRoutes routes(BenchRouteCity().Sources());
    for (auto _ : state)
        benchmark::DoNotOptimize(routes.SumTripVolumes(kQueriedCells, false));
    // Summed once more after the loop, so that filling the counter costs no measured time.
    state.counters["cars"] = double(routes.SumTripVolumes(kQueriedCells, false)[kBenchCar]);
}
QM_BENCHMARK(BM_TripVolumesOverARectangle)->Unit(benchmark::kMillisecond);

void BM_TripVolumesOfEveryLot(benchmark::State& state)
{
    cBenchRouteCity& city = BenchRouteCity();
    const cVQMQueryRoutes routes(city.Sources());
    // One iteration sums all 10,000 lots, one call per lot, through the overload that takes a
    // lot's own trips.
    for (auto _ : state)
        for (const auto& lot : city.mLotStore)
            benchmark::DoNotOptimize(routes.SumTripVolumes(lot->mSource));
}
QM_BENCHMARK(BM_TripVolumesOfEveryLot)->Unit(benchmark::kMillisecond);

void BM_ReadEveryRoute(benchmark::State& state)
{
    cBenchRouteCity& city = BenchRouteCity();
    for (auto _ : state)
    {
        uint64 cells = 0;
        for (const auto& lot : city.mLotStore)
            for (const cVQMTripData& trip : lot->mSource.mTrips)
            {
                cVQMCompressedRouteReader reader;
                reader.SetData(&trip.mRoute);
                // Adding up the coordinates gives each decoded step a use, so the compiler cannot
                // drop the reading.
                for (cVQMCompressedRouteReader::UncompressedData step; reader.GetNext(step);)
                    cells += uint64(step.x + step.z);
            }
        benchmark::DoNotOptimize(cells);
    }
}
QM_BENCHMARK(BM_ReadEveryRoute)->Unit(benchmark::kMillisecond);

QM_BENCH_RATIO("BM_ShowRoutesThroughARectangle", "BM_ReadEveryRoute");
QM_BENCH_RATIO("BM_TripVolumesOverARectangle", "BM_ReadEveryRoute");
QM_BENCH_RATIO("BM_TripVolumesOfEveryLot", "BM_ReadEveryRoute");
} // namespace
} // namespace bench_queryroutes
