/*
 * Takes pieces out of a small city through DestroyOccupantsAndResolve and checks what goes with
 * them and how the neighbours are solved again. Lay and LayRoad file pieces straight into
 * mOccupants without solving them, a removal then runs through mRemover, and PieceIn and
 * RoadWordIn read the cells afterwards. The listener hears each demolition while it happens. As a
 * neighbour may be replaced by a new object, tests look cells up again after a removal, and hold a
 * reference to a piece they still want to examine.
 */
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cVQMNetworkPieceRemoval.h"
#include "VQMNetworks/Pieces/cVQMNetworkTunnelOccupant.h"
#include "VQMNetworks/tests/Rules/TileRuleText.h"
#include "VQMNetworks/tests/Tool/PieceInsertionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Bulldozed pieces leave the city with what cannot stand without them; the
// pieces around them are solved again.

namespace
{
using eType = cIVQMNetworkManager::eNetworkType;
using Pieces = std::vector<cIVQMNetworkOccupant*>;

// An edge word has one byte for each edge, lowest first: edge 0 faces -x, 1 faces -z, 2 faces +x
// and 3 faces +z. A byte of 2 is a connection, so 0x00020002 joins edges 0 and 2.
constexpr uint32 kRoadAlongX = 0x00020002;
constexpr uint32 kEndTowardPlusX = 0x00020000;
constexpr uint32 kEndTowardMinusX = 0x00000002;
constexpr uint32 kStraightPiece = 0x100;
// The ids that the test rules give to a piece with one connection and, below, to one with none.
constexpr uint32 kDeadEndPiece = 0x200;
constexpr uint32 kLonePiece = 0x600;

// The demolished announcements, each with whether its piece was still in
// its cell.
class cDemolitionListener : public cUncounted<cIHBMessageTarget2>
{
public:
    explicit cDemolitionListener(cFiledOccupantManager& occupants) : mOccupants(occupants) {}
    bool DoMessage(cIHBMessage2* message) override
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
        auto* occupant = static_cast<cIVQMOccupant*>(standard->GetVoid1());
        const auto [x, z] = cFiledOccupantManager::CellOf(occupant);
        // The cell is searched during the message itself, as the answer would be different once
        // the removal has finished.
        const std::vector<cIVQMOccupant*> cell = mOccupants.InCell(x, z);
        mHeard.push_back({occupant, std::find(cell.begin(), cell.end(), occupant) != cell.end(),
                          standard->GetIHBUnknown() == static_cast<cIHBUnknown*>(occupant)});
        return true;
    }
    struct tHeard
    {
        cIVQMOccupant* mpOccupant;
        bool mbInCell;
        bool mbIsObject;
    };
    std::vector<tHeard> mHeard;

private:
    cFiledOccupantManager& mOccupants;
};

// A road tool of an 8 x 8 city placing for real, with rules for every
// shape of road, rail and one-way road, and a network manager to take
// pieces out through.
class NetworkRemoval : public PieceInsertionFixture
{
protected:
    void SetUp() override
    {
        PieceInsertionFixture::SetUp();
        WL::spMS2 = mServer;
        mServer->AddNotification(&mListener, cVQMNetworkPieceRemoval::kMsgPieceDemolished);
        WL::spOccupantManager = &mOccupants;
        // Removal works through the city's network manager, so a real one replaces the fixture's
        // for the test. TearDown puts the old one back before the base class cleans up.
        mCity.mpNetworkManager = mManager;
        for (const eType type : {eType::kRoad, eType::kRail, eType::kOneWayRoad})
        {
            auto evaluator = std::make_unique<cVQMTileEvaluator>();
            ASSERT_TRUE(AddRuleText(*evaluator, kEveryShapeTileRules));
            cVQMNetworkTool::sNetworkTypeInfo[type].mEvaluators.push_back(std::move(evaluator));
        }
        mRemover = mInserter;
    }
    void TearDown() override
    {
        // The tool is let go first, while the city, the occupant manager and the message server
        // are still set.
        mRemover = nullptr;
        mCity.mpNetworkManager = &mNetworkManager;
        WL::spOccupantManager = nullptr;
        mServer->RemoveNotification(&mListener, cVQMNetworkPieceRemoval::kMsgPieceDemolished);
        WL::spMS2 = nullptr;
        PieceInsertionFixture::TearDown();
    }

