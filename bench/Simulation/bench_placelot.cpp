// The lot placement tool's automatic facing for a 4 × 4 lot in a block of a
// street grid: four lot manager checks, four site tests and four street
// counts, against the one lot manager check it is built on.
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"

#include "bench/BenchZoneDeveloper.h"
#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <deque>
#include <vector>

namespace bench_placelot
{
namespace
{
// Streets lie on rows and columns 0, 5, and so on up to 60. The last strip, cells 61 to 63, is
// therefore just three cells wide and has no room for a 4 × 4 lot.
constexpr int kPlaceLotCells = 64;
// Streets run along every fifth row and column, leaving 4 × 4 blocks.
constexpr int kPlaceLotStreetSpacing = 5;
constexpr uint32 kPlaceLotStreetFlag = 1u << cIVQMNetworkManager::kStreet;
// The configuration, its manager and the placement tool all use this number; the manager answers
// null for others.
constexpr uint32 kPlaceLotBenchLotID = 0x6000A044;
// The corner between cells 2 and 3 of the first block: cells 1 to 4.
constexpr float kPlaceLotBlockCorner = 48.0f;

// The street grid's pieces, filed by cell for both the lot manager's
// occupant search and the traffic network map.
struct tPlaceLotStreets
{
    // Adds one piece per street cell, 1,495 in all: 4,096 cells less the 51 × 51 that lie on
    // neither a street row nor a street column. A crossing gets a single piece.
    tPlaceLotStreets()
    {
        for (int x = 0; x < kPlaceLotCells; ++x)
            for (int z = 0; z < kPlaceLotCells; ++z)
                if (x % kPlaceLotStreetSpacing == 0 || z % kPlaceLotStreetSpacing == 0)
                    mCells[size_t(x * kPlaceLotCells + z)] = &mPieces.emplace_back(kPlaceLotStreetFlag);
    }
    // Answers null for places off the map as well as for cells without a street, so callers can
    // ask about neighbours past the edge.
    cFilterTestPiece* At(int x, int z) const
    {
        return x < 0 || z < 0 || x >= kPlaceLotCells || z >= kPlaceLotCells
                   ? nullptr
                   : mCells[size_t(x * kPlaceLotCells + z)];
    }

    // A deque keeps its elements in place as it grows at the end, and mCells relies on that
    // because it points at them. A vector would leave those pointers dangling.
    std::deque<cFilterTestPiece> mPieces;
    // Starts as 4,096 null entries, filed by x * 64 + z, so cell (5, 3) is entry 323.
    std::vector<cFilterTestPiece*> mCells =
        std::vector<cFilterTestPiece*>(size_t(kPlaceLotCells * kPlaceLotCells));
};

class cPlaceLotBenchOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    explicit cPlaceLotBenchOccupants(const tPlaceLotStreets& streets) : mStreets(streets) {}
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    // Both corners are included, with x at index 0 and z at index 1. A piece must match the type
    // exactly, and the last argument is ignored.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         uint32 type, uint32) override
    {
        for (int x = min[0]; x <= max[0]; ++x)
            for (int z = min[1]; z <= max[1]; ++z)
                if (cFilterTestPiece* piece = mStreets.At(x, z); piece && piece->GetType() == type)
                    list.push_back(piece);
        return true;
    }
    // The search above takes no references, so clearing the list is enough. If it ever counted
    // them, they would have to be released here.
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override { list.clear(); }

private:
    const tPlaceLotStreets& mStreets;
};

class cPlaceLotBenchMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    explicit cPlaceLotBenchMap(const tPlaceLotStreets& streets) : mStreets(streets) {}
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32 mask, bool) override
    {
        cFilterTestPiece* piece = mStreets.At(x, z);
        // Any shared bit is enough, unlike the exact type match in the occupant search.
        return piece && (piece->GetNetworkFlag() & mask) ? piece : nullptr;
    }

private:
    // Held by reference, so the streets must outlive the map.
    const tPlaceLotStreets& mStreets;
};

class cPlaceLotBenchConfiguration : public cLotTestConfiguration
{
public:
    cPlaceLotBenchConfiguration() : cLotTestConfiguration(kPlaceLotBenchLotID) {}
    // Square and as large as a block, so turning the lot does not change the cells it needs.
    void GetSize(uint32& x, uint32& z) const override { x = z = 4; }
    float GetMaximumSlope() const override { return 90.0f; }
};

class cPlaceLotBenchConfigurations : public cUncounted<cNullVQMLotConfigurationManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMLotConfiguration* GetLotConfiguration(uint32 id) override
    {
        // The pointer leads to a member, so it stays valid as long as this manager does and is not
        // the caller's to delete.
        return id == kPlaceLotBenchLotID ? &mConfiguration : nullptr;
    }

    cPlaceLotBenchConfiguration mConfiguration;
};

// Every site can be cleared, at no cost.
class cPlaceLotBenchDemolition : public cUncounted<cNullVQMDemolition>
{
public:
    bool DemolishRegion(bool, const VQMCellRegion<int>&, PrivilegeType, uint32, bool, cIVQMOccupantFilter*,
                        int64* cost, tOccupantSet*, cIVQMOccupant*, int, int) override
    {
        // The cost pointer is optional. Nothing is removed, so repeated passes meet the same city.
        if (cost)
            *cost = 0;
        return true;
    }
};

