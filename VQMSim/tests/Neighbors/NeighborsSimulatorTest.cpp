/*
 * Tests how the neighbours simulator makes, finds, announces and removes connections at the city's
 * edge. A connection is named by its type and a cell just outside the city; making one puts a
 * marker prop on the cell just inside and posts a message, and deleting one undoes the marker and
 * posts another. The tests call the simulator or send it messages, then look at the fakes' prop,
 * move and message lists. The player's confirmation goes through a dialog provider that gives a
 * set answer, and the text of that request is checked on its own.
 */
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMSim/Neighbors/VQMNeighborRequestText.h"
#include "VQMSim/tests/Neighbors/NeighborsFixture.h"
#include "VQMSim/tests/Traffic/RoutingGraphFakes.h"
#include "VQMUI/Dialogs/VQMDialogs.h"
#include "VQMUI/Dialogs/cIVQMDialogProvider.h"

#include <string>

namespace
{
using NeighborsSim = cVQMNeighborsSimulator;

// Answers confirmations as told and keeps what they asked.
class cNeighborsDialogs : public cIVQMDialogProvider
{
public:
    void GenericNotificationDialog(const cIHBString&, const cIHBString&) override {}
    bool GenericConfirmationDialog(const cIHBString&, const cIHBString& text, const cIHBString*,
                                   const cIHBString*) override
    {
        // Keeping each text lets a test tell a request that was refused by the player from one
        // that never asked.
        mAsked.push_back(text.ToChar());
        return mAnswer;
    }
    uint32 DoScriptedModalDialog(uint32, uint32) override { return 0; }
    bool IsScriptedDialogShowing(uint32) override { return false; }
    uint32 BrowseForHeightField(const cIHBString&, cIHBString&, cIHBString&) override { return 0; }

    bool mAnswer = true;
    std::vector<std::string> mAsked;
};
} // namespace

TEST_F(NeighborsTest, ConnectionCellsLieJustOutsideTheCityOnExactlyOneAxis)
{
    // One coordinate must be exactly -1 or the city's size, 128 in x or 64 in z, and the other
    // must not be. The other is not held to the city's length, which is why (-1, 5000) passes here
    // although no connection can be made there.
    struct Case
    {
        int x, z;
        bool valid;
    };
    // Two tiles by one: 128 x 64 cells.
    for (const Case& c :
         {Case{-1, 5, true}, Case{-1, 5000, true}, Case{128, 3, true}, Case{7, -1, true}, Case{7, 64, true},
          Case{-1, -1, false}, Case{128, 64, false}, Case{5, 5, false}, Case{-2, 5, false}})
        EXPECT_EQ(NeighborsSim::IsValidConnectionCell(c.x, c.z, nullptr), c.valid) << c.x << "," << c.z;
}

TEST_F(NeighborsTest, CellsConvertToTheNeighbourAcrossTheEdgeAndBack)
{
    // A 2 x 2 city at (10, 10) and a 1 x 1 neighbour at (12, 11).
    mHome->mHeight = 2;
    cTestRegionalCity* east = AddCity(12, 11, 1, 1, 7);
    int regionX = 0, regionZ = 0, nx = 0, nz = 0;
    cIVQMRegionalCity* neighbor = nullptr;
    // Tile x is 10 + 128 / 64 = 12 and tile z is 10 + 70 / 64 = 11. Seen from the neighbour, whose
    // own cells start at 128 and 64, the home city's last cell (127, 70) is (-1, 6).
    ASSERT_TRUE(
        NeighborsSim::ConvertConnectionCellToNeighborCell(128, 70, regionX, regionZ, neighbor, nx, nz));
    EXPECT_EQ(regionX, 12);
    EXPECT_EQ(regionZ, 11);
    EXPECT_EQ(neighbor, east);
    EXPECT_EQ(nx, -1);
    EXPECT_EQ(nz, 6);
    int cx = 0, cz = 0;
    // The way back gives the cell outside the home city, 128, not the cell 127 that the
    // neighbour's -1 lies on.
    ASSERT_TRUE(NeighborsSim::ConvertNeighborCellToConnectionCell(east, -1, 6, cx, cz));
    EXPECT_EQ(cx, 128);
    EXPECT_EQ(cz, 70);
    // Inside the city the neighbour is the city itself.
    ASSERT_TRUE(NeighborsSim::ConvertConnectionCellToNeighborCell(3, 3, regionX, regionZ, neighbor, nx, nz));
    EXPECT_EQ(neighbor, mHome);
    EXPECT_EQ(mSimulator->FindCityOnOtherSideOfConnection(3, 3), mHome);
    // No city to the west.
    EXPECT_FALSE(
        NeighborsSim::ConvertConnectionCellToNeighborCell(-1, 70, regionX, regionZ, neighbor, nx, nz));
    // The variable still held mHome from the call before, so this shows that a failed conversion
    // resets it.
    EXPECT_EQ(neighbor, nullptr);
    EXPECT_EQ(mSimulator->FindCityOnOtherSideOfConnection(-1, 70), nullptr);
}

