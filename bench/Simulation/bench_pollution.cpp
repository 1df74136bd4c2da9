/*
 * Times four jobs of the pollution simulator against plain loops over the same amounts of data,
 * and registers each pair as a ratio. Every benchmark builds its own cPollutionWorld before its
 * timed loop, so changes one makes to the grids cannot reach another. The world puts fake zone and
 * traffic services in the WL globals, initialises a simulator whose constructor has already made
 * its grids, then fills the four source grids with fixed patterns. The globals hold one world's
 * services and are cleared by its destructor, so two worlds must not be alive at once.
 */
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/tests/Pollution/PollutionFixture.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <deque>

namespace bench_pollution
{
// The pollution simulator on a 256 x 256-cell city (128 x 128 tracts): one
// day of tract visits (1,092 tracts) and a full cycle of 15 days, against a
// plain pass over as many tracts of the same grids that reads the four
// sources and writes air and water; 10,000 building placements and
// removals, against the bare radius effects those buildings spread; and one
// day's garbage offers, one per cell of the 16,384 tracts, down the disposal
// chain of a city with an incinerator and a waste-to-energy plant, against a
// plain sum of the same offers.
namespace
{
constexpr int kCitySide = 256;
constexpr int kDaysPerCycle = 15;
// Ten per side gives 100 buildings, 256 / 10 = 25 cells apart.
constexpr int kBuildingSide = 10; // buildings per side of their lattice
constexpr int kPlacementRounds = 100;
// Indexed by pollution type, as kDefaultRadii is. Index 3 goes to the radiation grid, and both its
// centre and its edge are 0, so these buildings add no radiation.
constexpr std::array<int32, 4> kBuildingCentre = {400, 300, 50, 0};
constexpr std::array<int32, 4> kBuildingEdge = {50, 20, 0, 0};

// Blocks of 8 by 8 cells of every zone type, landfills among them.
class cBlockZones : public cUncounted<cNullVQMZoneManager>
{
public:
    // The shifts turn a cell into its block: cell (8, 17) lies in block (1, 2) and gets (7 + 6) %
    // 16 = 13. As 7 and 16 share no factor, any 16 successive blocks along x run through all the
    // values 0 to 15.
    ZoneType GetZoneType(int x, int z) override { return ZoneType(((x >> 3) * 7 + (z >> 3) * 3) % 16); }
};

// Air-polluting traffic on every fourth row and column of cells.
class cGridTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    cGridTraffic()
    {
        mMap.Init();
        mMap.SetTractSize(1);
        // Traffic runs from 20 to 59, well inside uint8. Tract (4, 6) is on a fourth column and
        // gets 20 + 10 % 40 = 30, while (5, 6) is on neither and gets 0.
        for (int x = 0; x < mMap.GetTractCountX(); ++x)
            for (int z = 0; z < mMap.GetTractCountZ(); ++z)
                mMap.SetTractValue(x, z, uint8(x % 4 == 0 || z % 4 == 0 ? 20 + (x + z) % 40 : 0));
    }
    cIVQMSimGrid<uint8>* GetAirPollutingTrafficMap() override { return &mMap; }
    cVQMSimGrid<uint8> mMap{kVQMSimGridClassID<uint8>, 1};
};

// The simulator over grids of the grid class itself, sized to the city.
class cBenchPollutionSimulator : public cVQMPollutionSimulator
{
public:
    using cVQMPollutionSimulator::EatGarbage;
    using cVQMPollutionSimulator::EndGarbageDay;
    using cVQMPollutionSimulator::Grid;
    using cVQMPollutionSimulator::StartGarbageDay;
    // Lets the plain passes visit exactly as many tracts as the simulator reports for a day.
    uint32 TractsPerDay() const { return mnTractsPerDay; }

