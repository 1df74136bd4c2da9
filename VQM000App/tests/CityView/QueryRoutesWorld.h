/*
 * Supplies a small artificial city for the route query: trips, lots and connections that hold
 * them, terrain, networks, traffic data and a path view to draw into. The route helpers encode
 * cells with the game's own route writer, so tests describe routes as cells instead of bytes. The
 * setting class owns all the parts and hands out a bundle of pointers to them, which must not
 * outlive it. Tests fill the public maps and lists directly, and the fakes answer from them at the
 * time of the call.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/CityView/QueryRoutes/cVQMQueryRoutes.h"
#include "VQM000App/Overlays/cVQMPathView.h"
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSource.h"
#include "VQMSim/Traffic/cVQMCompressedRouteWriter.h"
#include "VQMLib/tests/Utility/FakeNeighborsSimulator.h"

#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using tRoutesCell = std::pair<int, int>;

// A route through the cells given, each in its travel type; cells that are
// not neighbours are joined by a jump.
inline std::vector<uint8> RoutesTestRoute(std::initializer_list<std::tuple<int, int, uint8>> cells)
{
    std::vector<uint8> route;
    // The writer needs a place for the travel types it meets; the mask is dropped here, so a
    // trip's used types have to be set by the test.
    uint32 types = 0;
    cVQMCompressedRouteWriter writer(route, types);
    // Each cell is passed twice, as 16-bit and as 8-bit numbers. The two agree for 0 to 255; a
    // coordinate of -1 would turn into 255 in the second.
    for (const auto& [x, z, type] : cells)
        writer.Add({int16(x), int16(z), type, uint8(x), uint8(z), false});
    // Ends the route after the last cell; the bytes are not used before this.
    writer.Finish();
    return route;
}

// A straight run along x in one travel type, both ends included.
inline std::vector<uint8> RoutesTestRun(int x1, int x2, int z, uint8 type)
{
    std::vector<uint8> route;
    uint32 types = 0;
    cVQMCompressedRouteWriter writer(route, types);
    // Runs go towards larger x: 1 to 3 adds three cells, equal ends add one, and x1 above x2 adds
    // none.
    for (int x = x1; x <= x2; ++x)
        writer.Add({int16(x), int16(z), type, uint8(x), uint8(z), false});
    writer.Finish();
    return route;
}

// A fully searched trip of the count along the route, to the far cell.
inline cVQMTripData RoutesTestTrip(std::vector<uint8> route, uint32 count, int farX = 200, int farZ = 200)
{
    cVQMTripData trip;
    trip.mRoute = std::move(route);
    trip.mCount = count;
    trip.mFlags = cVQMTripData::kFlagRoutedInFullSearch;
    // The default far cell (200, 200) lies outside the 16 x 16 city, so a trip cannot match a
    // tested rectangle by its far cell unless the test asks for it.
    trip.mDestinationX = int16(farX);
    trip.mDestinationZ = int16(farZ);
    return trip;
}

class cRoutesTestSource : public cUncounted<cIVQMTrafficSource>
{
public:
    explicit cRoutesTestSource(const VQMRect<int>& cells) : mCells(cells) {}
    // Hands out the stored list itself, so trips added to mTrips later are seen by the next query.
    std::list<cVQMTripData>& GetTripDataList() override { return mTrips; }
    void UpdateTrafficVolume() override {}
    VQMRect<int> GetSourceCells() override { return mCells; }

    VQMRect<int> mCells;
    std::list<cVQMTripData> mTrips;
};

class cRoutesTestLot : public cUncounted<cNullVQMLot>
{
public:
    explicit cRoutesTestLot(const VQMRect<int>& cells) : mSource(cells) {}
    cIVQMTrafficSource* AsTrafficSource() override { return &mSource; }
    // The lot has no rectangle of its own and reports its source's cells, so the two cannot
    // disagree.
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mSource.mCells; }

    cRoutesTestSource mSource;
};

class cRoutesTestLots : public cUncounted<cNullVQMLotManager>
{
public:
    // Walks the lots that AddLot has appended; the list holds plain pointers and does not own
    // them.
    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override { return mList.GetIterator(); }

    cVQMSafeList<cIVQMLot*> mList;
};

// Flat ground 10 m up in a 16 x 16 city of 16 m cells, the sea at 5 m.
class cRoutesTestTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    uint32 CellCountX() override { return 16; }
    uint32 CellCountZ() override { return 16; }
    float GetAltitude(float, float) const override { return kGround; }
    float GetSeaLevel() const override { return kSea; }

    // Ground and sea differ in height, so a point's y shows which of them a path was laid on.
    static constexpr float kGround = 10.0f;
    static constexpr float kSea = 5.0f;
};

class cRoutesTestCity : public cFakeCity
{
public:
    void CellCenterToPosition(int cellX, int cellZ, float& x, float& z) const override
    {
        // Cells are 16 m wide with the centre 8 m in: cell 9 lies at 152, the outside cell -1 at
        // -8.
        x = 16.0f * float(cellX) + 8.0f;
        z = 16.0f * float(cellZ) + 8.0f;
    }
};

// Pieces by cell, found by any network of their flags.
class cRoutesTestNetworks : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32 mask, bool) override
    {
        const auto found = mPieces.find({x, z});
        // One shared bit between the piece's flags and the mask is enough. An empty cell or a
        // piece of other networks gives null.
        return found != mPieces.end() && (found->second->GetNetworkFlag() & mask) ? found->second : nullptr;
    }

    std::map<tRoutesCell, cIVQMNetworkOccupant*> mPieces;
};

// Ferry routes between the cells of a pair and each cell's traffic totals.
class cRoutesTestTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    const std::vector<uint8>* GetFerryRouteBetweenTiles(int x0, int z0, int x1, int z1) const override
    {
        // The pair has a direction: a crossing stored from A to B is not found from B to A. The
        // pointer leads into the map and stays valid until that entry is removed.
        const auto found = mFerries.find({{x0, z0}, {x1, z1}});
        return found == mFerries.end() ? nullptr : &found->second;
    }
    const TrafficEdgeDensity& GetTrafficEdgeDensity(uint8 x, uint8 z, TravelType type,
                                                    bool plane) const override
    {
        const auto found = mDensities.find({x, z, uint32(type), plane});
        // The result is a reference, so a cell without data needs an object that outlives the
        // call. mNone is that object and should keep its default values.
        return found == mDensities.end() ? mNone : found->second;
    }

    std::map<std::pair<tRoutesCell, tRoutesCell>, std::vector<uint8>> mFerries;
    std::map<std::tuple<int, int, uint32, bool>, TrafficEdgeDensity> mDensities;
    TrafficEdgeDensity mNone;
};

// The route display's sources over a 16 x 16 city, and a path view that
// keeps what is drawn.
class cQueryRoutesSetting
{
public:
    // The view is the last member and so already exists when the body runs. Shutdown matches this
    // Init and comes before the members are destroyed.
    cQueryRoutesSetting() { mView->Init(); }
    ~cQueryRoutesSetting() { mView->Shutdown(); }

    cVQMQueryRoutes::Sources Sources()
    {
        // The order must follow the fields of Sources. The pointers lead to members, so changes
        // made to the world afterwards are visible through a bundle taken earlier.
        return {&mLots, &mNeighbors, &mTraffic, &mNetworks, &mTerrain, &mCity};
    }
    cRoutesTestLot& AddLot(const VQMRect<int>& cells)
    {
        // The lot lives on the heap, so its address in the list and the returned reference hold
        // even when the store grows.
        cRoutesTestLot& lot = *mLotStore.emplace_back(std::make_unique<cRoutesTestLot>(cells));
        mLots.mList.Append(&lot);
        return lot;
    }
    // A neighbour connection at an outside cell.
    cRoutesTestSource& AddConnection(int x, int z)
    {
        cRoutesTestSource& source =
            *mSourceStore.emplace_back(std::make_unique<cRoutesTestSource>(VQMRect<int>{x, z, x, z}));
        // The connection is filled in at once and its reference not kept, while the source stays
        // with mSourceStore and can be given trips later.
        cFakeNeighborConnection& connection = mNeighbors.mConnections.emplace_back();
        connection.mpSource = &source;
        return source;
    }

    cRoutesTestLots mLots;
    cFakeNeighborsSimulator mNeighbors;
    cRoutesTestTraffic mTraffic;
    cRoutesTestNetworks mNetworks;
    cRoutesTestTerrain mTerrain;
    cRoutesTestCity mCity;
    std::vector<std::unique_ptr<cRoutesTestLot>> mLotStore;
    std::vector<std::unique_ptr<cRoutesTestSource>> mSourceStore;
    cJXAutoRefCount<cVQMPathView> mView{new cVQMPathView};
};