// A 64 × 64 city of 4 × 4 blocks with the game's zone developer as its lot
// manager and the placement tool for the 4 × 4 lot.
struct PlaceLotBenchCity
{
    PlaceLotBenchCity()
    {
        mCity.mpNetworkManager = &mNetworks;
        WL::spMS2 = &mServer;
        WL::spTerrain = &mTerrain;
        WL::spBuildingDevelopmentSim = &mBuildings;
        WL::spOccupantManager = &mOccupants;
        WL::spTrafficSim = &mTraffic;
        WL::spZoneManager = &mZones;
        WL::spLotDeveloper = &mLotDeveloper;
        WL::spDemolition = &mDemolition;
        WL::spTrafficNetworkMap = &mMap;
        WL::spLotConfigurationManager = &mConfigurations;
        mpZones = StartBenchZoneDeveloper();
        mpTool = new cVQMViewInputControlPlaceLot(0, kPlaceLotBenchLotID, 0, false);
        mpTool->Init();
    }
    // Takes things down in reverse: the tool, then the zone developer, and the accessors last, so
    // both shut down while the services are still set.
    ~PlaceLotBenchCity()
    {
        mpTool->Shutdown();
        // Drops the reference here. Left to the member's own destructor, it would go after the
        // accessors had been cleared.
        mpTool = nullptr;
        mpZones->Release();
        WL::OnCityShutdown();
        WL::spMS2 = nullptr;
        // The networks are declared after the city and so are destroyed before it; clearing the
        // pointer keeps the city from holding a dead one.
        mCity.mpNetworkManager = nullptr;
    }
    PlaceLotBenchCity(const PlaceLotBenchCity&) = delete;
    PlaceLotBenchCity& operator=(const PlaceLotBenchCity&) = delete;

    // Comes before the occupants and the map, which bind to it when constructed, and is therefore
    // destroyed after them.
    tPlaceLotStreets mStreets;
    cSizedCity mCity{kPlaceLotCells, kPlaceLotCells};
    cFakeMessageServer2 mServer;
    cUncounted<cNullTRNTerrain> mTerrain;
    cUncounted<cNullVQMBuildingDevelopmentSimulator> mBuildings;
    cPlaceLotBenchOccupants mOccupants{mStreets};
    cUncounted<cNullVQMTrafficSimulator> mTraffic;
    cUncounted<cNullVQMZoneManager> mZones;
    cUncounted<cNullVQMLotDeveloper> mLotDeveloper;
    cPlaceLotBenchDemolition mDemolition;
    cPlaceLotBenchMap mMap{mStreets};
    cPlaceLotBenchConfigurations mConfigurations;
    cUncounted<cNullVQMNetworkManager> mNetworks;
    // A plain pointer, which the destructor has to release by hand.
    cVQMZoneDeveloper* mpZones = nullptr;
    cJXAutoRefCount<cVQMViewInputControlPlaceLot> mpTool;
};

void BM_AutomaticFacing(benchmark::State& state)
{
    PlaceLotBenchCity city;
    bool fits = true;
    for (auto _ : state)
    {
        // The lot is centred on this corner. Four cells around the line between cells 2 and 3 are
        // cells 1 to 4, which fill the block exactly.
        cQ3DVector3 position(kPlaceLotBlockCorner, 0, kPlaceLotBlockCorner);
        int facing = 0;
        VQMRect<int> cells;
        // The call stands before the earlier result so that it runs on each pass. With the
        // operands swapped, one failure would skip all later calls and the loop would time
        // nothing.
        fits = city.mpTool->GetAutomaticFacingAndCellCoverage(&city.mConfigurations.mConfiguration, position,
                                                              facing, cells) &&
               fits;
        benchmark::DoNotOptimize(facing);
    }
    if (!fits)
        state.SkipWithError("the lot found no facing");
}

void BM_CanCreatePloppedLot(benchmark::State& state)
{
    PlaceLotBenchCity city;
    // The same block that the facing benchmark's corner falls in, so both measure the same site.
    const VQMRect<int> cells{1, 1, 4, 4};
    int result = 0;
    for (auto _ : state)
    {
        result = city.mpZones->CanCreatePloppedLot(cells, 0, &city.mConfigurations.mConfiguration);
        benchmark::DoNotOptimize(result);
    }
    // Looking at the last result is enough, as the passes all ask the same question. A refusal
    // might return early and make the timing meaningless, so it is reported as an error.
    if (result != cIVQMLotManager::kLotCanBeCreated)
        state.SkipWithError("the lot manager refused the block");
}
} // namespace

QM_BENCHMARK(BM_AutomaticFacing);
QM_BENCHMARK(BM_CanCreatePloppedLot);
// Shows how many single checks one automatic facing costs. The names carry no suffix because
// neither benchmark takes an argument.
QM_BENCH_RATIO("BM_AutomaticFacing", "BM_CanCreatePloppedLot");
} // namespace bench_placelot
