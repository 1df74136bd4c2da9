#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"
#include "VQMLib/tests/Utility/NullVQMNetworkTool.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMSim/tests/Zoning/ZoneDeveloperWorld.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A network tool that keeps every run it is asked to place. While it places,
// a committed run lays pieces of the tool's network on its cells at once, so
// that lots see them, and a previewed run is reported by OccupantExists
// until Reset.
class cZoningTestNetworkTool : public cUncounted<cNullVQMNetworkTool>
{
public:
    struct tRun
    {
        int x1, z1, x2, z2;
        bool forReal;
        bool operator==(const tRun&) const = default;
    };

    cZoningTestNetworkTool(uint32 networkFlag, cLotTestOccupants& occupants)
        : mNetworkFlag(networkFlag), mOccupants(occupants)
    {
    }

    bool PlaceNetworkOccupants(int x1, int z1, int x2, int z2, uint32, cIVQMNetworkTool*, bool forReal,
                               int) override
    {
        mRuns.push_back({x1, z1, x2, z2, forReal});
        if (!mbPlaces)
            return false;
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            for (int z = std::min(z1, z2); z <= std::max(z1, z2); ++z)
                forReal ? LayPiece(x, z) : void(mPreviewCells.insert({x, z}));
        return true;
    }
    bool OccupantExists(int x, int z, uint32 flags, uint32& edgeWord) override
    {
        edgeWord = 0;
        if (!(flags & mNetworkFlag) || !mPreviewCells.count({x, z}))
            return false;
        edgeWord = mPreviewEdgeWord;
        return true;
    }
    bool Reset() override
    {
        ++mResets;
        mPreviewCells.clear();
        return true;
    }

    // The committed runs, in order.
    std::vector<tRun> CommittedRuns() const
    {
        std::vector<tRun> runs;
        std::copy_if(mRuns.begin(), mRuns.end(), std::back_inserter(runs),
                     [](const tRun& r) { return r.forReal; });
        return runs;
    }

    const uint32 mNetworkFlag;
    // Off: every placement is refused and lays nothing.
    bool mbPlaces = true;
    std::vector<tRun> mRuns;
    std::set<std::pair<int, int>> mPreviewCells;
    // What OccupantExists reports of a previewed cell: a byte per edge.
    uint32 mPreviewEdgeWord = 0x01010101;
    int mResets = 0;

private:
    void LayPiece(int x, int z)
    {
        if (!mLaid.insert({x, z}).second)
            return;
        mPieces.emplace_back(mNetworkFlag);
        mOccupants.Put(x, z, &mPieces.back());
    }

    cLotTestOccupants& mOccupants;
    std::set<std::pair<int, int>> mLaid;
    std::deque<cFilterTestPiece> mPieces;
};

// Hands out the street, dirt-road and road tools.
class cZoningTestNetworks : public cUncounted<cNullVQMNetworkManager>
{
public:
    cZoningTestNetworks(cIVQMNetworkTool* street, cIVQMNetworkTool* dirtRoad, cIVQMNetworkTool* road)
        : mTools{{3u, street}, {11u, dirtRoad}, {0u, road}}
    {
    }
    cIVQMNetworkTool* GetNetworkTool(uint32 type, bool) override
    {
        const auto found = mTools.find(type);
        return found == mTools.end() ? nullptr : found->second;
    }

private:
    std::map<uint32, cIVQMNetworkTool*> mTools;
};

// Zones by cell; PlaceZone records its calls and zones (or unzones) the
// region's cells.
class cZoningTestZones : public cUncounted<cNullVQMZoneManager>
{
public:
    struct tPlaced
    {
        std::set<std::pair<int, int>> cells;
        ZoneType zone;
    };

    ZoneType GetZoneType(int x, int z) override
    {
        const auto found = mCells.find({x, z});
        return found == mCells.end() ? 0 : found->second;
    }
    bool IsRCIZone(ZoneType type) override { return type >= 1 && type <= 9; }
    uint32 GetZoneDragColor(ZoneType type) override { return 0xFF000000u | uint32(type); }
    bool PlaceZone(VQMCellRegion<int>& region, ZoneType type, bool, bool, bool, bool, bool, int64*, int*,
                   tLotSet*) override
    {
        tPlaced placed{{}, type};
        const VQMRect<int>& b = region.Bounds();
        for (int x = b.x1; x <= b.x2; ++x)
            for (int z = b.z1; z <= b.z2; ++z)
                if (region.IsCellIncluded(x, z))
                {
                    placed.cells.insert({x, z});
                    mCells[{x, z}] = type;
                }
        mPlaced.push_back(placed);
        return true;
    }

    void SetZone(const VQMRect<int>& cells, ZoneType type)
    {
        for (int x = cells.x1; x <= cells.x2; ++x)
            for (int z = cells.z1; z <= cells.z2; ++z)
                mCells[{x, z}] = type;
    }

