// Zoning a whole 256 by 256 city as low-density residential: the zone
// developer cuts it into lots and lays its streets through a street tool that
// places at once. Against the 33 ms frame of a drag.
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"
#include "VQMLib/tests/Utility/NullVQMNetworkTool.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"

#include "bench/BenchZoneDeveloper.h"
#include "bench/QMBenchmark.h"

#include <deque>
#include <vector>

namespace bench_zoning
{
namespace
{
// Both the occupant cells and the zone map are flat arrays of this number squared, indexed x *
// kZoningCells + z, so cell (2, 5) is entry 2 * 256 + 5 = 517.
constexpr int kZoningCells = 256;
constexpr int32 kZoningResidential = 1;

// Occupants filed by cell, found without a search.
class cZoningBenchOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    // Both ends of the range are inclusive and are cut to the city, so a query for x from -1 to 1
    // looks at columns 0 and 1 and one wholly outside adds nothing. The type must match exactly,
    // and the last argument is ignored. No reference is taken here on the pieces listed; they stay
    // owned by the street tool.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         uint32 type, uint32) override
    {
        for (int x = std::max(min[0], 0); x <= std::min(max[0], kZoningCells - 1); ++x)
            for (int z = std::max(min[1], 0); z <= std::min(max[1], kZoningCells - 1); ++z)
                for (cIVQMOccupant* occupant : mCells[size_t(x * kZoningCells + z)])
                    if (occupant->GetType() == type)
                        list.push_back(occupant);
        return true;
    }
    // The query took no references, so emptying the list is all there is to give back.
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override { list.clear(); }

    std::vector<std::vector<cIVQMOccupant*>> mCells{size_t(kZoningCells * kZoningCells)};
};

// Lays a street piece on every cell of a run at once.
class cZoningBenchStreetTool : public cUncounted<cNullVQMNetworkTool>
{
public:
    explicit cZoningBenchStreetTool(cZoningBenchOccupants& occupants) : mOccupants(occupants) {}
    // The two ends may come in either order and both are laid. There is no bounds check, so the
    // run must lie inside the city. A cell laid twice gets two pieces: the first two streets of
    // the grid both cover cell (0, 0).
    bool PlaceNetworkOccupants(int x1, int z1, int x2, int z2, uint32, cIVQMNetworkTool*, bool, int) override
    {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            for (int z = std::min(z1, z2); z <= std::max(z1, z2); ++z)
            {
                mPieces.emplace_back(0x8);
                mOccupants.mCells[size_t(x * kZoningCells + z)].push_back(&mPieces.back());
            }
        return true;
    }
    // The occupant cells keep bare pointers to these pieces. A deque leaves its elements in place
    // when it grows at the end, where a vector would move them and leave those pointers dangling.
    std::deque<cFilterTestPiece> mPieces;

private:
    cZoningBenchOccupants& mOccupants;
};

class cZoningBenchNetworks : public cUncounted<cNullVQMNetworkManager>
{
public:
    explicit cZoningBenchNetworks(cIVQMNetworkTool* street) : mpStreet(street) {}
    cIVQMNetworkTool* GetNetworkTool(uint32 type, bool) override { return type == 3 ? mpStreet : nullptr; }

private:
    cIVQMNetworkTool* mpStreet;
};

// Every cell carries the zone it was given; dezoning clears it.
class cZoningBenchZones : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int x, int z) override { return mZones[size_t(x * kZoningCells + z)]; }
    bool IsRCIZone(ZoneType type) override { return type >= 1 && type <= 9; }
    // Cells within the bounds but not included in the region keep their zone. The pointer
    // arguments are left unwritten.
    bool PlaceZone(VQMCellRegion<int>& region, ZoneType type, bool, bool, bool, bool, bool, int64*, int*,
                   tLotSet*) override
    {
        const VQMRect<int>& b = region.Bounds();
        for (int x = b.x1; x <= b.x2; ++x)
            for (int z = b.z1; z <= b.z2; ++z)
                if (region.IsCellIncluded(x, z))
                    mZones[size_t(x * kZoningCells + z)] = type;
        return true;
    }
    // The map starts with the zone the benchmark asks for already on every cell. Parentheses
    // choose the count and value constructor, since braces could be read as a list of two zones.
    std::vector<ZoneType> mZones =
        std::vector<ZoneType>(size_t(kZoningCells * kZoningCells), kZoningResidential);
};

class cZoningBenchTerrain : public cUncounted<cNullTRNTerrain>
{
};
class cZoningBenchBuildings : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
};
class cZoningBenchTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
};
class cZoningBenchLotDeveloper : public cUncounted<cNullVQMLotDeveloper>
{
};