    // Fills mpGrids during construction, so that the grids exist before the world calls Init and
    // writes the sources.
    cBenchPollutionSimulator()
    {
        for (size_t index = 0; index < kGridCount; ++index)
        {
            auto* grid = new cVQMSimGrid<int16>(kVQMSimGridClassID<int16>, 1);
            grid->Init();
            // The tract size, the instance and the slot in mpGrids share one index, so the two
            // tables must keep the order of the grid indices.
            grid->SetTractSize(kGridTractSizes[index]);
            grid->SetInstanceID(kGridInstances[index]);
            mpGrids[index] = grid;
        }
    }
};

// A city whose source grids hold a spread of pollution, a little radiation
// among it.
class cPollutionWorld
{
public:
    // The fake services are registered before Init so that the simulator can find them from the
    // start. The sources are filled last, so nothing Init does to the grids can disturb the
    // pattern.
    cPollutionWorld()
    {
        WL::spZoneManager = &mZones;
        WL::spTrafficSim = &mTraffic;
        mSimulator->AddRef();
        mSimulator->Init();
        FillSources();
    }
    // The simulator is released while the services are still registered. The globals are cleared
    // afterwards because they point at members that die with this object.
    ~cPollutionWorld()
    {
        mSimulator->Release();
        WL::spTrafficSim = nullptr;
        WL::spZoneManager = nullptr;
    }
    // A copy would share the raw simulator pointer and release the same reference a second time.
    cPollutionWorld(const cPollutionWorld&) = delete;
    cPollutionWorld& operator=(const cPollutionWorld&) = delete;

    cBenchPollutionSimulator& Simulator() { return *mSimulator; }

private:
    void FillSources()
    {
        using Sim = cVQMPollutionSimulator;
        // The positions in this array, not the grid indices, choose the pattern each source gets
        // below.
        cIVQMSimGrid<int16>* const sources[] = {
            mSimulator->Grid(Sim::kAirSource), mSimulator->Grid(Sim::kWaterSource),
            mSimulator->Grid(Sim::kGarbageSource), mSimulator->Grid(Sim::kRadiationGrid)};
        // The air source sets the bounds for all four grids, so they must have the same number of
        // tracts.
        for (int x = 0; x < sources[0]->GetTractCountX(); ++x)
            for (int z = 0; z < sources[0]->GetTractCountZ(); ++z)
            {
                // Fixed formulas give every run the same city. Tract (10, 20) gets air 590, water
                // 710, garbage 170 and no radiation, as 200 % 97 is 6. As 97 is prime, on 128 x
                // 128 tracts radiation is 1 only where x or z is 0 or 97.
                sources[0]->SetTractValue(x, z, int16((x * 37 + z * 11) % 3000));
                sources[1]->SetTractValue(x, z, int16((x * 13 + z * 29) % 2000));
                sources[2]->SetTractValue(x, z, int16((x * 7 + z * 5) % 400));
                sources[3]->SetTractValue(x, z, int16((x * z) % 97 == 0 ? 1 : 0));
            }
    }

