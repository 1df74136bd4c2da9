/*
 * Extends the zoning world for tests that call the zone developer's inner steps one by one. Tests
 * place pieces with PutPiece, call a step through Access(), and then look at the lots or at what
 * the recording demolition was asked to do. The work region, the demolition global and the random
 * generator are state that outlasts a single call, so SetUp and TearDown set or clear them around
 * each test. PutPiece keeps its pieces in the fixture, because the occupant fake is given their
 * addresses.
 */
#pragma once
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMSim/Zoning/VQMZoneDeveloperRandom.h"
#include "VQMSim/tests/Zoning/ZoningFixture.h"

#include <deque>
#include <memory>
#include <utility>
#include <vector>

// Network edges: 0 west, 1 north, 2 east, 3 south.
constexpr uint32 kEdgeWest = 1u << 0, kEdgeNorth = 1u << 1, kEdgeEast = 1u << 2, kEdgeSouth = 1u << 3;
// The network flags of pieces by type.
constexpr uint32 kRoadPiece = 0x1, kRailPiece = 0x2, kHighwayPiece = 0x4, kStreetPiece = 0x8,
                 kAvenuePiece = 0x40, kOneWayPiece = 0x400, kDirtRoadPiece = 0x800;

// A network piece standing on one cell, where the city finds its position.
class cZoningTestPiece : public cFilterTestPiece
{
public:
    cZoningTestPiece(int x, int z, uint32 networks, uint32 edges) : cFilterTestPiece(networks), mX(x), mZ(z)
    {
        mActiveEdges = edges;
        // A cell is 16 units wide, so a piece at x 3 spans 48 to 64. Only x and z are set, not the
        // height.
        mMin[0] = float(x) * 16.0f;
        mMin[2] = float(z) * 16.0f;
        mMax[0] = mMin[0] + 16.0f;
        mMax[2] = mMin[2] + 16.0f;
    }
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = {mX, mZ, mX, mZ}; }
    bool IsImmovable() override { return mbImmovable; }
    cIVQMOccupant* AsOccupant() override { return this; }

    int mX;
    int mZ;
    bool mbImmovable = false;
};

// Records the regions it is asked to demolish.
class cZoningTestDemolition : public cUncounted<cNullVQMDemolition>
{
public:
    bool DemolishRegion(bool commit, const VQMCellRegion<int>& region, PrivilegeType privilege, uint32 flags,
                        bool dezone, cIVQMOccupantFilter*, int64*, tOccupantSet*, cIVQMOccupant*, int,
                        int) override
    {
        // Cells are listed row by row, z first and then x, and expected lists must follow that
        // order. Bounds alone would hide gaps, so every cell is tested for inclusion.
        std::vector<std::pair<int, int>> cells;
        const VQMRect<int>& bounds = region.Bounds();
        for (int z = bounds.z1; z <= bounds.z2; ++z)
            for (int x = bounds.x1; x <= bounds.x2; ++x)
                if (region.IsCellIncluded(x, z))
                    cells.push_back({x, z});
        mDemolished.push_back(cells);
        mbCommit = commit;
        mPrivilege = privilege;
        mFlags = flags;
        mbDezone = dezone;
        return true;
    }

    std::vector<std::vector<std::pair<int, int>>> mDemolished;
    bool mbCommit = false;
    PrivilegeType mPrivilege = kPrivilegeSystem;
    uint32 mFlags = 0;
    // Starts as true so that a recorded false can be told from no call at all.
    bool mbDezone = true;
};

// The zoning steps the tests drive one by one.
class cZoningTestAccess
{
public:
    explicit cZoningTestAccess(cVQMZoneDeveloper* zones) : mpZones(zones) {}