TEST_F(NeighborsTest, AConnectionPlacesAMarkerJustInsideTheEdgeAndAnnouncesItself)
{
    struct Case
    {
        int kind, x, z;
        bool reversed;
        int innerX, innerZ, orientation;
        float height;
    };
    // Each edge has its orientation: 0 at z -1, 1 at x 128, 2 at z 64 and 3 at x -1. Reversing
    // turns the marker half round, so 3 becomes (3 + 2) % 4 = 1 and 2 becomes 0. Highway and
    // monorail markers stand half a metre above the surface at 55, the others on the ground at 40.
    for (const Case& c : {Case{NeighborsSim::kHighway, -1, 5, false, 0, 5, 3, 55.5f},
                          Case{NeighborsSim::kRoad, -1, 6, true, 0, 6, 1, 40.0f},
                          Case{NeighborsSim::kRail, 9, -1, false, 9, 0, 0, 40.0f},
                          Case{NeighborsSim::kMonorail, 128, 9, false, 127, 9, 1, 55.5f},
                          Case{NeighborsSim::kAvenue, 10, 64, false, 10, 63, 2, 40.0f},
                          Case{NeighborsSim::kPipe, 11, 64, true, 11, 63, 0, 40.0f}})
    {
        // Emptied for each case, so the single marker and message found below belong to this
        // connection.
        mProps.mCityProps.clear();
        mServer.mPosted.clear();
        mSimulator->CreateConnection(c.kind, c.x, c.z, c.reversed);
        EXPECT_TRUE(mSimulator->HasConnection(c.kind, c.x, c.z));
        ASSERT_EQ(mProps.mCityProps.size(), 1u) << c.kind;
        cIVQMOccupant* marker = mProps.mCityProps.front();
        cIVQMPropOccupant* prop = cNeighborsProps::AsProp(marker);
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->GetPropType(), NeighborsSim::kMarkerProp);
        EXPECT_EQ(prop->GetOrientation(), c.orientation) << c.kind;
        float position[3] = {};
        marker->GetPosition(position);
        EXPECT_FLOAT_EQ(position[0], (float(c.innerX) + 0.5f) * 16.0f) << c.kind;
        EXPECT_FLOAT_EQ(position[1], c.height) << c.kind;
        EXPECT_FLOAT_EQ(position[2], (float(c.innerZ) + 0.5f) * 16.0f) << c.kind;
        uint32 flag = 0;
        EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(marker->AsPropertyHolder(),
                                                      NeighborsSim::kPropNeighborMarker, flag));
        // The value does not matter here, only whether the property exists: a pipe's marker has it
        // and the others do not.
        EXPECT_EQ(cKZPropertyHelp::GetPropertyValue(marker->AsPropertyHolder(), NeighborsSim::kPropPipeMarker,
                                                    flag),
                  c.kind == NeighborsSim::kPipe);
        const auto made = Posted(NeighborsSim::kMsgConnectionMade);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(Data(made[0]->GetData1()), c.kind);
        EXPECT_EQ(Data(made[0]->GetData2()), c.x);
        EXPECT_EQ(Data(made[0]->GetData3()), c.z);
    }
}