    cSizedCity mCity{kCitySide, kCitySide};
    cBlockZones mZones;
    cGridTraffic mTraffic;
    // Declared last, so the city and both services are built before the simulator makes its grids.
    cBenchPollutionSimulator* mSimulator = new cBenchPollutionSimulator();
};

void BM_PollutionDay(benchmark::State& state)
{
    // Built outside the timed loop, so only the daily step is measured. The simulator carries its
    // state from one iteration to the next.
    cPollutionWorld world;
    for (auto _ : state)
    {
        world.Simulator().DoDailySimulation();
        benchmark::ClobberMemory();
    }
    state.counters["tracts"] = double(world.Simulator().TractsPerDay());
}

void BM_PollutionCycle(benchmark::State& state)
{
    cPollutionWorld world;
    for (auto _ : state)
    {
        // One iteration is 15 daily steps, so its time compares with the plain pass of a cycle,
        // not with that of a day.
        for (int day = 0; day < kDaysPerCycle; ++day)
            world.Simulator().DoDailySimulation();
        benchmark::ClobberMemory();
    }
}

// Row by row over the tracts from a moving start: each reads its four
// source values and writes its air and water, the least any tract visit
// does.
class cPlainTractPass
{
public:
    // Fetches the row pointers once, which keeps grid calls out of the timed loop. The pointers
    // belong to the simulator's grids, so the simulator must outlive this object and its grids
    // must keep their storage.
    explicit cPlainTractPass(cBenchPollutionSimulator& simulator)
    {
        using Sim = cVQMPollutionSimulator;
        for (auto [index, rows] :
             {std::pair{Sim::kAirSource, &mAirSource}, std::pair{Sim::kWaterSource, &mWaterSource},
              std::pair{Sim::kGarbageSource, &mGarbageSource}, std::pair{Sim::kRadiationGrid, &mRadiation},
              std::pair{Sim::kAirGrid, &mAir}, std::pair{Sim::kWaterGrid, &mWater}})
            *rows = simulator.Grid(index)->GetGridData();
        // These counts are used to index all six grids, which therefore need equal dimensions.
        mCountX = simulator.Grid(Sim::kAirSource)->GetTractCountX();
        mCountZ = simulator.Grid(Sim::kAirSource)->GetTractCountZ();
    }
    // Visits the given number of tracts, going on from where the last call stopped. The returned
    // sum makes the garbage and radiation reads count; without it the compiler could drop them.
    int64 Run(uint32 tracts)
    {
        int64 rest = 0;
        for (uint32 visit = 0; visit < tracts; ++visit)
        {
            // Splits the running index into row and column: with 128 tracts along z, index 300 is
            // x = 2, z = 44. After the last tract the index wraps to 0.
            const int x = mNext / mCountZ, z = mNext % mCountZ;
            mNext = (mNext + 1) % (mCountX * mCountZ);
            // Negative source values count as 0, both here and in the sum.
            const int air = std::max<int>(mAirSource[x][z], 0), water = std::max<int>(mWaterSource[x][z], 0);
            rest += std::max<int>(mGarbageSource[x][z], 0) + std::max<int>(mRadiation[x][z], 0);
            mAir[x][z] = int16(std::min(air, 32767));
            mWater[x][z] = int16(std::min(water, 32767));
        }
        return rest;
    }

private:
    int16** mAirSource = nullptr;
    int16** mWaterSource = nullptr;
    int16** mGarbageSource = nullptr;
    int16** mRadiation = nullptr;
    int16** mAir = nullptr;
    int16** mWater = nullptr;
    int mCountX = 0;
    int mCountZ = 0;
    // Index of the next tract, from 0 to mCountX * mCountZ - 1, kept between calls to Run.
    int mNext = 0;
};

void PlainTractPasses(benchmark::State& state, int days)
{
    cPollutionWorld world;
    cPlainTractPass pass(world.Simulator());
    // At 1,092 tracts a day, a cycle comes to 16,380 visits, four fewer than the 16,384 tracts, so
    // each pass of a cycle starts four tracts earlier than the one before.
    const uint32 tracts = world.Simulator().TractsPerDay() * uint32(days);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(pass.Run(tracts));
        benchmark::ClobberMemory();
    }
}

void BM_PlainTractPassOfADay(benchmark::State& state)
{
    PlainTractPasses(state, 1);
}

void BM_PlainTractPassOfACycle(benchmark::State& state)
{
    PlainTractPasses(state, kDaysPerCycle);
}

// Buildings of 2 by 2 cells on a lattice over the city, each carrying the
// pollution properties.
std::deque<cPollutingBuilding> MakeBuildings()
{
    // Growing a deque at its end leaves the earlier elements where they are, so references to the
    // buildings stay valid.
    std::deque<cPollutingBuilding> buildings;
    constexpr int kSpacing = kCitySide / kBuildingSide;
    for (int i = 0; i < kBuildingSide; ++i)
        for (int j = 0; j < kBuildingSide; ++j)
        {
            // The offsets 3 and 5 shift the lattice off the city's edge. The last building, i = j
            // = 9, covers cells (228, 230) to (229, 231), still inside the 256 cells.
            const int x = i * kSpacing + 3, z = j * kSpacing + 5;
            cPollutingBuilding& building = buildings.emplace_back(x, z, x + 1, z + 1);
            building.Set(cVQMPollutionSimulator::kPropPollutionAtCentre,
                         std::vector<int32>(kBuildingCentre.begin(), kBuildingCentre.end()));
            building.Set(cVQMPollutionSimulator::kPropPollutionAtEdge,
                         std::vector<int32>(kBuildingEdge.begin(), kBuildingEdge.end()));
            building.Set(cVQMPollutionSimulator::kPropPollutionRadii,
                         std::vector<float>(cVQMPollutionSimulator::kDefaultRadii.begin(),
                                            cVQMPollutionSimulator::kDefaultRadii.end()));
        }
    return buildings;
}

