#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Occupants/cVQMNetworkOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "VQMNetworks/Tool/cVQMNetworkConstructionCrew.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

// A piece the network manager keeps, as prebuilt-model pieces are, saved
// under a class of its own.
class cManagedNetworkPiece : public cVQMNetworkOccupant
{
public:
    static constexpr uint32 kCLSID = 0x7E5A0C01;

    bool IsManagedGlobally() override { return true; }
    bool CanBeLit() override { return mbCanBeLit; }
    uint32 GetHBCLSID() const override { return kCLSID; }

    // Can be switched by a test, to have a managed piece that refuses to be lit.
    bool mbCanBeLit = true;
};

// A tool that notes what the manager asks of it.
class cRecordingNetworkTool : public cVQMNetworkTool
{
public:
    explicit cRecordingNetworkTool(uint32 type) : cVQMNetworkTool(eNetworkType(type)) {}

    // The comma operator counts the call first and then yields true as the result.
    bool Init() override { return ++mInits, true; }
    bool Shutdown() override { return ++mShutdowns, true; }
    bool DestroyOccupantsAndResolve(const std::vector<cIVQMNetworkOccupant*>& pieces) override
    {
        // Copies the list of pointers, one entry for each call, but takes no references to the
        // pieces.
        mDestroyed.push_back(pieces);
        return true;
    }
    // Runs as (x1, z1, x2, z2), single pieces as (x, z, piece ID, type).
    bool PlaceNetworkOccupants(int x1, int z1, int x2, int z2, uint32, cIVQMNetworkTool*, bool, int) override
    {
        mPlaced.push_back({x1, z1, x2, z2});
        return true;
    }
    bool PlaceNetworkOccupantById(int x, int z, uint32 pieceId, bool, eNetworkType type) override
    {
        // Shares mPlaced with the runs, so the order of both kinds of call is kept. The entries
        // carry no mark of their kind: four numbers read as a run or as a single piece depending
        // on what the test expects.
        mPlaced.push_back({x, z, int(pieceId), int(type)});
        return true;
    }

    int mInits = 0;
    int mShutdowns = 0;
    std::vector<std::vector<cIVQMNetworkOccupant*>> mDestroyed;
    std::vector<std::array<int, 4>> mPlaced;
};

// A manager whose tools, one for every type, record.
class cToolRecordingNetworkManager : public cVQMNetworkManager
{
public:
    cRecordingNetworkTool* Tool(uint32 type)
    {
        // The downcast holds because MakeTool below makes nothing but recording tools.
        return static_cast<cRecordingNetworkTool*>(GetNetworkTool(type, false));
    }

protected:
    cIVQMNetworkTool* MakeTool(uint32 type) override
    {
        auto* tool = new cRecordingNetworkTool(type);
        // The caller receives the tool with this reference already taken on its behalf.
        tool->AddRef();
        return tool;
    }
};

// The city's occupants: the network pieces it is given, found by cell, and
// the cell queries asked of it, with their filters' network masks.
class cNetworkCityOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    struct Query
    {
        // Corners as (x, z), both inclusive.
        int min[2];
        int max[2];
        uint32 mask;

        bool operator==(const Query&) const = default;
    };

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return false; }

    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         cIVQMOccupantFilter* filter, uint32) override
    {
        // The mask is known only for a network occupant filter. A query with another kind of
        // filter is logged with mask 0.
        auto* networks = dynamic_cast<cVQMNetworkOccupantFilter*>(filter);
        mQueries.push_back({{min[0], min[1]}, {max[0], max[1]}, networks ? networks->GetNetworkMask() : 0});
        for (cIVQMOccupant* occupant : mOccupants)
        {
            int x = 0, z = 0;
            CellOf(occupant, x, z);
            if (x >= min[0] && x <= max[0] && z >= min[1] && z <= max[1] &&
                filter->IsOccupantIncluded(occupant))
            {
                // Each listed occupant carries a reference, which ReleaseOccupantList gives back.
                // The filter must not be null here, unlike the list, which may come back empty
                // while the result is still true.
                occupant->AddRef();
                list.push_back(occupant);
            }
        }
        return true;
    }
    // Adds a reference for the caller on a hit. On a miss, out is left as it was.
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int x, int z,
                                            cIVQMOccupantFilter* filter) override
    {
        for (cIVQMOccupant* occupant : mOccupants)
        {
            int cx = 0, cz = 0;
            CellOf(occupant, cx, cz);
            if (cx == x && cz == z && filter->IsOccupantIncluded(occupant))
            {
                occupant->AddRef();
                out = occupant;
                return true;
            }
        }
        return false;
    }
    // The whole city: every occupant of the type.
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const*, float const*, uint32 type,
                            uint32) override
    {
        // The box is ignored and only the type is compared. The comma expression takes the
        // reference before the pointer goes into the list.
        for (cIVQMOccupant* occupant : mOccupants)
            if (occupant->GetType() == type)
                list.push_back((occupant->AddRef(), occupant));
        return true;
    }
    bool IterateOccupants(IterateCallback fn, void* data, int const*, int const*, uint32 type) override
    {
        // A callback that returns false ends the walk, yet the result stays true. The callback
        // must not add or remove occupants, since that would invalidate the loop over mOccupants.
        for (cIVQMOccupant* occupant : mOccupants)
            if (occupant->GetType() == type && !fn(occupant, data))
                break;
        return true;
    }
    bool RemoveOccupant(cIVQMOccupant* occupant, bool, uint32) override
    {
        const auto found = std::find(mOccupants.begin(), mOccupants.end(), occupant);
        if (found == mOccupants.end())
            return false;
        // Only the plain pointer leaves the list. No reference is released, because none was taken
        // when the piece was listed.
        mOccupants.erase(found);
        return true;
    }
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override
    {
        for (cIVQMOccupant* occupant : list)
            occupant->Release();
        list.clear();
    }

    // Picks out the queries for one network mask in the order they were made, so a test can ignore
    // those made for other networks.
    std::vector<Query> QueriesOf(uint32 mask) const
    {
        std::vector<Query> queries;
        for (const Query& query : mQueries)
            if (query.mask == mask)
                queries.push_back(query);
        return queries;
    }

    std::vector<cIVQMOccupant*> mOccupants;
    std::vector<Query> mQueries;