TEST_F(NeighborsTest, AFerryConnectionIsAnnouncedWithoutAMarkerAndASecondOfAKindIsNotMade)
{
    mSimulator->CreateConnection(NeighborsSim::kFerry, -1, 8, false);
    // The same type at the same cell is already there, so this call adds nothing and posts
    // nothing.
    mSimulator->CreateConnection(NeighborsSim::kFerry, -1, 8, false);
    EXPECT_TRUE(mProps.mCityProps.empty());
    EXPECT_EQ(Posted(NeighborsSim::kMsgConnectionMade).size(), 1u);
    NeighborsSim::tConnectionList all;
    mSimulator->GetAllConnections(all);
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(NeighborsTest, ConnectionsOffTheEdgeOrOfAnUnknownTypeAreNotMade)
{
    struct Case
    {
        int kind, x, z;
    };
    // Types run from 0 to 12, so 13 and -1 fall outside. Row 5000 passes IsValidConnectionCell but
    // has no city cell beside it for the connection to belong to, and is refused as well.
    for (const Case& c : {Case{13, -1, 5}, Case{-1, -1, 5}, Case{NeighborsSim::kRoad, -1, -1},
                          Case{NeighborsSim::kRoad, 5, 5}, Case{NeighborsSim::kRoad, -1, 5000},
                          Case{NeighborsSim::kRoad, 128, 64}, Case{NeighborsSim::kRoad, -2, 5}})
    {
        mSimulator->CreateConnection(c.kind, c.x, c.z, false);
        EXPECT_FALSE(mSimulator->HasConnection(c.kind, c.x, c.z)) << c.kind << " " << c.x << "," << c.z;
    }
    EXPECT_TRUE(mProps.mCityProps.empty());
    EXPECT_TRUE(mServer.mPosted.empty());
}

TEST_F(NeighborsTest, DeletingAConnectionTakesItsMarkerAndAnnouncesIt)
{
    mSimulator->CreateConnection(NeighborsSim::kRoad, 20, -1, false);
    mSimulator->CreateConnection(NeighborsSim::kRail, 21, -1, false);
    mSimulator->DeleteConnection(NeighborsSim::kRoad, 20, -1);
    // Cell 21 holds a rail connection, not a road, so this call must find nothing; the single
    // removal message below depends on that.
    mSimulator->DeleteConnection(NeighborsSim::kRoad, 21, -1);
    EXPECT_FALSE(mSimulator->HasConnection(NeighborsSim::kRoad, 20, -1));
    EXPECT_TRUE(mSimulator->HasConnection(NeighborsSim::kRail, 21, -1));
    ASSERT_EQ(mProps.mCityProps.size(), 1u);
    int x = 0, z = 0;
    cNeighborsProps::CellOf(mProps.mCityProps.front(), x, z);
    EXPECT_EQ(x, 21);
    const auto removed = Posted(NeighborsSim::kMsgConnectionRemoved);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(Data(removed[0]->GetData1()), NeighborsSim::kRoad);
    EXPECT_EQ(Data(removed[0]->GetData2()), 20);
    EXPECT_EQ(Data(removed[0]->GetData3()), -1);
    // All of a type at once.
    mSimulator->CreateConnection(NeighborsSim::kRail, 22, -1, false);
    // Takes the connections at 21 and 22 together with their markers.
    mSimulator->DeleteAllConnectionsOfType(NeighborsSim::kRail);
    NeighborsSim::tConnectionList rails;
    mSimulator->GetConnectionsOfType(NeighborsSim::kRail, rails);
    EXPECT_TRUE(rails.empty());
    EXPECT_TRUE(mProps.mCityProps.empty());
}

TEST_F(NeighborsTest, AnEdgePieceTakesTheConnectionsOfItsTypeOnItsSides)
{
    for (int kind : {NeighborsSim::kHighway, NeighborsSim::kRoad})
    {
        // Both corners get each type, so that removing too much, by type or by place, leaves a gap
        // that the checks can see.
        mSimulator->CreateConnection(kind, -1, 0, false);
        mSimulator->CreateConnection(kind, 0, -1, false);
        mSimulator->CreateConnection(kind, 127, 64, false);
    }
    // A street piece at the corner removes nothing.
    cGraphPiece street(0, 0, 1u << cIVQMNetworkManager::kStreet);
    // The piece touches both connections at the corner by position, but its network bits name only
    // the street, which matches neither type.
    mSimulator->DeleteOccupantConnection(street.AsOccupant());
    EXPECT_TRUE(mSimulator->HasConnection(NeighborsSim::kHighway, -1, 0));
    // A highway piece at the corner removes both highway connections there.
    cGraphPiece corner(0, 0, 1u << cIVQMNetworkManager::kHighway);
    mSimulator->DeleteOccupantConnection(corner.AsOccupant());
    EXPECT_FALSE(mSimulator->HasConnection(NeighborsSim::kHighway, -1, 0));
    EXPECT_FALSE(mSimulator->HasConnection(NeighborsSim::kHighway, 0, -1));
    EXPECT_TRUE(mSimulator->HasConnection(NeighborsSim::kHighway, 127, 64));
    EXPECT_TRUE(mSimulator->HasConnection(NeighborsSim::kRoad, -1, 0));
    // Demolition says so with a message; the far corner goes by its bottom edge.
    cGraphPiece far(127, 63, 1u << cIVQMNetworkManager::kRoad);
    cJXAutoRefCount<cIHBMessage2Standard> demolished(new cJXMessage2Standard());
    demolished->SetType(NeighborsSim::kMsgDemolished);
    // The message carries a plain pointer to a piece on the stack, which is enough because
    // DoMessage handles it before returning.
    demolished->SetVoid1(far.AsOccupant());
    mSimulator->DoMessage(demolished);
    EXPECT_FALSE(mSimulator->HasConnection(NeighborsSim::kRoad, 127, 64));
}

TEST_F(NeighborsTest, ATerrainChangeMovesTheMarkersOfTheConnectionsInIt)
{
    mSimulator->CreateConnection(NeighborsSim::kHighway, -1, 5, false);
    mSimulator->CreateConnection(NeighborsSim::kRoad, -1, 30, false);
    cJXAutoRefCount<cIHBMessage2Standard> changed(new cJXMessage2Standard());
    changed->SetType(NeighborsSim::kMsgTerrainChanged);
    // Cells 0 to 3 in x (the low word is one past the first), 4 to 6 in z.
    changed->SetData1((1u << 16) | 3u);
    // Row 5 of the highway lies within the changed area and row 30 of the road outside it, so one
    // move is expected.
    changed->SetData2((5u << 16) | 6u);
    mSimulator->DoMessage(changed);
    ASSERT_EQ(mOccupants.mMoved.size(), 1u);
    float position[3] = {};
    mOccupants.mMoved.front()->GetPosition(position);
    EXPECT_FLOAT_EQ(position[1], mTerrain.mSurface + NeighborsSim::kElevatedMarkerHeight);
    // The centre of row 5 is 5.5 * 16 = 88. The fake MoveOccupant does not shift anything, so the
    // position is the one the simulator gave the marker.
    EXPECT_FLOAT_EQ(position[2], 5.5f * 16.0f);
}

TEST_F(NeighborsTest, InitJoinsTheClockOnceAndShutdownLeavesIt)
{
    mSimulator->CreateConnection(NeighborsSim::kRoad, -1, 5, false);
    // Cleared so that the count below holds only what Init adds.
    mCity.mClock.mAgents.clear();
    ASSERT_TRUE(mSimulator->Init());
    EXPECT_EQ(mCity.mClock.mAgents.size(), 3u);
    // A second Init does nothing more.
    ASSERT_TRUE(mSimulator->Init());
    EXPECT_EQ(mCity.mClock.mAgents.size(), 3u);
    EXPECT_TRUE(mSimulator->HasConnection(NeighborsSim::kRoad, -1, 5));
    ASSERT_TRUE(mSimulator->Shutdown());
    EXPECT_TRUE(mCity.mClock.mAgents.empty());
}

TEST_F(NeighborsTest, TheRequestAsksThePlayerUnlessTheConnectionExists)
{
    cNeighborsDialogs dialogs;
    nVQMUI::SetDialogProvider(&dialogs);
    EXPECT_TRUE(mSimulator->RequestCreateConnection(NeighborsSim::kRoad, -1, 5, false));
    dialogs.mAnswer = false;
    // The first request was agreed to but made no connection, as this one asks again; making it is
    // left to the caller.
    EXPECT_FALSE(mSimulator->RequestCreateConnection(NeighborsSim::kRoad, -1, 5, false));
    EXPECT_EQ(dialogs.mAsked.size(), 2u);
    mSimulator->CreateConnection(NeighborsSim::kRoad, -1, 5, false);
    dialogs.mAnswer = true;
    // The answer would be yes, yet the request fails without a question, and the count of texts
    // stays at 2.
    EXPECT_FALSE(mSimulator->RequestCreateConnection(NeighborsSim::kRoad, -1, 5, false));
    EXPECT_EQ(dialogs.mAsked.size(), 2u);
    // The provider lives on this test's stack, so the pointer to it must not outlast the test.
    nVQMUI::SetDialogProvider(nullptr);
}

TEST(NeighborRequestText, TheNameFillsTheFirstTwoSlotsAndNothingElseIsRead)
{
    struct Case
    {
        const char* format;
        const char* text;
    };
    // Only %s and %% are special: the first two %s become the name, a third stays as text, and %%
    // becomes one percent sign. Marks such as %d or %n are copied as they are, where printf would
    // look for arguments that are not there.
    for (const Case& c : {Case{"Connect to %s? %s will agree.", "Connect to Ash? Ash will agree."},
                          Case{"%s%s%s", "AshAsh%s"}, Case{"100%% of %d %n %x %", "100% of %d %n %x %"},
                          Case{"%", "%"}, Case{"", ""}, Case{"%S %s", "%S Ash"}})
        EXPECT_EQ(VQMNeighborRequestText(c.format, "Ash"), c.text) << c.format;
    // A name that looks like a format stays as it is.
    EXPECT_EQ(VQMNeighborRequestText("to %s", "%s%n"), "to %s%n");
}