void BM_PlaceAndRemoveBuildings(benchmark::State& state)
{
    cPollutionWorld world;
    std::deque<cPollutingBuilding> buildings = MakeBuildings();
    for (auto _ : state)
    {
        // Each round inserts all 100 buildings before it removes any, so their effects overlap on
        // the grids. One iteration makes 10,000 insertions and as many removals.
        for (int round = 0; round < kPlacementRounds; ++round)
            for (bool inserted : {true, false})
                for (cPollutingBuilding& building : buildings)
                    world.Simulator().DoOccupantChanged(&building, inserted);
        benchmark::ClobberMemory();
    }
}

// The same radius effects, tracts found beforehand, straight on the grids.
void BM_BareRadiusEffects(benchmark::State& state)
{
    cPollutionWorld world;
    const std::deque<cPollutingBuilding> buildings = MakeBuildings();
    struct tEffect
    {
        int16** rows;
        int width;
        int height;
        int x;
        int z;
        float radius;
        float centre;
        float edge;
    };
    // One entry for each building and pollution type, 400 in all, worked out before timing starts.
    std::vector<tEffect> effects;
    for (const cPollutingBuilding& building : buildings)
        for (uint32 type = 0; type < 4; ++type)
        {
            cIVQMSimGrid<int16>* grid = world.Simulator().Grid(
                type == 3 ? cVQMPollutionSimulator::kRadiationGrid : cVQMPollutionSimulator::GridIndex(type));
            // The two zeros are the tract position, which PositionToTract fills in below.
            tEffect effect{grid->GetGridData(),
                           grid->GetTractCountX(),
                           grid->GetTractCountZ(),
                           0,
                           0,
                           cVQMPollutionSimulator::kDefaultRadii[type],
                           float(kBuildingCentre[type]),
                           float(kBuildingEdge[type])};
            // The effect is centred on the middle of the building's box; indices 0 and 2 are the x
            // and z axes.
            grid->PositionToTract((building.mMin[0] + building.mMax[0]) / 2,
                                  (building.mMin[2] + building.mMax[2]) / 2, effect.x, effect.z);
            effects.push_back(effect);
        }
    for (auto _ : state)
    {
        // The second pass negates centre and edge to take back what the first one added: +400 and
        // +50 for air, then -400 and -50. That makes 100 x 2 x 400 = 80,000 calls an iteration.
        for (int round = 0; round < kPlacementRounds; ++round)
            for (float sign : {1.0f, -1.0f})
                for (const tEffect& effect : effects)
                    cVQMMapUtilities::AddRadiusEffect(effect.rows, effect.width, effect.height, effect.x,
                                                      effect.z, effect.radius, sign * effect.centre,
                                                      sign * effect.edge);
        benchmark::ClobberMemory();
    }
}
// The day's offers: each cell's share of its tract's garbage source.
std::vector<float> GarbageOffers(cBenchPollutionSimulator& simulator)
{
    const cIVQMSimGrid<int16>* source = simulator.Grid(cVQMPollutionSimulator::kGarbageSource);
    // Each tract gives four equal offers. The division is done in float, so a source of 170 gives
    // four offers of 42.5 with no fraction lost.
    std::vector<float> offers;
    for (int x = 0; x < source->GetTractCountX(); ++x)
        for (int z = 0; z < source->GetTractCountZ(); ++z)
            offers.insert(offers.end(), 4, float(source->GetTractValue(x, z)) / 4.0f);
    return offers;
}

