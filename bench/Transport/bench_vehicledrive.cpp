/*
 * Compares a vehicle's collision check, which finds its neighbours through the occupant manager,
 * with a linear pass over stored boxes. Both benchmarks build the same street, a grid of standing
 * cars with one more vehicle in a gap between them. The street sets the global city and occupant
 * manager for its lifetime and clears them when it goes, so two must not overlap. Nothing moves
 * during timing, so every iteration meets the same layout.
 */
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQMAutomata/tests/Vehicles/VehicleDriveWorld.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <vector>

namespace bench_vehicledrive
{
// The driven car's collision test among 300 vehicles filed in the occupant
// manager, against a plain scan of the same 300 boxes for overlap with the
// car's own box.
namespace
{
constexpr int kDriveBenchColumns = 20;
constexpr int kDriveBenchRows = 15;
// 4 m cars this far apart, the driven one between them: none touch, so
// every check does the whole search and no car is knocked about.
constexpr float kDriveBenchSpacing = 6.0f;
constexpr float kDriveBenchOrigin = 40.0f;
constexpr float kDriveBenchCitySide = cTrafficTestCity::kCells * cTrafficTestCity::kCellSide;

// Filled by GetBoundingBox; elements 0 and 2, the ground axes x and z, are the ones compared.
struct tDriveBenchBox
{
    float min[3];
    float max[3];
};

class cDriveBenchStreet
{
public:
    cDriveBenchStreet()
    {
        WL::spCity = &mCity;
        // The manager gets its size and is initialised before Park files the first vehicle in it.
        mOccupants->SetCitySize(kDriveBenchCitySide, kDriveBenchCitySide);
        mOccupants->Init();
        WL::spOccupantManager = mOccupants;
        for (int row = 0; row < kDriveBenchRows; ++row)
            for (int column = 0; column < kDriveBenchColumns; ++column)
                mParked.push_back(Park({kDriveBenchOrigin + float(column) * kDriveBenchSpacing, 0.0f,
                                        kDriveBenchOrigin + float(row) * kDriveBenchSpacing}));
        // Mid-street, half a spacing off the rows and columns.
        mDriven = Park({kDriveBenchOrigin + kDriveBenchSpacing * (float(kDriveBenchColumns / 2) - 0.5f), 0.0f,
                        kDriveBenchOrigin + kDriveBenchSpacing * (float(kDriveBenchRows / 2) + 0.5f)});
        mDriven->HoldSpeed(0.02f);
    }
    ~cDriveBenchStreet()
    {
        // Every vehicle is taken out before the manager shuts down, and the globals are cleared
        // last.
        for (auto& vehicle : mParked)
            mOccupants->RemoveOccupant(vehicle, false, 0);
        mOccupants->RemoveOccupant(mDriven, false, 0);
        mOccupants->Shutdown();
        WL::spOccupantManager = nullptr;
        WL::spCity = nullptr;
    }
    cDriveBenchStreet(const cDriveBenchStreet&) = delete;
    cDriveBenchStreet& operator=(const cDriveBenchStreet&) = delete;

    // One box for each parked car, in the order of mParked. The driven car is left out, so the
    // scan does not count it against itself.
    std::vector<tDriveBenchBox> Boxes()
    {
        std::vector<tDriveBenchBox> boxes(mParked.size());
        for (size_t i = 0; i < mParked.size(); ++i)
            mParked[i]->GetBoundingBox(boxes[i].min, boxes[i].max);
        return boxes;
    }

    cTrafficTestCity mCity;
    cJXAutoRefCount<cVQMOccupantManager> mOccupants{new cVQMOccupantManager};
    std::vector<cJXAutoRefCount<cDrivenVehicle>> mParked;
    cJXAutoRefCount<cDrivenVehicle> mDriven;

private:
    cJXAutoRefCount<cDrivenVehicle> Park(const cQ3DVector3& place)
    {
        cJXAutoRefCount<cDrivenVehicle> vehicle(new cDrivenVehicle);
        vehicle->GiveModel(kFourByTwoModel);
        const float facing[3] = {1.0f, 0.0f, 0.0f};
        // Passes the address of x as the start of three floats, which relies on x, y and z lying
        // next to each other. Model and position are set before the vehicle is filed.
        vehicle->MoveTo(&place.x, facing);
        vehicle->SetAutomataFlag(cVQMAutomaton::kFlagCollide, true);
        mOccupants->InsertOccupant(vehicle, 0);
        return vehicle;
    }
};

void BM_DrivenCollisionCheck(benchmark::State& state)
{
    cDriveBenchStreet street;
    cQ3DVector3 normal;
    float impact = 0.0f;
    for (auto _ : state)
        benchmark::DoNotOptimize(street.mDriven->DoCollisionCheck(normal, impact));
}
QM_BENCHMARK(BM_DrivenCollisionCheck);

void BM_PlainBoxOverlapScan(benchmark::State& state)
{
    cDriveBenchStreet street;
    // Fetched once before timing, so the scan pays for the comparisons alone and not for asking
    // each vehicle for its box.
    const std::vector<tDriveBenchBox> boxes = street.Boxes();
    tDriveBenchBox own;
    street.mDriven->GetBoundingBox(own.min, own.max);
    for (auto _ : state)
    {
        int overlapping = 0;
        // Two boxes overlap when each starts before the other ends on both x and z; height is
        // ignored. The comparisons are strict, so spans of 0 to 4 and 4 to 8 only touch and add 0.
        for (const tDriveBenchBox& box : boxes)
            overlapping += box.min[0] < own.max[0] && own.min[0] < box.max[0] && box.min[2] < own.max[2] &&
                           own.min[2] < box.max[2];
        benchmark::DoNotOptimize(overlapping);
    }
}
QM_BENCHMARK(BM_PlainBoxOverlapScan);
QM_BENCH_RATIO("BM_DrivenCollisionCheck", "BM_PlainBoxOverlapScan");
} // namespace
} // namespace bench_vehicledrive