    void SetCommitMode(bool commit) { mpZones->mbCommitMode = commit; }
    void SetZoneType(int32 zone) { mpZones->mZoneType = zone; }
    void SetWorkRegion(const VQMCellRegion<int>* region)
    {
        // The developer gets its own copy, so the caller's region may be a local. Null removes the
        // limit.
        mpZones->mpWorkRegion = region ? std::make_unique<VQMCellRegion<int>>(*region) : nullptr;
    }
    void DrawStreet(int x1, int z1, int x2, int z2, bool perCell)
    {
        mpZones->DrawStreet(x1, z1, x2, z2, perCell);
    }
    void ExtendAsStreets(const VQMRect<int>& rect, uint32 type) { mpZones->ExtendAsStreets(rect, type); }
    void LayInJogStreets(const VQMRect<int>& rect, uint32 type) { mpZones->LayInJogStreets(rect, type); }
    bool ExistsConnectionOfType(int x, int z, uint32 flags, int side, uint32 type) const
    {
        return mpZones->ExistsConnectionOfType(x, z, flags, side, type);
    }
    static bool IsConnectable(cIVQMNetworkOccupant* piece) { return cVQMZoneDeveloper::IsConnectable(piece); }
    // The lot made, without the caller's reference; null when none was.
    cIVQMLot* CreateLotToFaceRoad(int x, int z, int width, int depth, const std::vector<int>& facings)
    {
        cIVQMLot* lot = nullptr;
        mpZones->CreateLotToFaceRoad(x, z, width, depth, facings, lot);
        // Gives back the reference that creation handed out. The developer still holds the lot,
        // and the returned pointer is good until the lot is deleted.
        if (lot)
            lot->Release();
        return lot;
    }
    bool CreateLotRemnants(int x, int z, int width, int depth, int facing)
    {
        return mpZones->CreateLotRemnants(x, z, width, depth, facing);
    }
    void OnDezone(const VQMCellRegion<int>& region, bool demolishStreets)
    {
        mpZones->OnDezone(region, demolishStreets);
    }
    void UpdateZoneType(const VQMCellRegion<int>& region) { mpZones->UpdateZoneType(region); }

private:
    cVQMZoneDeveloper* mpZones;
};

// The zoning world with a recording demolition, pieces that know their
// cell and a fixed seed for facings drawn at random.
class ZoningStreetsWorld : public ZoningWorld
{
protected:
    void SetUp() override
    {
        ZoningWorld::SetUp();
        WL::spDemolition = &mDemolition;
        // The generator is shared between tests, and a fixed seed makes the drawn facings the same
        // whatever ran before.
        ZoneDeveloperRandom().Seed(1);
    }
    void TearDown() override
    {
        // Needs the developer, so it comes before the base TearDown.
        Access().SetWorkRegion(nullptr);
        WL::spDemolition = nullptr;
        ZoningWorld::TearDown();
    }

    // A light wrapper made for each call; it does not own the developer.
    cZoningTestAccess Access() { return cZoningTestAccess(mpZones); }
    cZoningTestPiece& PutPiece(int x, int z, uint32 networks, uint32 edges = 0)
    {
        // Adding to the end of a deque does not move its elements, so the addresses held by the
        // occupant fake and the references returned earlier stay valid. A vector could move them.
        mCellPieces.emplace_back(x, z, networks, edges);
        mOccupants.Put(x, z, &mCellPieces.back());
        return mCellPieces.back();
    }
    // Lays streets over the rectangle, all of it the work region.
    void SetWork(const VQMRect<int>& rect)
    {
        const VQMCellRegion<int> work = Region(rect);
        Access().SetWorkRegion(&work);
    }
    // The cells and facing of the lot on the cell, or of none.
    std::pair<VQMRect<int>, int> LotAt(int x, int z)
    {
        cIVQMLot* lot = mpZones->GetLot(x, z, false);
        // Without a lot the result is an empty rectangle and facing -1, which match no real lot,
        // so a comparison fails instead of reading through null.
        return lot ? std::pair{Bounds(lot), lot->GetFacing()} : std::pair{VQMRect<int>{0, 0, -1, -1}, -1};
    }
    // An inserted piece as the occupant manager announces it.
    void Insert(cZoningTestPiece& piece, uint64 insertion)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMZoneDeveloper::kMsgOccupantInserted);
        message->SetIHBUnknown(static_cast<cIVQMOccupant*>(&piece));
        // The cast comes before the conversion to an untyped pointer: the address of the occupant
        // base may differ from that of the piece, and the receiver can convert back only to the
        // type that went in.
        message->SetVoid1(static_cast<cIVQMOccupant*>(&piece));
        message->SetData3(cIVQMOccupant::kTypeNetwork);
        message->SetData4(insertion);
        EXPECT_TRUE(mpZones->DoMessage(message));
    }

    cZoningTestDemolition mDemolition;
    std::deque<cZoningTestPiece> mCellPieces;
};
