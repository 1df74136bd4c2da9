/*
 * Gives a traffic simulator a small city built by a test, through fakes of the occupant and lot
 * managers. A query to cGraphOccupants lists each matching piece as its cPlace, and QueryInterface
 * leads from there to the piece with its connections, paths and tunnel; cGraphLots finds lots by
 * cell. The two managers own what their Add makes. Path sets, tunnels, buildings and other
 * occupants are bare pointers, so the test must keep them alive while they can be read.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/Paths/cVQMPathInfo.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkTunnelOccupant.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

// Paths a test lays: a real path set of the keys (exit edge in bits 0-7,
// entry edge in bits 8-15, path type in bits 24-27) with their points.
class cGraphPaths : public cUncounted<cVQMPathInfo>
{
public:
    // Key(1, 3, 255) gives 0x010003FF. Nothing is masked, so an entry or exit above 255 would run
    // into the field above it.
    static uint32 Key(uint32 type, uint32 entry, uint32 exit) { return (type << 24) | (entry << 8) | exit; }
    void Add(uint32 type, uint32 entry, uint32 exit, Points points)
    {
        NewPath(Key(type, entry, exit))->mPoints = std::move(points);
    }
};

// A network piece at a cell with the path connections a test gives it.
class cGraphPiece : public cUncounted<cNullVQMNetworkOccupant>
{
public:
    // Cell 5 spans 80 to 96 along either axis, which is the range for path points laid on a piece
    // there.
    static constexpr float kCellWidth = 16.0f;
    cGraphPiece(int x, int z, uint32 networkFlags) : mX(x), mZ(z)
    {
        SetNetworkFlag(networkFlags);
        mOccupant.mMin[0] = float(x) * kCellWidth;
        mOccupant.mMin[2] = float(z) * kCellWidth;
        mOccupant.mMax[0] = mOccupant.mMin[0] + kCellWidth;
        mOccupant.mMax[2] = mOccupant.mMin[2] + kCellWidth;
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Without a tunnel the request falls through to the check below and is refused, with *out
        // untouched.
        if (iid == cIVQMNetworkTunnelOccupant::kIID && mpTunnel)
        {
            mpTunnel->AddRef();
            *out = mpTunnel;
            return true;
        }
        if (iid != cIVQMNetworkOccupant::kIID)
            return false;
        AddRef();
        *out = static_cast<cIVQMNetworkOccupant*>(this);
        return true;
    }
    cIVQMOccupant* AsOccupant() override { return &mOccupant; }
    void GetOccupiedCell(uint32& x, uint32& z) override
    {
        x = uint32(mX);
        z = uint32(mZ);
    }
    cIVQMPathInfo* GetPathInfo() override { return mpPaths; }
    uint8 PathConnectionExists(int pathType, uint8 from, uint8 to) override
    {
        // A set holds a key at most once, so the count is 0 or 1 and fits the cast. Only the
        // direction asked for is looked up.
        return uint8(mConnections.count({pathType, from, to}));
    }
    // Both ways.
    void Connect(int pathType, uint8 a, uint8 b)
    {
        // Connect(1, 0, 2) stores (1, 0, 2) and (1, 2, 0). Repeating a pair changes nothing.
        mConnections.insert({pathType, a, b});
        mConnections.insert({pathType, b, a});
    }

    // The occupant a piece shows in query results. It is an object of its own, so it passes
    // QueryInterface on to the piece; otherwise a caller holding the occupant could not reach the
    // network interface.
    class cPlace : public cUncounted<cFakeOccupant>
    {
    public:
        explicit cPlace(cGraphPiece& piece) : mPiece(piece) { mType = cIVQMOccupant::kTypeNetwork; }
        bool QueryInterface(uint32 iid, void** out) override { return mPiece.QueryInterface(iid, out); }
        cGraphPiece& mPiece;
    };

    int mX;
    int mZ;
    std::set<std::tuple<int, uint8, uint8>> mConnections;
    cIVQMPathInfo* mpPaths = nullptr;
    // Set on a tunnel mouth.
    cIVQMNetworkTunnelOccupant* mpTunnel = nullptr;
    // Refers back to this piece, so the piece must stay at one address; cGraphOccupants holds each
    // through a unique_ptr, which keeps it there.
    cPlace mOccupant{*this};
};

// The link from a tunnel mouth to the piece at its other end.
class cGraphTunnel : public cUncounted<cIVQMNetworkTunnelOccupant>
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    void SetOtherEndOccupant(cIVQMNetworkOccupant* other) override { mpOtherEnd = other; }
    cIVQMNetworkOccupant* GetOtherEndOccupant() override { return mpOtherEnd; }
    cIVQMNetworkOccupant* mpOtherEnd = nullptr;
};

// The pieces by cell, found the way the occupant manager finds them.
class cGraphOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return false; }
    using cNullVQMOccupantManager::GetOccupantsByStandardCityCells;
    // Both corners are inclusive, so min equal to max asks for one cell; index 0 is x and 1 is z.
    // Matches are appended without clearing the list, and entries it already held also make the
    // result true.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         uint32 type, uint32) override
    {
        const auto within = [min, max](int x, int z)
        { return x >= min[0] && x <= max[0] && z >= min[1] && z <= max[1]; };
        for (const auto& piece : mPieces)
            if (type == cIVQMOccupant::kTypeNetwork && within(piece->mX, piece->mZ))
                list.push_back(piece->AsOccupant());
        for (const auto& [x, z, occupant] : mOthers)
            if (occupant->GetType() == type && within(x, z))
                list.push_back(occupant);
        return !list.empty();
    }
    // The reference stays good through later calls, since growing the vector moves only the
    // pointers; clearing mPieces ends it. A second piece on the same cell does not replace the
    // first, and both are listed.
    cGraphPiece& Add(int x, int z, uint32 networkFlags)
    {
        mPieces.push_back(std::make_unique<cGraphPiece>(x, z, networkFlags));
        return *mPieces.back();
    }

    std::vector<std::unique_ptr<cGraphPiece>> mPieces;
    // Occupants of other types by cell, held by the test.
    std::vector<std::tuple<int, int, cIVQMOccupant*>> mOthers;
};

// A lot covering a rectangle with a facing and perhaps a building.
class cGraphLot : public cUncounted<cNullVQMLot>
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMLot::kIID)
            return false;
        *out = static_cast<cIVQMLot*>(this);
        return true;
    }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    void GetLocation(int& x, int& z) const override
    {
        x = mCells.x1;
        z = mCells.z1;
    }
    int GetFacing() const override { return mFacing; }
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding; }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    VQMRect<int> mCells;
    int mFacing = 0;
    cIVQMBuildingOccupant* mpBuilding = nullptr;
    cKZPropertyHolder mProperties;
};

// Lots by cell, searched in the order they were added, so where two overlap the earlier one
// answers.
class cGraphLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        // Both edges belong to the lot: x1 = 2 and x2 = 3 cover two columns.
        for (const auto& lot : mLots)
            if (x >= lot->mCells.x1 && x <= lot->mCells.x2 && z >= lot->mCells.z1 && z <= lot->mCells.z2)
                return lot.get();
        return nullptr;
    }
    cGraphLot& Add(VQMRect<int> cells, int facing)
    {
        mLots.push_back(std::make_unique<cGraphLot>());
        mLots.back()->mCells = cells;
        mLots.back()->mFacing = facing;
        return *mLots.back();
    }
    std::vector<std::unique_ptr<cGraphLot>> mLots;
};

// A switch building with its rules property and its cells.
class cGraphSwitchBuilding : public cUncounted<cFakeOccupant>
{
public:
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = mCells; }
    cKZPropertyHolder mProperties;
    VQMRect<int> mCells;
};