    // A placed piece of the type with the edge word, in the city.
    template <class tPiece = cVQMNetworkOccupant>
    cJXAutoRefCount<tPiece> Lay(uint32 x, uint32 z, eType type, uint32 word, uint32 flags = 0)
    {
        cJXAutoRefCount<tPiece> piece(new tPiece);
        const float x0 = 16.0f * float(x), z0 = 16.0f * float(z);
        const float corners[4][3] = {{x0, 0, z0}, {x0, 0, z0 + 16}, {x0 + 16, 0, z0 + 16}, {x0 + 16, 0, z0}};
        piece->Init(corners);
        // No solver has run for this piece, so it is marked usable by hand. It also gets no piece
        // id, so an id seen later comes from solving.
        piece->SetNetworkFlag(kFlagForNetworkType[type] | kNetworkFlagUsable | flags);
        piece->SetEdgeTypesFlag(type, word);
        piece->SetFlag(cIVQMOccupant::kFlagFiled);
        mOccupants.File(piece->AsOccupant());
        return piece;
    }
    // A road from x1 to x2 along z, dead ends at both ends.
    void LayRoad(uint32 x1, uint32 x2, uint32 z, eType type = eType::kRoad)
    {
        // Both ends are included and x1 must be less than x2: a single cell would get just the end
        // toward +x.
        for (uint32 x = x1; x <= x2; ++x)
            Lay(x, z, type, x == x1 ? kEndTowardPlusX : x == x2 ? kEndTowardMinusX : kRoadAlongX);
    }
    cJXAutoRefCount<cIVQMNetworkOccupant> PieceIn(uint32 x, uint32 z)
    {
        for (cIVQMOccupant* occupant : mOccupants.InCell(int(x), int(z)))
            if (cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(occupant))
                return piece;
        return {};
    }
    void Remove(const Pieces& pieces) { mRemover->DestroyOccupantsAndResolve(pieces); }
    // The temporary reference lasts until the whole call is over, so the bare pointer in the list
    // stays valid. An empty cell passes null, which the removal skips.
    void RemoveAt(uint32 x, uint32 z) { Remove({PieceIn(x, z)}); }
    uint32 RoadWordIn(uint32 x, uint32 z, eType type = eType::kRoad)
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece = PieceIn(x, z);
        // An empty cell gives 0xDEAD, so it can't be taken for a piece without edges, whose word
        // is 0.
        return piece ? piece->GetEdgeTypesFlag(type) : 0xDEAD;
    }

    cJXAutoRefCount<cHBMessageServer2> mServer{new cHBMessageServer2};
    // The listener keeps a reference to mOccupants, which belongs to the base class and so
    // outlives it.
    cDemolitionListener mListener{mOccupants};
    cJXAutoRefCount<cVQMNetworkManager> mManager{new cVQMNetworkManager};
    cJXAutoRefCount<cInsertingTool> mRemover;
};

TEST_F(NetworkRemoval, APieceOutOfAStraightRoadLeavesTwoDeadEndsAnnouncedFirst)
{
    LayRoad(1, 5, 3);
    cJXAutoRefCount<cIVQMNetworkOccupant> removed = PieceIn(3, 3);
    // The tool is set not to place for real. The removal must still change the city, and then give
    // this setting back.
    mRemover->SetPlaceForReal(false);
    Remove({removed});

    EXPECT_FALSE(PieceIn(3, 3));
    EXPECT_FALSE(removed->AsOccupant()->IsInitialized());
    ASSERT_EQ(mListener.mHeard.size(), 1u);
    EXPECT_EQ(mListener.mHeard[0].mpOccupant, removed->AsOccupant());
    EXPECT_TRUE(mListener.mHeard[0].mbInCell) << "heard before it left the city";
    EXPECT_TRUE(mListener.mHeard[0].mbIsObject);
    // Cells 2 and 4 lose the edge toward the gap. Cells 1 and 5 keep their words but have an id
    // now, so solving reaches two cells from the removed piece.
    for (const auto& [x, word] : {std::pair(1u, kEndTowardPlusX), std::pair(2u, kEndTowardMinusX),
                                  std::pair(4u, kEndTowardPlusX), std::pair(5u, kEndTowardMinusX)})
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece = PieceIn(x, 3);
        ASSERT_TRUE(piece) << x;
        EXPECT_EQ(piece->GetEdgeTypesFlag(eType::kRoad), word) << x;
        EXPECT_EQ(piece->PieceId(), kDeadEndPiece) << x;
        EXPECT_TRUE(piece->IsUsable()) << x;
    }
    EXPECT_FALSE(mRemover->mbPlaceForReal) << "restored";
}