    std::map<std::pair<int, int>, ZoneType> mCells;
    std::vector<tPlaced> mPlaced;
};

// Records the levelling it is asked for, beside what the zone world's lot
// developer records.
class cZoningTestLotDeveloper : public cZoneTestLotDeveloper
{
public:
    bool AttemptAreaLevelling(const VQMRect<int>& cells, float, bool, bool, float, cIVQMLot*) override
    {
        mLevelled.push_back(cells);
        return true;
    }
    bool GetForceEmptyLotBaseTextures() override { return mbForceTextures; }

    std::vector<VQMRect<int>> mLevelled;
    bool mbForceTextures = false;
};

// The zone developer of the 64 x 64 lot world with zones by cell and the
// three network tools, recording, taken as after the city's initialisation.
class ZoningWorld : public ZoneDeveloperWorld
{
protected:
    static constexpr uint32 kStreetFlag = 0x8;
    static constexpr uint32 kDirtRoadFlag = 0x800;
    static constexpr uint32 kRoadFlag = 0x1;

    void SetUp() override
    {
        ZoneDeveloperWorld::SetUp();
        // Again, with this world's zones, lot developer and tools.
        mpZones->Shutdown();
        WL::spZoneManager = &mZoning;
        WL::spLotDeveloper = &mLevelling;
        mCity.mpNetworkManager = &mNetworks;
        ASSERT_TRUE(mpZones->Init());
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMZoneDeveloper::kMsgPostCityInit);
        mpZones->DoMessage(message);
    }
    void TearDown() override
    {
        if (mpZones)
            mpZones->Release();
        mpZones = nullptr;
        mCity.mpNetworkManager = nullptr;
        ZoneDeveloperWorld::TearDown();
    }

    static VQMCellRegion<int> Region(const VQMRect<int>& cells)
    {
        VQMCellRegion<int> region(cells);
        region.SetRectInclusion(cells, true);
        return region;
    }

    // The zone tool's part: the cells take the zone, then the developer
    // lays them out.
    void Zone(const VQMCellRegion<int>& region, int32 zone)
    {
        const VQMRect<int>& b = region.Bounds();
        for (int x = b.x1; x <= b.x2; ++x)
            for (int z = b.z1; z <= b.z2; ++z)
                if (region.IsCellIncluded(x, z))
                    mZoning.mCells[{x, z}] = zone;
        mpZones->DoParcellization(region, zone, false);
    }
    void Zone(const VQMRect<int>& cells, int32 zone) { Zone(Region(cells), zone); }

    // The size of the lots of a region deep enough that the first lot of
    // a strip keeps the chosen depth.
    std::pair<int, int> ZonedLotSize(int32 zone)
    {
        Zone(VQMRect<int>{10, 10, 21, 49}, zone);
        cIVQMLot* first = mpZones->GetLot(10, 10, false);
        if (!first)
            return {0, 0};
        const VQMRect<int> cells = Bounds(first);
        return {cells.x2 - cells.x1 + 1, cells.z2 - cells.z1 + 1};
    }

    // A network piece of the test's on the cell, with its connected edges
    // (bit e for edge e: 0 west, 1 north, 2 east, 3 south).
    cFilterTestPiece& Piece(int x, int z, uint32 networks, uint32 edges = 0)
    {
        mPieces.emplace_back(networks);
        mPieces.back().mActiveEdges = edges;
        mOccupants.Put(x, z, &mPieces.back());
        return mPieces.back();
    }

    // The lots over the cells, one character a cell, rows north to south:
    // the facing of the lot on the cell (^ > v <), # for a network piece,
    // . for nothing.
    std::string Picture(const VQMRect<int>& cells)
    {
        std::string picture;
        for (int z = cells.z1; z <= cells.z2; ++z)
        {
            for (int x = cells.x1; x <= cells.x2; ++x)
            {
                cIVQMLot* lot = mpZones->GetLot(x, z, false);
                if (lot)
                    picture += "^>v<"[lot->GetFacing() & 3];
                else
                    picture += mpZones->GetNetwork(x, z, 0xFFFFFFFF) ? '#' : '.';
            }
            picture += '\n';
        }
        return picture;
    }

    std::vector<cIVQMLot*> Lots() const
    {
        const std::list<cIVQMLot*>& lots = mpZones->GetLotList().Elements();
        return {lots.begin(), lots.end()};
    }

    cZoningTestNetworkTool mStreetTool{kStreetFlag, mOccupants};
    cZoningTestNetworkTool mDirtRoadTool{kDirtRoadFlag, mOccupants};
    cZoningTestNetworkTool mRoadTool{kRoadFlag, mOccupants};
    cZoningTestNetworks mNetworks{&mStreetTool, &mDirtRoadTool, &mRoadTool};
    cZoningTestZones mZoning;
    cZoningTestLotDeveloper mLevelling;
    std::deque<cFilterTestPiece> mPieces;
};