// A city of its own with a zone developer that has taken the street tool.
struct ZoningBenchCity
{
    // The members exist before this body runs, so the globals can point at them; they are all set
    // before the zone developer is started.
    ZoningBenchCity()
    {
        mCity.mpNetworkManager = &mNetworks;
        WL::spMS2 = &mServer;
        WL::spTerrain = &mTerrain;
        WL::spBuildingDevelopmentSim = &mBuildings;
        WL::spOccupantManager = &mOccupants;
        WL::spTrafficSim = &mTraffic;
        WL::spZoneManager = &mZones;
        WL::spLotDeveloper = &mLotDeveloper;
        mpZones = StartBenchZoneDeveloper();
        mpZones->SetOptions(false, true, false);
    }
    ~ZoningBenchCity()
    {
        // The developer is released first, while the globals and the fakes behind them are still
        // there for its teardown.
        mpZones->Release();
        WL::spLotManager = nullptr;
        WL::spMS2 = nullptr;
        WL::spTerrain = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spTrafficSim = nullptr;
        WL::spZoneManager = nullptr;
        WL::spLotDeveloper = nullptr;
        mCity.mpNetworkManager = nullptr;
    }
    // The globals hold the addresses of this object's members, and a copy would release the same
    // developer a second time.
    ZoningBenchCity(const ZoningBenchCity&) = delete;
    ZoningBenchCity& operator=(const ZoningBenchCity&) = delete;

    cSizedCity mCity{kZoningCells, kZoningCells};
    cFakeMessageServer2 mServer;
    cZoningBenchTerrain mTerrain;
    cZoningBenchBuildings mBuildings;
    cZoningBenchOccupants mOccupants;
    cZoningBenchTraffic mTraffic;
    cZoningBenchZones mZones;
    cZoningBenchLotDeveloper mLotDeveloper;
    // Declared after the occupants it refers to and before the networks that hand it out; members
    // are built in this order and destroyed in reverse.
    cZoningBenchStreetTool mStreetTool{mOccupants};
    cZoningBenchNetworks mNetworks{&mStreetTool};
    cVQMZoneDeveloper* mpZones = nullptr;
};

// Zones the whole city once per iteration, each time in a new city whose
// streets lie every roadSpacing cells (none at 0); only the zoning is timed.
void TimeZoningTheWholeCity(benchmark::State& state, int roadSpacing)
{
    VQMCellRegion<int> region(VQMRect<int>{0, 0, kZoningCells - 1, kZoningCells - 1});
    region.SetRectInclusion(region.Bounds(), true);
    uint32 lots = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            // The inner braces end the city's life while the timer is paused, so neither building
            // nor destroying it is counted.
            ZoningBenchCity city;
            // The test on roadSpacing also keeps a spacing of 0 from looping forever. At 32 the
            // lines fall at 0, 32, up to 224, eight each way, leaving 64 blocks of 31 by 31 cells.
            for (int line = 0; roadSpacing > 0 && line < kZoningCells; line += roadSpacing)
            {
                city.mStreetTool.PlaceNetworkOccupants(line, 0, line, kZoningCells - 1, 0, nullptr, true, -1);
                city.mStreetTool.PlaceNetworkOccupants(0, line, kZoningCells - 1, line, 0, nullptr, true, -1);
            }
            state.ResumeTiming();
            city.mpZones->DoParcellization(region, kZoningResidential, false);
            state.PauseTiming();
            // Read before the city goes; the counter reports the last iteration's lots.
            lots = city.mpZones->GetLotCount();
        }
        state.ResumeTiming();
    }
    // A run that made no lots would give a meaninglessly short time, so it is reported as an
    // error.
    if (lots == 0)
        state.SkipWithError("no lot was made");
    state.counters["lots"] = double(lots);
    state.counters["frame_ms"] = 33.0;
}

void BM_ZoningAWholeCityResidential(benchmark::State& state)
{
    TimeZoningTheWholeCity(state, 0);
}
QM_BENCHMARK(BM_ZoningAWholeCityResidential)->Unit(benchmark::kMillisecond);

// Streets every 32 cells cut the region into 64 pieces, each laid out over
// the region's whole rectangle.
void BM_ZoningAWholeCityOverAStreetGrid(benchmark::State& state)
{
    TimeZoningTheWholeCity(state, 32);
}
QM_BENCHMARK(BM_ZoningAWholeCityOverAStreetGrid)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace bench_zoning