TEST_F(NetworkRemoval, OnePortalTakesTheOtherAndBothLetGoOfTheirLink)
{
    // The portals have no edges and stand five cells apart, so nothing but their link can carry
    // the removal from one to the other.
    auto entrance = Lay<cVQMNetworkTunnelOccupant>(1, 2, eType::kRoad, 0, kNetworkFlagTunnel);
    auto exit = Lay<cVQMNetworkTunnelOccupant>(6, 2, eType::kRoad, 0, kNetworkFlagTunnel);
    entrance->SetOtherEndOccupant(exit);
    exit->SetOtherEndOccupant(entrance);
    RemoveAt(6, 2);
    EXPECT_FALSE(PieceIn(1, 2));
    EXPECT_FALSE(PieceIn(6, 2));
    EXPECT_EQ(entrance->GetOtherEndOccupant(), nullptr);
    EXPECT_EQ(exit->GetOtherEndOccupant(), nullptr);
    EXPECT_EQ(mListener.mHeard.size(), 2u);
}

TEST_F(NetworkRemoval, OneCellOfAMultiCellIntersectionTakesTheWholeIntersection)
{
    // A 2 x 2 junction at (3, 3) with a road leaving it toward +x.
    const struct
    {
        uint32 x, z, word;
    } parts[] = {{3, 3, 0x02020000}, {4, 3, 0x02020002}, {3, 4, 0x00020200}, {4, 4, 0x00000202}};
    // Holding the old pieces keeps their addresses from being reused, which the pointer comparison
    // below relies on.
    std::vector<cJXAutoRefCount<cVQMNetworkOccupant>> junction;
    for (const auto& part : parts)
    {
        junction.push_back(Lay(part.x, part.z, eType::kRoad, part.word, kNetworkFlagIntersectionPart));
        junction.back()->SetComplexPieceOrigin(3, 3);
    }
    LayRoad(5, 6, 3);
    // LayRoad made this cell a dead end toward +x; it needs its -x edge as well to join the
    // junction.
    PieceIn(5, 3)->SetEdgeTypesFlag(eType::kRoad, kRoadAlongX);
    RemoveAt(3, 3);

    for (const auto& part : parts)
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> now = PieceIn(part.x, part.z);
        for (const auto& original : junction)
            EXPECT_NE(now.operator->(), static_cast<cIVQMNetworkOccupant*>(original.operator->()))
                << part.x << "," << part.z;
    }
    EXPECT_FALSE(PieceIn(3, 3));
    // The junction's other cells are plain road again, cut where (3, 3) was.
    EXPECT_EQ(RoadWordIn(4, 3), 0x02020000u);
    // (3, 4) had edges 1 and 2 and loses edge 1, which faced the removed cell. (4, 4) did not
    // touch that cell and keeps both of its edges.
    EXPECT_EQ(RoadWordIn(3, 4), 0x00020000u);
    EXPECT_EQ(RoadWordIn(4, 4), 0x00000202u);
    // All four old parts are announced, though three of their cells are filled again.
    EXPECT_EQ(mListener.mHeard.size(), 4u);
}