private:
    static void CellOf(cIVQMOccupant* occupant, int& x, int& z)
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece;
        // An occupant that is no network piece keeps these values and ends up at (-1, -1), outside
        // the city's cells.
        uint32 cx = 0xFFFFFFFF, cz = 0xFFFFFFFF;
        if (occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) && piece)
            piece->GetOccupiedCell(cx, cz);
        x = int(cx);
        z = int(cz);
    }
};

// A city of 8 by 8 cells on flat ground at height 0, with its occupants,
// and a network manager with recording tools.
class NetworkManagerFixture : public ::testing::Test
{
protected:
    using Manager = cJXAutoRefCount<cToolRecordingNetworkManager>;
    using eNetworkType = cIVQMNetworkManager::eNetworkType;

    NetworkManagerFixture()
    {
        // Daytime: no clock says it is night.
        mCity.mpClock = nullptr;
        WL::spOccupantManager = &mOccupants;
        WL::spTerrain = &mTerrain;
    }
    // The body runs before the members are destroyed, so both accessors are already null when
    // mManager, declared last and destroyed first, gives up its reference.
    ~NetworkManagerFixture() override
    {
        WL::spTerrain = nullptr;
        WL::spOccupantManager = nullptr;
    }

    // A piece of the network types in the cell, placed in the city.
    Piece Place(uint32 types, int x, int z, const float (&heights)[4] = {0, 0, 0, 0})
    {
        Piece piece = MakePieceInCell(x, z, heights);
        piece->SetNetworkFlag(types);
        // Set by hand, as adding to the list does not do it. The manager is not told of the piece
        // either: a test that needs it to know must send the message itself.
        piece->SetFlag(cIVQMOccupant::kFlagFiled);
        mOccupants.mOccupants.push_back(piece->AsOccupant());
        mPieces.push_back(piece);
        return piece;
    }

    static cJXAutoRefCount<cJXMessage2Standard> Message(uint32 type, uint64 data1 = 0, uint64 data2 = 0,
                                                        uint64 data4 = 0, cIHBUnknown* object = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData1(data1);
        message->SetData2(data2);
        message->SetData4(data4);
        if (object)
            message->SetIHBUnknown(object);
        return message;
    }

    // Expects the manager to return true, so it suits only messages for which that is the right
    // result.
    void Send(uint32 type, uint64 data1 = 0, uint64 data2 = 0, uint64 data4 = 0,
              cIHBUnknown* object = nullptr)
    {
        EXPECT_TRUE(mManager->DoMessage(Message(type, data1, data2, data4, object)));
    }

    // A terrain change over the cells, both corners inclusive.
    void TerrainChanged(int x1, int z1, int x2, int z2, uint64 reason)
    {
        // Each data word packs one axis, the first corner in the high half and the second in the
        // low. Cells (1, 2) to (3, 4) give 0x00010003 for x and 0x00020004 for z. Coordinates must
        // lie in 0 to 65535, or the halves would run into each other.
        Send(cVQMNetworkManager::kMsgTerrainChanged, uint64(x1) << 16 | uint64(x2),
             uint64(z1) << 16 | uint64(z2), reason);
    }

    // Reads the count without changing it: with 2 references held, AddRef makes 3 and Release
    // returns 2.
    static uint32 References(cIHBUnknown* object)
    {
        object->AddRef();
        return object->Release();
    }

    cSizedCity mCity{8, 8};
    cNetworkCityOccupants mOccupants;
    cUncounted<cNullTRNTerrain> mTerrain;
    std::vector<Piece> mPieces;
    Manager mManager{new cToolRecordingNetworkManager};
};