// An incinerator and a waste-to-energy plant that take part of a day's
// garbage, their use cleared before each day so that every day is alike.
class cGarbageFacilities
{
public:
    explicit cGarbageFacilities(cBenchPollutionSimulator& simulator) : mSimulator(simulator)
    {
        for (auto [facility, capacity] :
             {std::pair{&mIncinerator, cVQMPollutionSimulator::kPropIncineratorCapacity},
              std::pair{&mPlant, cVQMPollutionSimulator::kPropWasteToEnergyCapacity}})
        {
            // The capacity is set before the insertion, so the simulator is handed a facility that
            // already has it.
            cKZPropertyHelp::SetPropertyValue(&facility->mProperties, capacity, uint32(200000));
            simulator.DoOccupantChanged(facility, true);
        }
    }
    // Withdraws both facilities before the members are destroyed, so the simulator is told of
    // their removal while they still exist. The simulator must outlive this object.
    ~cGarbageFacilities()
    {
        for (cPollutingBuilding* facility : {&mIncinerator, &mPlant})
            mSimulator.DoOccupantChanged(facility, false);
    }
    // A copy would own buildings that were never inserted, and its destructor would report their
    // removal.
    cGarbageFacilities(const cGarbageFacilities&) = delete;
    cGarbageFacilities& operator=(const cGarbageFacilities&) = delete;

    // Resets only the used amounts and leaves the capacities alone. Use is written as int32,
    // whereas capacity is uint32.
    void ClearUse()
    {
        cKZPropertyHelp::SetPropertyValue(&mIncinerator.mProperties,
                                          cVQMPollutionSimulator::kPropIncineratorUsed, int32(0));
        cKZPropertyHelp::SetPropertyValue(&mPlant.mProperties, cVQMPollutionSimulator::kPropWasteToEnergyUsed,
                                          int32(0));
    }

private:
    cBenchPollutionSimulator& mSimulator;
    // Equal corners make a facility of a single cell.
    cPollutingBuilding mIncinerator{3, 3, 3, 3};
    cPollutingBuilding mPlant{5, 5, 5, 5};
};

void BM_GarbageOffersOfADay(benchmark::State& state)
{
    cPollutionWorld world;
    // Declared after the world, so it is destroyed first and can still reach the simulator.
    cGarbageFacilities facilities(world.Simulator());
    const std::vector<float> offers = GarbageOffers(world.Simulator());
    double taken = 0.0;
    for (auto _ : state)
    {
        // The reset has to come before the day starts, or use left from the previous iteration
        // would reduce what the facilities can take. It is part of the measured time.
        facilities.ClearUse();
        world.Simulator().StartGarbageDay();
        // Offers are made only between the start and the end of the garbage day. The running total
        // keeps the return values in use.
        for (float offer : offers)
            taken += world.Simulator().EatGarbage(offer);
        world.Simulator().EndGarbageDay();
        benchmark::DoNotOptimize(taken);
    }
    state.counters["offers"] = double(offers.size());
}

void BM_PlainGarbageSum(benchmark::State& state)
{
    cPollutionWorld world;
    const std::vector<float> offers = GarbageOffers(world.Simulator());
    for (auto _ : state)
    {
        // Starts from zero each time and adds in double, as the total taken above does.
        double sum = 0.0;
        for (float offer : offers)
            sum += offer;
        benchmark::DoNotOptimize(sum);
    }
}
} // namespace

QM_BENCHMARK(BM_PollutionDay)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_PlainTractPassOfADay)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_PollutionCycle)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_PlainTractPassOfACycle)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_PlaceAndRemoveBuildings)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_BareRadiusEffects)->Unit(benchmark::kMillisecond);
// Ratios name their benchmarks as text, so renaming a function means changing its string here as
// well.
QM_BENCH_RATIO("BM_PollutionDay", "BM_PlainTractPassOfADay");
QM_BENCH_RATIO("BM_PollutionCycle", "BM_PlainTractPassOfACycle");
QM_BENCHMARK(BM_GarbageOffersOfADay)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_PlainGarbageSum)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_PlaceAndRemoveBuildings", "BM_BareRadiusEffects");
QM_BENCH_RATIO("BM_GarbageOffersOfADay", "BM_PlainGarbageSum");
} // namespace bench_pollution