TEST_F(NetworkRemoval, AnUnsolvedPieceOfTwoTypesKeepsTheOneWithMoreEdges)
{
    // Road along z = 3 crossing the end of a rail from (3, 4).
    LayRoad(2, 5, 3);
    // The road has two edges here and the rail one, so the road is kept. Removing (5, 3) is enough
    // to have this cell solved again, two cells away.
    cJXAutoRefCount<cIVQMNetworkOccupant> both = PieceIn(3, 3);
    both->SetNetworkFlag(kFlagForNetworkType[eType::kRail]);
    both->SetEdgeTypesFlag(eType::kRail, 0x02000000);
    Lay(3, 4, eType::kRail, 0x00000200);
    RemoveAt(5, 3);

    cJXAutoRefCount<cIVQMNetworkOccupant> kept = PieceIn(3, 3);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetNetworkFlag() & kNetworkMaskAllTypes, kFlagForNetworkType[eType::kRoad]);
    EXPECT_EQ(kept->GetEdgeTypesFlag(eType::kRoad), kRoadAlongX);
    EXPECT_EQ(kept->GetEdgeTypesFlag(eType::kRail), 0u);
    EXPECT_EQ(RoadWordIn(3, 4, eType::kRail), 0u) << "the rail beside it lost its edge";
    EXPECT_EQ(PieceIn(3, 4)->PieceId(), kLonePiece);
}

TEST_F(NetworkRemoval, AConnectionNodeBesideARemovedPieceStaysButIsUnusableWhenUnsolvable)
{
    LayRoad(1, 2, 3);
    cJXAutoRefCount<cVQMNetworkOccupant> node =
        Lay(3, 3, eType::kRoad, kEndTowardMinusX, kNetworkFlagConnectionNode);
    // The node's lot wants its road from -x.
    node->SetConnectionNodeEdgeTypes(kEndTowardMinusX, kEndTowardMinusX);
    // The road's dead end is opened toward the node, so that the removal cuts a real connection.
    PieceIn(2, 3)->SetEdgeTypesFlag(eType::kRoad, kRoadAlongX);
    RemoveAt(2, 3);

    // The node is the same object as before. It has lost the edge from -x that it requires, so it
    // can only be marked unusable.
    EXPECT_EQ(PieceIn(3, 3).operator->(), static_cast<cIVQMNetworkOccupant*>(node.operator->()));
    EXPECT_EQ(node->GetEdgeTypesFlag(eType::kRoad), 0u);
    EXPECT_FALSE(node->IsUsable());
    EXPECT_EQ(PieceIn(1, 3)->PieceId(), kLonePiece);
}

TEST_F(NetworkRemoval, APieceNeverRebuiltThatLosesAConnectionGoesToo)
{
    LayRoad(1, 6, 3);
    PieceIn(3, 3)->SetNetworkFlag(kNetworkFlagImmovable);
    RemoveAt(2, 3);
    EXPECT_FALSE(PieceIn(2, 3));
    EXPECT_FALSE(PieceIn(3, 3));
    // (4, 3) lost its edge 0 when (3, 3) went too, so the effect passes beyond the neighbours of
    // the piece asked for.
    EXPECT_EQ(RoadWordIn(4, 3), kEndTowardPlusX);
    EXPECT_EQ(RoadWordIn(1, 3), 0u);
}

TEST_F(NetworkRemoval, RemovingAOneWayRoadClearsTheNeighboursDirectionsOnThatEdge)
{
    LayRoad(1, 4, 3, eType::kOneWayRoad);
    // Traffic toward +x through edges 0 and 2 of each cell.
    for (uint32 x = 1; x <= 4; ++x)
        PieceIn(x, 3)->SetOneWayDirections(x == 1 ? 0x10 : x == 4 ? 0x01 : 0x11);
    RemoveAt(3, 3);
    EXPECT_EQ(RoadWordIn(2, 3, eType::kOneWayRoad), kEndTowardMinusX);
    // Cell 2 loses edge 2, so 0x11 becomes 0x01. Cell 4 loses edge 0, its only one, and 0x01
    // becomes 0.
    EXPECT_EQ(PieceIn(2, 3)->GetOneWayDirections(), 0x01);
    EXPECT_EQ(PieceIn(4, 3)->GetOneWayDirections(), 0x00);
}

TEST_F(NetworkRemoval, NothingToRemoveChangesNothing)
{
    LayRoad(1, 3, 3);
    Remove({});
    // A null entry is passed over, just as an empty list is: nothing is removed or announced.
    Remove({nullptr});
    for (uint32 x = 1; x <= 3; ++x)
        EXPECT_TRUE(PieceIn(x, 3)) << x;
    EXPECT_TRUE(mOccupants.mRemovals.empty());
    EXPECT_TRUE(mListener.mHeard.empty());
}
} // namespace
